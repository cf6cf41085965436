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
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(SaveLock::Take(dir.path(), lock, error), SaveLock::Result::Taken);
  ASSERT_TRUE(lock);
  std::unique_ptr<SaveLock> second;
  EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::HeldElsewhere);
  lock.reset();
  EXPECT_EQ(SaveLock::Take(dir.path(), second, error), SaveLock::Result::Taken);
}

}  // namespace
}  // namespace engine
