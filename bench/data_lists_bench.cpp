// Data lists of growing length: reading a list through the resources, and opening the looks garage over a
// spoiler list of that length (one button per spoiler, one spoiler of each on every showroom car).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "economy/KX_PlayerCars.h"
#include "garage/appearance/GarageLooks.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "scenes/build.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data folder (links) whose file `name` holds `rows` rows of its list `list`.
class GrownData {
 public:
  GrownData(const std::string& name, const std::string& list, int rows)
      : shipped_(engine::Resources::DataDir()),
        dir_(fs::temp_directory_path() / ("st_bench_data_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(shipped_))
      if (e.path().filename() != name + ".json") fs::create_symlink(fs::absolute(e.path()), dir_ / e.path().filename());
    std::ifstream in(shipped_ / (name + ".json"));
    nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json original = j[list];
    nlohmann::json grown = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) grown.push_back(original[static_cast<size_t>(i) % original.size()]);
    j[list] = grown;
    std::ofstream(dir_ / (name + ".json")) << j.dump(1);
    engine::Resources::SetDataDir(dir_);
  }
  ~GrownData() {
    engine::Resources::SetDataDir(shipped_);
    fs::remove_all(dir_);
  }

 private:
  fs::path shipped_, dir_;
};

void Quiet() {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemory();
  engine::GuardedPrefs::SetKey("bench");
  engine::Random::Seed(1);
}

// Reads the list `list` of `name`, grown to the benchmark's length, through the resources; `load` asks for it.
template <typename Load>
void LoadList(benchmark::State& state, const std::string& name, const std::string& list, Load load) {
  Quiet();
  GrownData data(name, list, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Resources::ClearCache();
    benchmark::DoNotOptimize(load());
  }
  state.SetComplexityN(state.range(0));
}
void BM_LoadCarList(benchmark::State& state) { LoadList(state, "KX_PlayerCars", "cars", game::KX_PlayerCars::Instance); }
BENCHMARK(BM_LoadCarList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_LoadLooksData(benchmark::State& state) { LoadList(state, "GarageLooks", "spoilers", game::GarageLooks::Instance); }
BENCHMARK(BM_LoadLooksData)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A new player's menu scene loaded and run to its first frame.
void StartMenuIn(engine::World& world) {
  engine::Prefs::UseMemory();
  engine::Prefs::SetString("Username", "Bench");
  world.MakeCurrent();
  scenes::RegisterBuild(world);
  world.LoadSceneNow(scenes::kMenuScene);
  world.Tick(1.0 / 60.0);
}

// The menu built and the looks garage's spoiler panel opened from the showroom, as a player would.
void BM_OpenLooksGarage(benchmark::State& state) {
  Quiet();
  GrownData data("GarageLooks", "spoilers", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::World world;
    StartMenuIn(world);
    for (const char* button : {"CustomizationButton", "SpoilersTab"}) {
      auto* o = world.Find(button);
      auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
      if (!b || !b->Click()) state.SkipWithError(button);
      world.Tick(1.0 / 60.0);
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenLooksGarage)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);

// The menu started over a car list or a wheel list of this length: every car is a showroom car, every wheel a button.
void StartMenu(benchmark::State& state, const std::string& name, const std::string& list) {
  Quiet();
  GrownData data(name, list, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::World world;
    StartMenuIn(world);
  }
  state.SetComplexityN(state.range(0));
}
void BM_StartMenuOverCars(benchmark::State& state) { StartMenu(state, "KX_PlayerCars", "cars"); }
BENCHMARK(BM_StartMenuOverCars)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);
void BM_StartMenuOverWheels(benchmark::State& state) { StartMenu(state, "KX_Wheels", "wheels"); }
BENCHMARK(BM_StartMenuOverWheels)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);

}  // namespace
