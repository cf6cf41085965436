// Mounting a wheel model on every wheel of a car: sized to the car's first radius, widened by the width
// pair, mirrored on the left, replacing only the copy an earlier change mounted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/renderer.h"
#include "platform/vehicle/vdx_customization.h"
#include "vehicle_rig.h"

namespace {

using vehicletest::Rig;
using namespace vehicle;
using engine::Prefs;

// A test wheel model: a drawn box of half-extent `half` in y and z and 0.1 in x.
void RegisterBox(const std::string& name, float half) {
  engine::Resources::RegisterPrefab(name, [name, half](engine::World& w) {
    auto* o = w.CreateObject(name);
    auto* r = o->AddComponent<engine::Renderer>();
    r->size = {0.2f, half * 2, half * 2};
    return o;
  });
}

class ChangeWheelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = rig.Spawn("Car_SableRS", {}, false);
    ASSERT_NE(car, nullptr);
    radius = car->allWheelColliders[0]->wheelCollider.radius;
    RegisterBox("Wheel_Exact", radius);
    RegisterBox("Wheel_Double", radius * 2);
    engine::Resources::RegisterPrefab("Wheel_Empty", [](engine::World& w) { return w.CreateObject("Wheel_Empty"); });
  }
  // The copy mounted on wheel i, or null.
  engine::GameObject* Copy(int i) const {
    engine::GameObject* m = car->allWheelColliders[static_cast<size_t>(i)]->wheelModel.get();
    engine::GameObject* found = nullptr;
    for (auto* c : m->transform().children())
      if (!c->gameObject().destroyPending() && c->gameObject().GetComponent<VDX_MountedWheel>()) found = &c->gameObject();
    return found;
  }
  int Copies(int i) const {
    int n = 0;
    for (auto* c : car->allWheelColliders[static_cast<size_t>(i)]->wheelModel->transform().children())
      n += !c->gameObject().destroyPending() && c->gameObject().GetComponent<VDX_MountedWheel>() != nullptr;
    return n;
  }
  Rig rig;
  VDX_CarController* car = nullptr;
  float radius = 0;
};

TEST_F(ChangeWheelsTest, ScalesTheModelToTheFirstRadiusAndTheWidthPair) {
  struct Case {
    const char* model;
    float from, to;
    float x, yz;  // expected right-hand scale
  } cases[] = {
      {"Wheel_Exact", 0.24f, 0.24f, 1, 1},
      {"Wheel_Exact", 0.2f, 0.3f, 1.5f, 1},
      {"Wheel_Double", 0.25f, 0.2f, 0.8f, 0.5f},  // twice too large: halved in height and length only
      {"Wheel_Double", 0, 0.2f, 1, 0.5f},         // no width of its own car: width kept
      {"Wheel_Double", 0.2f, 0, 1, 0.5f},
      {"Wheel_Empty", 0.2f, 0.4f, 2, 1},          // no bounds: size kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.from) + "/" + std::to_string(c.to));
    VDX_Customization::ChangeWheels(car, c.model, true, c.from, c.to);
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* n = Copy(i);
      ASSERT_NE(n, nullptr);
      const engine::Vec3 s = n->transform().localScale();
      const bool left = car->allWheelColliders[static_cast<size_t>(i)]->wheelModel->transform().localPosition().x < 0;
      EXPECT_NEAR(s.x, left ? -c.x : c.x, 1e-4f) << "wheel " << i;
      EXPECT_NEAR(s.y, c.yz, 1e-4f);
      EXPECT_NEAR(s.z, c.yz, 1e-4f);
      EXPECT_EQ(Copies(i), 1) << "one model per wheel";
      EXPECT_FLOAT_EQ(car->allWheelColliders[static_cast<size_t>(i)]->wheelCollider.radius, radius);
    }
  }
}

