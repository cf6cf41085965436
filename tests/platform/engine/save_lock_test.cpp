/*
 * Takes the lock on a save folder from two processes and from one process twice, and checks that
 * only one holder exists at a time. A lock lasts as long as its SaveLock object or the process
 * owning it. The second test interferes with the lock file while the lock is held.
 */
#include "platform/engine/save_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/prefs_test_support.h"

namespace engine {
namespace {

using test::TempDir;

TEST(SaveLockTest, OneGamePerSaveFolderUntilTheHolderEnds) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // A separate process is needed to show what happens when a holder is killed and runs no
  // destructors.
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    std::unique_ptr<SaveLock> lock;
    std::string error;
    const char ok = SaveLock::Take(dir.path(), lock, error) == SaveLock::Result::Taken ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();  // holds the lock until killed, as a running game would
    _exit(0);
  }
  // With this end closed, a child that dies early makes the read return 0 instead of blocking
  // forever.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');

  std::unique_ptr<SaveLock> lock;
  std::string error;
  EXPECT_EQ(SaveLock::Take(dir.path(), lock, error), SaveLock::Result::HeldElsewhere);
  EXPECT_FALSE(lock);
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;

  // A game that is killed lets go of its save.
  kill(holder, SIGKILL);
  // Waiting until the holder is gone matters: kill returns before the process has necessarily
  // ended, and its lock could still be held.
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(SaveLock::Take(dir.path(), lock, error), SaveLock::Result::Taken);
  ASSERT_TRUE(lock);
  std::unique_ptr<SaveLock> second;
  // Refused even within the same process, so the lock belongs to the object and not merely to the
  // process.
  EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::HeldElsewhere);
  lock.reset();
  EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::Taken);
}

// Whatever happens to the lock file under a running game, the folder it runs on stays locked.
TEST(SaveLockTest, DeletingOrReplacingTheLockFileLetsNoSecondGameIn) {
  struct Case {
    const char* name;
    void (*tamper)(const std::filesystem::path& lockFile);
  };
  const Case cases[] = {
      {"deleted", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
      {"replaced", [](const std::filesystem::path& f) {
         std::filesystem::remove(f);
         test::WriteBytes(f, "");
       }},
      {"made a folder", [](const std::filesystem::path& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::unique_ptr<SaveLock> first;
    std::string error;
    ASSERT_EQ(SaveLock::Take(dir.path(), first, error), SaveLock::Result::Taken);
    c.tamper(dir.path() / "streettuner.lock");
    std::unique_ptr<SaveLock> second;
    // The refusal must not depend on the lock file still being the one that the first holder
    // opened.
    EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::HeldElsewhere);
    EXPECT_FALSE(second);
    first.reset();
    // After release the folder can be locked again, even where a directory now sits at the lock
    // file's path.
    EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::Taken) << error;
  }
}

}  // namespace
}  // namespace engine
