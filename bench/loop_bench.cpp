// Frame cost of the engine loop itself: components without hooks, and components with an Update.
#include <benchmark/benchmark.h>

#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

namespace {

struct Idle : engine::Component {};

struct Ticking : engine::Component {
  int n = 0;
  void Update() override { benchmark::DoNotOptimize(++n); }
};

template <typename C>
void Frame(benchmark::State& state) {
  engine::Prefs::UseMemory();
  engine::World w;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) w.CreateObject("o")->AddComponent<C>();
  w.Tick(1.0 / 60);  // Start runs; hook-less components leave the lists
  w.Tick(1.0 / 60);
  for (auto _ : state) w.Tick(1.0 / 60);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameIdle(benchmark::State& s) { Frame<Idle>(s); }
void BM_FrameUpdate(benchmark::State& s) { Frame<Ticking>(s); }

}  // namespace

BENCHMARK(BM_FrameIdle)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameUpdate)->Arg(1000)->Arg(10000);