TEST_F(ChangeWheelsTest, TheFirstRadiusIsStoredOnceSoChangesNeverDrift) {
  const std::string key = "WheelRadius" + car->name();
  EXPECT_FALSE(Prefs::HasKey(key));
  VDX_Customization::ChangeWheels(car, "Wheel_Double", true, 1, 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(key), radius);
  for (auto* wc : car->allWheelColliders) wc->wheelCollider.radius = 0.9f;  // anything that happened since
  VDX_Customization::ChangeWheels(car, "Wheel_Exact", true, 1, 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(key), radius);
  for (auto* wc : car->allWheelColliders) EXPECT_FLOAT_EQ(wc->wheelCollider.radius, radius);
  EXPECT_NEAR(Copy(1)->transform().localScale().y, 1, 1e-4f);
}

TEST_F(ChangeWheelsTest, OnlyTheMountedCopiesGoAndTheCarsOwnWheelComesBack) {
  engine::GameObject* m = car->allWheelColliders[0]->wheelModel.get();
  engine::GameObject* own = rig.w->CreateObject("BrakeDisc", &m->transform());
  VDX_Customization::ChangeWheels(car, "Wheel_Exact", true, 1, 1);
  VDX_Customization::ChangeWheels(car, "Wheel_Double", true, 1, 1);
  rig.Steps(1);
  EXPECT_EQ(Copies(0), 1);
  EXPECT_EQ(Copy(0)->name, "Wheel_Double");
  EXPECT_FALSE(own->destroyPending()) << "a child of the wheel itself is not a mounted wheel";
  EXPECT_FALSE(m->GetComponent<engine::Renderer>()->enabled());
  VDX_Customization::RestoreWheels(car);
  rig.Steps(1);
  EXPECT_EQ(Copies(0), 0);
  EXPECT_TRUE(m->GetComponent<engine::Renderer>()->enabled());
  EXPECT_NE(rig.w->Find("BrakeDisc"), nullptr);
}

TEST_F(ChangeWheelsTest, RefusesAMissingCarAndOneWithoutWheels) {
  engine::LogCapture log;
  VDX_Customization::ChangeWheels(nullptr, "Wheel_Exact", true, 1, 1);
  EXPECT_TRUE(log.Contains("Vehicle is missing!"));
  car->allWheelColliders.clear();
  VDX_Customization::ChangeWheels(car, "Wheel_Exact", true, 1, 1);
  EXPECT_TRUE(log.Contains("has no wheel colliders"));
  EXPECT_FALSE(Prefs::HasKey("WheelRadius" + car->name()));
}

}  // namespace

namespace {

// A car with the given stance, run up to speed and steered hard: how far it turned and how high its body sits.
struct StanceRun {
  float heading;  // sideways component of its heading after the turn
  float rideY;    // body height at rest
};
StanceRun Turn(float camber, float distance) {
  vehicletest::Rig rig;
  auto* car = rig.Spawn("Car_OrrinSedan", {}, false);
  vehicle::VDX_Customization::SetFrontCambers(car, camber);
  vehicle::VDX_Customization::SetRearCambers(car, camber);
  vehicle::VDX_Customization::SetFrontSuspensionsDistances(car, distance);
  vehicle::VDX_Customization::SetRearSuspensionsDistances(car, distance);
  rig.Steps(60);
  StanceRun r{0, car->transform().position().y};
  for (int i = 0; i < 30 * 50 && car->speed < 70; ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
  }
  for (int i = 0; i < 100; ++i) {
    car->throttleInput = 0.5f;
    car->steerInput = 1;
    rig.Steps(1);
  }
  r.heading = car->transform().forward().x;
  return r;
}

TEST(Stance, CamberAndRideHeightChangeHowTheCarSitsAndTurns) {
  const StanceRun stock = Turn(0, 0.2f), cambered = Turn(-3, 0.2f), lowered = Turn(0, 0.08f);
  EXPECT_NE(cambered.heading, stock.heading) << "camber changes the tyres' grip";
  EXPECT_LT(lowered.rideY, stock.rideY - 0.03f) << "a shorter travel sits the body lower";
  EXPECT_NE(lowered.heading, stock.heading);
}

}  // namespace
