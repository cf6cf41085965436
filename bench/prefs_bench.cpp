// Costs of the preference store on the paths the game hits every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temp folder, open for the life of the object.
class TempStore {
 public:
  TempStore() {
    std::string templ = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(templ.data())) dir_ = templ;
    engine::Prefs::OpenFile(dir_ / "prefs.db");
  }
  ~TempStore() {
    engine::Prefs::UseMemory();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("career.garage.slot" + std::to_string(i) + ".mileage");
  return keys;
}

// One frame's flush of 20 changed keys to the file (goal: under 0.5 ms).
void BM_PrefsFlush20ChangedKeys(benchmark::State& state) {
  TempStore store;
  const auto keys = Keys(20);
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (size_t i = 0; i < keys.size(); ++i) engine::Prefs::SetInt(keys[i], v + static_cast<int>(i));
    engine::Prefs::Flush();
  }
}
BENCHMARK(BM_PrefsFlush20ChangedKeys)->Unit(benchmark::kMicrosecond);

// SetInt on a key already in the cache, as a physics step would call it.
void BM_PrefsSetIntCacheHit(benchmark::State& state) {
  TempStore store;
  const std::string key = "career.stats.distance";
  engine::Prefs::SetInt(key, 0);
  int v = 0;
  for (auto _ : state) engine::Prefs::SetInt(key, ++v);
  engine::Prefs::Flush();
}
BENCHMARK(BM_PrefsSetIntCacheHit);

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  const std::string key = "career.stats.distance";
  engine::Prefs::SetInt(key, 7);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

// Guarded writes and reads decrypt and check a tag each time: for money and unlocks, not per-step data.
void BM_GuardedSetInt(benchmark::State& state) {
  TempStore store;
  engine::GuardedPrefs::SetKey("bench-secret");
  int v = 0;
  for (auto _ : state) engine::GuardedPrefs::SetInt("coins", ++v);
}
BENCHMARK(BM_GuardedSetInt);

void BM_GuardedGetInt(benchmark::State& state) {
  TempStore store;
  engine::GuardedPrefs::SetKey("bench-secret");
  engine::GuardedPrefs::SetInt("coins", 5);
  for (auto _ : state) benchmark::DoNotOptimize(engine::GuardedPrefs::GetInt("coins"));
}
BENCHMARK(BM_GuardedGetInt);

}  // namespace
