// Start of the game on a save folder played before (nothing new to store), up to the end of the first menu
// frame: the save lock, the store and key file, the data assets, the build list, the menu scene and one frame. In
// process, so the program's own loading (shared libraries) is not in the figure, nor the teardown after the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace {

namespace fs = std::filesystem;

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  std::string templ = (fs::temp_directory_path() / "start-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  app::Options o;
  o.headless = true;
  o.dataDir = templ;
  o.seed = 1;
  // A first session seeds every stored default; the timed ones find them all in place.
  app::WithStartedWorld(o, [](engine::World& w, const std::string&) {
    for (int i = 0; i < 180; ++i) w.Tick(1.0 / 60.0);
    return 0;
  });
  using Clock = std::chrono::steady_clock;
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
  std::error_code ec;
  fs::remove_all(templ, ec);
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
