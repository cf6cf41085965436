#include "platform/engine/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

enum class Got { Locked, Busy, Failed };

// Locks `fd` (-1: nothing to lock). flock belongs to the open file, so the lock goes with this process however
// it ends. On failure the descriptor is closed and set to -1, and `err` says why.
Got LockOrClose(int& fd, int& err) {
  if (fd < 0) return Got::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Got::Locked;
  err = errno;
  ::close(fd);
  fd = -1;
  return err == EWOULDBLOCK ? Got::Busy : Got::Failed;
}

void CloseFd(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

SaveLock::Result SaveLock::Take(const std::filesystem::path& dir, std::unique_ptr<SaveLock>& out, std::string& error) {
  out.reset();
  error.clear();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string held = fmt::format("another copy of the game is running on the save in '{}'", dir.string());

  // The folder stays while the game runs: deleting the lock file cannot let a second copy in.
  int err = 0;
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) err = errno;
  if (LockOrClose(dirFd, err) == Got::Busy) {
    error = held;
    return Result::HeldElsewhere;
  }
  const std::string dirProblem =
      dirFd < 0 ? fmt::format("cannot lock the folder '{}': {}", dir.string(), std::strerror(err)) : std::string();

  // The lock file too: a copy of the game that only knows the file still sees this one.
  const std::filesystem::path file = dir / "streettuner.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A folder that is read-only still lets a lock file left there be locked.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) err = errno;
  if (LockOrClose(fd, err) == Got::Busy) {
    CloseFd(dirFd);
    error = held;
    return Result::HeldElsewhere;
  }
  if (fd < 0 && dirFd < 0) {
    error = fmt::format("{}; cannot lock '{}': {}", dirProblem, file.string(), std::strerror(err));
    return Result::Unavailable;
  }
  out.reset(new SaveLock(dirFd, fd));
  return Result::Taken;
}

SaveLock::~SaveLock() {
  CloseFd(fileFd_);
  CloseFd(dirFd_);
}

}  // namespace engine
