// The car's wheel manager: the stored wheel at set-up, and the width pair of each mount taken from the
// wheel's own car and the car it goes on.
#include <gtest/gtest.h>

#include "driving/player_car_rig.h"
#include "garage/appearance/KX_VehicleUpgrade_WheelManager.h"
#include "garage/appearance/WheelLength.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/renderer.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/authoring.h"

namespace {

using engine::Prefs;

class WheelManagerTest : public drivingtest::CarOnGroundTest {
 protected:
  // The scale of the model mounted on wheel `wheel` ("WheelFR", ...), or zero without one.
  engine::Vec3 MountedScale(engine::GameObject* car, const char* wheel) {
    for (auto* c : scenes::Child(car, wheel)->transform().children())
      if (!c->gameObject().destroyPending() && c->gameObject().name.rfind("Wheel_", 0) == 0) return c->localScale();
    return {};
  }
};

TEST_F(WheelManagerTest, MountsTheStoredWheelOnePhysicsStepAfterTheCarIsEnabled) {
  Prefs::SetInt("Car_VantaCoupeWheel", 3);
  auto* car = drivingtest::BuildPlayerCar(w.world(), "Car_VantaCoupe", {0, 0.5f, 0});
  EXPECT_EQ(scenes::Child(car, "WheelFL/Wheel_Car_BrambleGT"), nullptr) << "not before the physics step";
  w.Frames(3);
  EXPECT_NE(scenes::Child(car, "WheelFL/Wheel_Car_BrambleGT"), nullptr);
  auto* plain = drivingtest::BuildPlayerCar(w.world(), "Car_OrrinSedan", {6, 0.5f, 0});
  w.Frames(3);
  EXPECT_TRUE(scenes::Child(plain, "WheelFL")->GetComponent<engine::Renderer>()->enabled()) << "no selection: own wheels";
}

TEST_F(WheelManagerTest, WidensFromTheWheelsOwnCarToTheCarItGoesOnWhateverWasTappedLast) {
  auto* car = drivingtest::BuildPlayerCar(w.world(), "Car_VantaCoupe", {0, 0.5f, 0});
  w.Frames(2);
  // The width pair of a tap on another car, left in the store.
  Prefs::SetFloat("WheelLength", 1);
  Prefs::SetFloat("WheelLengthSelectedCar", 3);
  car->GetComponent<game::KX_VehicleUpgrade_WheelManager>()->UpdateWheel(3);
  const float from = vehicle::VDX_CarData::Load("Car_BrambleGT")->wheelWidth;
  const float to = car->GetComponent<game::WheelLength>()->length;
  EXPECT_FLOAT_EQ(to, vehicle::VDX_CarData::Load("Car_VantaCoupe")->wheelWidth);
  EXPECT_NEAR(MountedScale(car, "WheelFR").x, to / from, 1e-4f);
  EXPECT_NEAR(MountedScale(car, "WheelFL").x, -to / from, 1e-4f);
  const float r = Prefs::GetFloat("WheelRadiusCar_VantaCoupe");
  EXPECT_NEAR(MountedScale(car, "WheelRR").y, r / vehicle::VDX_CarData::Load("Car_BrambleGT")->wheelRadius, 1e-3f);
}

}  // namespace
