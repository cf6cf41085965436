// One frame of the menu: the showroom with a copy of every car spawned (the shown one active, idling),
// the orbit camera, the top bar and the settings and name components.
#include <benchmark/benchmark.h>

#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "scenes/build.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemory();
  engine::GuardedPrefs::SetKey("bench");
  engine::Random::Seed(1);
  engine::Prefs::SetString("Username", "Bench");
  engine::World world;
  world.MakeCurrent();
  scenes::RegisterBuild(world);
  world.LoadSceneNow(scenes::kMenuScene);
  for (int i = 0; i < 120; ++i) world.Tick(1.0 / 60.0);  // past the start-up routines
  for (auto _ : state) world.Tick(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
