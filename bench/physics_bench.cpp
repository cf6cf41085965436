// Cost of one physics step: car-sized boxes (1500 kg) resting on a ground plane with one heavier
// body among them, all kept awake by a push every step the way driven cars are; and the same scene
// with four downward rays per body per step, the load wheel suspensions put on the queries.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

struct Scene {
  World world;
  std::vector<Rigidbody*> bodies;

  explicit Scene(int cars) {
    auto* ground = world.CreateObject("Ground");
    ground->AddComponent<PlaneCollider>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cars + 1))));
    for (int i = 0; i <= cars; ++i) {
      const bool heavy = i == cars;
      auto* o = world.CreateObject(heavy ? "Truck" : "Car");
      o->transform().SetPosition({6.f * static_cast<float>(i % side), heavy ? 1.5f : 0.76f, 8.f * static_cast<float>(i / side)});
      auto* box = o->AddComponent<BoxCollider>();
      box->size = heavy ? Vec3{2.5f, 3, 8} : Vec3{2, 1.5f, 4.5f};
      auto* rb = o->AddComponent<Rigidbody>();
      rb->mass = heavy ? 12000.f : 1500.f;
      bodies.push_back(rb);
    }
    for (int i = 0; i < 50; ++i) Step(0);  // settle onto the ground
  }

  void Step(int n) {
    const float push = (n & 1) ? 2000.f : -2000.f;  // below what friction holds, but it keeps them awake
    for (auto* rb : bodies) rb->AddForce({0, 0, push});
    PhysicsWorld::Of(world).FixedStep(world, kDt);
  }

  void WheelRays() {
    for (auto* rb : bodies) {
      const Vec3 p = rb->transform().position();
      for (Vec3 corner : {Vec3{-0.8f, 0, 1.5f}, Vec3{0.8f, 0, 1.5f}, Vec3{-0.8f, 0, -1.5f}, Vec3{0.8f, 0, -1.5f}}) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(world, p + corner, {0, -1, 0}, hit, 1.2f, ~0, false, rb));
      }
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Prefs::UseMemory();
  Scene scene(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) scene.Step(++n);
  state.counters["bodies"] = static_cast<double>(scene.bodies.size());
}

void BM_PhysicsStepWithWheelRays(benchmark::State& state) {
  Prefs::UseMemory();
  Scene scene(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    scene.WheelRays();
    scene.Step(++n);
  }
  state.counters["rays"] = static_cast<double>(scene.bodies.size() * 4);
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithWheelRays)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
