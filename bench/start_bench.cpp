// Start of the game on a save folder played before (nothing new to store), up to the end of the first menu
// frame: the save lock, the store and key file, the data assets, the build list, the menu scene and one frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A save folder in a fresh temp folder, played once so every stored default is in place; removed at the end.
class PlayedSave {
 public:
  PlayedSave() {
    std::string templ = (fs::temp_directory_path() / "start-bench-XXXXXX").string();
    if (mkdtemp(templ.data())) dir_ = templ;
  }
  ~PlayedSave() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  PlayedSave(const PlayedSave&) = delete;
  PlayedSave& operator=(const PlayedSave&) = delete;
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// In process: the program's own loading (shared libraries) is not in the figure, nor the teardown after the frame.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  PlayedSave save;
  if (save.dir().empty()) {
    state.SkipWithError("no temp folder");
    return;
  }
  app::Options o;
  o.headless = true;
  o.dataDir = save.dir();
  o.seed = 1;
  app::WithStartedWorld(o, [](engine::World& w, const std::string&) {
    for (int i = 0; i < 180; ++i) w.Tick(1.0 / 60.0);
    return 0;
  });
  for (auto _ : state) {
    engine::Resources::ClearCache();  // a new process reads and checks the data assets again
    const auto begin = Clock::now();
    Clock::time_point firstFrame;
    app::WithStartedWorld(o, [&](engine::World& w, const std::string&) {
      w.Tick(1.0 / 60.0);
      firstFrame = Clock::now();
      return 0;
    });
    state.SetIterationTime(std::chrono::duration<double>(firstFrame - begin).count());
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs the game headless for `frames` frames on `dir`; the time until its first line of output (printed once the
// frames are done), or a negative value when it could not be run. Waits for the program to end.
double TimeToFirstOutput(const fs::path& dir, int frames) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string args[] = {ST_GAME_PATH, "--headless", "--frames", std::to_string(frames), "--data-dir", dir.string()};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), args[5].data(), nullptr};
  const auto begin = Clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, ST_GAME_PATH, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1;
  char c;
  if (spawned == 0 && read(out[0], &c, 1) == 1) seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  char rest[4096];
  while (read(out[0], rest, sizeof rest) > 0) {
  }
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The whole program, as a player starts it: its loading, the start and the first menu frame (the menu's balances
// are printed right after it). The teardown after it is not in the figure.
void BM_ProcessStartToFirstMenuFrame(benchmark::State& state) {
  PlayedSave save;
  if (save.dir().empty() || TimeToFirstOutput(save.dir(), 180) < 0) {
    state.SkipWithError("the game did not run");
    return;
  }
  for (auto _ : state) {
    const double seconds = TimeToFirstOutput(save.dir(), 1);
    if (seconds < 0) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ProcessStartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
