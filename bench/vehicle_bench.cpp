// Cost of one fixed step of a road with the player's car and N traffic cars: traffic as full cars
// (wheels, suspension rays, drivetrain) and as kinematic boxes moved along their lanes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "callgrind_marks.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"

namespace {

using engine::Vec3;

// Moves a kinematic body along +z at a steady speed.
struct LaneMover : engine::Component {
  float speed = 20;
  engine::Rigidbody* body = nullptr;
  // The body is looked up once and kept, so the Rigidbody has to be on the object before this
  // runs; without one, FixedUpdate does nothing.
  void Awake() override { body = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    // The target is worked out from the body's current position, so the motion adds up step by
    // step: at speed 20, a step of 0.02 s moves it 0.4 along z.
    if (body) body->MovePosition(body->position() + Vec3{0, 0, speed * time().deltaTime});
  }
};

engine::GameObject* TrafficBox(engine::World& w, Vec3 at) {
  auto* o = w.CreateObject("TrafficCar");
  o->transform().SetPosition(at + Vec3{0, 0.75f, 0});
  auto* rb = o->AddComponent<engine::Rigidbody>();
  rb->mass = 1300;
  rb->SetKinematic(true);
  o->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.3f};
  o->AddComponent<LaneMover>();
  return o;
}

// Returns null when the model has no data or the car could not be created, so callers can skip the
// benchmark instead of measuring an empty road.
vehicle::VDX_CarController* Car(engine::World& w, const char* model, Vec3 at) {
  const vehicle::VDX_CarData* data = vehicle::VDX_CarData::Load(model);
  if (!data) return nullptr;
  auto* o = w.Instantiate([&](engine::World& wd) { return vehicle::BuildCar(wd, model, *data); }, at);
  return o ? o->GetComponent<vehicle::VDX_CarController>() : nullptr;
}

void Road(benchmark::State& state, bool fullCars) {
  engine::Prefs::UseMemory();
  vehicle::VDX_Settings::Reload();
  engine::World w;
  w.MakeCurrent();
  w.CreateObject("Road")->AddComponent<engine::PlaneCollider>();
  auto* player = Car(w, "Car_SableRS", {0, 0, -30});
  if (!player) {
    state.SkipWithError("no car data");
    return;
  }
  vehicle::VDX_SceneManager::RegisterPlayerVehicle(player, false, true);
  const int n = static_cast<int>(state.range(0));
  std::vector<vehicle::VDX_CarController*> traffic;
  const char* models[] = {"Car_KestrelHatch", "Car_VantaCoupe", "Car_OrrinSedan"};
  for (int i = 0; i < n; ++i) {
    // Rows of 13, 4 apart from x = -24 to 24, each row 14 further along z. Car 14 lands in column
    // 1 of row 1, at x = -20, z = 14; the player starts behind them all at z = -30.
    Vec3 at{-24.f + 4.f * static_cast<float>(i % 13), 0, 14.f * static_cast<float>(i / 13)};
    if (fullCars) traffic.push_back(Car(w, models[i % 3], at));
    else TrafficBox(w, at);
  }
  // Settle, then set everything moving.
  for (int i = 0; i < 60; ++i) w.Tick(0.02);
  // Two simulated seconds of driving, after 1.2 of settling. With boxes the traffic list stays
  // empty, and they move by LaneMover from the first tick.
  for (int i = 0; i < 100; ++i) {
    player->throttleInput = 1;
    for (auto* c : traffic) c->throttleInput = 0.35f;
    w.Tick(0.02);
  }
  BENCH_MARK_BEGIN;
  // The world is not reset between iterations, so each one continues from where the last step left
  // the cars.
  for (auto _ : state) {
    player->throttleInput = 1;
    for (auto* c : traffic) c->throttleInput = 0.35f;
    w.Tick(0.02);  // exactly one fixed step, with that frame's updates
  }
  BENCH_MARK_END;
  state.SetLabel(fullCars ? "traffic: full cars" : "traffic: kinematic boxes");
  state.counters["bodies"] = engine::PhysicsWorld::Of(w).bodyCount();
}

void BM_StepFullTraffic(benchmark::State& s) { Road(s, true); }

// One wheel-like ray (down, 0.5 m, the car's own body skipped) in a world of N resting cars: the cost
// of a single suspension query against the world's size.
void BM_RayIdle(benchmark::State& state) {
  engine::Prefs::UseMemory();
  vehicle::VDX_Settings::Reload();
  engine::World w;
  w.MakeCurrent();
  w.CreateObject("Road")->AddComponent<engine::PlaneCollider>();
  const int n = static_cast<int>(state.range(0));
  // Columns of a roughly square grid: 50 cars give ceil(7.07) = 8 columns, so car 49 stands in
  // column 1 of row 6, at x = 6, z = 48.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const char* models[] = {"Car_KestrelHatch", "Car_VantaCoupe", "Car_OrrinSedan"};
  std::vector<vehicle::VDX_CarController*> cars;
  for (int i = 0; i < n; ++i)
    cars.push_back(Car(w, models[i % 3], {6.f * static_cast<float>(i % side), 0, 8.f * static_cast<float>(i / side)}));
  for (int i = 0; i < 30; ++i) w.Tick(0.02);
  // A car from the middle of the list has neighbours around it: with 50 cars, index 25 is column 1
  // of row 3.
  auto* c = cars[cars.size() / 2];
  if (!c || !c->rigid()) {
    state.SkipWithError("no car data");
    return;
  }
  const engine::Rigidbody* self = c->rigid();
  // The offset is along world axes and is taken once. Nothing ticks in the measured loop, so every
  // iteration casts the same ray into an unchanged world.
  const Vec3 from = self->worldCenterOfMass() + Vec3{0.8f, -0.1f, 1.5f};
  BENCH_MARK_BEGIN;
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::Physics::Raycast(w, from, {0, -1, 0}, hit, 0.5f, ~0, false, self));
  }
  BENCH_MARK_END;
  state.counters["cars"] = n;
}
void BM_StepKinematicTraffic(benchmark::State& s) { Road(s, false); }

}  // namespace

BENCHMARK(BM_StepFullTraffic)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RayIdle)->Arg(10)->Arg(50)->Arg(200)->Arg(800);
BENCHMARK(BM_StepKinematicTraffic)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
