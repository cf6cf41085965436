#include "platform/engine/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

SaveLock::Result SaveLock::Take(const std::filesystem::path& dir, std::unique_ptr<SaveLock>& out, std::string& error) {
  out.reset();
  error.clear();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / "streettuner.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A folder that is read-only still lets a lock file left there be locked.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = fmt::format("cannot open the lock file '{}': {}", file.string(), std::strerror(errno));
    return Result::Unavailable;
  }
  // flock belongs to the open file, so the lock goes with this process however it ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      error = fmt::format("another copy of the game is running on the save in '{}'", dir.string());
      return Result::HeldElsewhere;
    }
    error = fmt::format("cannot lock '{}': {}", file.string(), std::strerror(e));
    return Result::Unavailable;
  }
  out.reset(new SaveLock(fd));
  return Result::Taken;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
