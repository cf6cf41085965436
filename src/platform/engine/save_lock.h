#pragma once
// One game per save folder: an exclusive advisory lock on a file in the folder, held for the whole session.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SaveLock {
 public:
  enum class Result { Taken, HeldElsewhere, Unavailable };

  // Takes the lock of `dir` (creating the folder and its lock file). HeldElsewhere: another running copy has
  // it. Unavailable: the folder cannot hold a lock file (read-only); `error` says why in both cases.
  static Result Take(const std::filesystem::path& dir, std::unique_ptr<SaveLock>& out, std::string& error);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
