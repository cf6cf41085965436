// One whole frame of a free drive through the city: race core running, the traffic pool full and on the
// road, the player's car at full throttle, cameras, HUD and origin shifter. The argument is the pool's
// size (10 is the default density), so the cost of each added traffic car shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "callgrind_marks.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/template/traffic_car.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/build.h"

namespace {

// The run is set up once and shared by every timing pass of the benchmark: one scene, one drive.
struct CityRun {
  engine::World world;
  game::KX_GamePlayHandler* core = nullptr;
  game::KX_TrafficPooling* pool = nullptr;

  explicit CityRun(int poolSize) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Prefs::UseMemory();
    engine::GuardedPrefs::SetKey("bench");
    engine::Random::Seed(1);
    engine::Prefs::SetString("GameMode", "FreeDrive");
    engine::Prefs::SetInt("SelectedModeIndex", 1);  // two-way: both halves of the road carry traffic
    world.MakeCurrent();
    scenes::RegisterBuild(world);
    // The city's own builder, whatever the list holds, with the pool's rows repeated to the size asked:
    // every row holds two cars at the default density.
    world.AddScene(scenes::kCityScene, "City", [poolSize](engine::World& w) {
      scenes::BuildCity(w);
      auto* pool = w.FindObjectOfType<game::KX_TrafficPooling>(true);
      if (!pool || pool->trafficCars.empty()) return;
      const auto models = pool->trafficCars;
      pool->trafficCars.clear();
      for (int i = 0; i < poolSize / 2; ++i) pool->trafficCars.push_back({models[static_cast<size_t>(i) % models.size()].trafficCar, 2});
    });
    world.LoadSceneNow(scenes::kCityScene);
    core = game::KX_GamePlayHandler::Instance();
    pool = game::KX_TrafficPooling::Instance();
    // The bench car does not steer: the pool keeps its ten cars on the three other lanes, so the car
    // drives on among them instead of ending up stuck behind a wreck.
    if (core && pool && core->spawnLocation) {
      const float ownLane = core->spawnLocation->transform().position().x;
      std::erase_if(pool->lines, [&](const engine::Ref<engine::GameObject>& l) {
        return !l || std::fabs(l->transform().position().x - ownLane) < 0.5f;
      });
    }
    engine::Input::SetAxis("Throttle", 1);
    // The countdown, then some driving so every pool car has been placed on the road.
    Frames(60 * 5);
    // A car model without run counters gets no control from the race core; the bench hands it over.
    if (auto* sm = vehicle::VDX_SceneManager::Find(world); sm && sm->activePlayerVehicle)
      vehicle::VDX_SceneManager::SetControl(sm->activePlayerVehicle.get(), true);
    Frames(60 * 10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  vehicle::VDX_CarController* Car() {
    auto* sm = vehicle::VDX_SceneManager::Find(world);
    return sm ? sm->activePlayerVehicle.get() : nullptr;
  }
};

void BM_CityFrame(benchmark::State& state) {
  // One run at a time: the race core and the pool are the scene's singletons. The last run is left to the
  // process end, not destroyed at exit: the physics and audio registries it would report to are gone by then.
  static CityRun* run = nullptr;
  static int size = -1;
  if (size != state.range(0)) {
    delete run;
    size = static_cast<int>(state.range(0));
    run = new CityRun(size);
  }
  if (!run->core || !run->core->gameStarted || !run->pool) {
    state.SkipWithError("the race did not start");
    return;
  }
  BENCH_MARK_BEGIN;
  for (auto _ : state) run->world.Tick(1.0 / 60);
  BENCH_MARK_END;

  int active = 0;
  for (auto& car : run->pool->Cars()) active += car && car->gameObject().activeSelf() ? 1 : 0;
  auto* car = run->Car();
  state.counters["pool"] = static_cast<double>(run->pool->Cars().size());
  state.counters["traffic_on_road"] = active;
  state.counters["speed_kmh"] = car ? car->speed : 0;
  state.counters["objects"] = static_cast<double>(run->world.ObjectCount());
}

}  // namespace

BENCHMARK(BM_CityFrame)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);
