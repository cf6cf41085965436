#pragma once
// One game per save folder: exclusive advisory locks held for the whole session on the folder itself and on a
// lock file in it. The folder lock holds even when the lock file is deleted under a running game.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SaveLock {
 public:
  enum class Result { Taken, HeldElsewhere, Unavailable };

  // Takes the lock of `dir` (creating the folder and its lock file). HeldElsewhere: another running copy has
  // it. Unavailable: neither the folder nor a lock file in it can be locked; `error` says why in both cases.
  static Result Take(const std::filesystem::path& dir, std::unique_ptr<SaveLock>& out, std::string& error);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  SaveLock(int dirFd, int fileFd) : dirFd_(dirFd), fileFd_(fileFd) {}
  int dirFd_ = -1;
  int fileFd_ = -1;
};

}  // namespace engine
