// The city drive figures: 90 s of full throttle and a fixed weave through the traffic on seeds 1-8 (9-16
// show the figures are no lucky draw); the average speed, the near misses per minute and the longest
// stretch below 20 km/h of each run.
#include <benchmark/benchmark.h>

#include "city_weave.h"
#include "platform/engine/log.h"

namespace {

void BM_CityWeave90s(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  citydrive::WeaveResult r;
  for (auto _ : state) r = citydrive::DriveWeave(static_cast<unsigned>(state.range(0)), 90);
  state.counters["avg_kmh"] = r.averageKmh;
  state.counters["near_misses_per_min"] = r.nearMissesPerMinute;
  state.counters["longest_below_20kmh_s"] = r.longestSlowStretch;
}
BENCHMARK(BM_CityWeave90s)->DenseRange(1, 16)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
