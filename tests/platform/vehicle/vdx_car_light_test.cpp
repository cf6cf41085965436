#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/render/light.h"
#include "platform/vehicle/vdx_car_light.h"
#include "vehicle_rig.h"

namespace vehicletest {
namespace {

// The lamp of a kind on a car and the light it switches.
struct Lamp {
  VDX_CarLight* lamp = nullptr;
  engine::Light* light = nullptr;
};
Lamp Find(VDX_CarController& car, VDX_CarLight::LightType type) {
  for (auto* l : car.gameObject().GetComponentsInChildren<VDX_CarLight>(true))
    if (l->lightType == type) return {l, l->GetComponent<engine::Light>()};
  return {};
}

// A hatchback in the test world and its headlight.
class CarLamps : public ::testing::Test {
 protected:
  void SetUp() override {
    car = r.Spawn("Car_KestrelHatch");
    ASSERT_NE(car, nullptr);
    head = Find(*car, VDX_CarLight::LightType::HeadLight);
    ASSERT_TRUE(head.light);
  }
  Rig r;
  VDX_CarController* car = nullptr;
  Lamp head;
};

TEST_F(CarLamps, LightFollowsTheFlagsTheLevelAndTheHeadlightColourWhileLit) {
  Lamp tail = Find(*car, VDX_CarLight::LightType::TailLight);
  ASSERT_TRUE(tail.light);
  EXPECT_FALSE(head.light->enabled());
  EXPECT_EQ(head.light->intensity, 0);

  car->lowBeamHeadLightsOn = true;
  r.Steps(1);
  EXPECT_TRUE(head.light->enabled() && tail.light->enabled());
  EXPECT_EQ(head.light->intensity, head.lamp->intensity);
  EXPECT_EQ(head.light->color, car->headlightsColor);

  // Changes while the lamp stays lit still reach the light.
  const engine::Color blue{0.3f, 0.5f, 1, 1};
  car->headlightsColor = blue;
  head.lamp->intensity = 2.5f;
  r.Steps(1);
  EXPECT_EQ(head.light->color, blue);
  EXPECT_EQ(head.light->intensity, 2.5f);
  EXPECT_NE(tail.light->color, blue);  // only the beams take the headlight colour

  car->lowBeamHeadLightsOn = false;
  r.Steps(1);
  EXPECT_FALSE(head.light->enabled() || tail.light->enabled());
  EXPECT_EQ(head.light->intensity, 0);
  EXPECT_EQ(head.light->color, blue);  // kept for the next time it lights
}

TEST_F(CarLamps, ALampSwitchedBackOnRewritesALightChangedMeanwhile) {
  car->lowBeamHeadLightsOn = true;
  r.Steps(1);
  ASSERT_TRUE(head.light->enabled());

  head.lamp->SetEnabled(false);
  head.light->SetEnabled(false);
  head.light->intensity = 0.1f;
  head.light->color = {1, 0, 0, 1};
  r.Steps(1);
  EXPECT_FALSE(head.light->enabled());  // the switched-off lamp leaves it alone

  head.lamp->SetEnabled(true);
  r.Steps(1);
  EXPECT_TRUE(head.light->enabled());
  EXPECT_EQ(head.light->intensity, head.lamp->intensity);
  EXPECT_EQ(head.light->color, car->headlightsColor);
}

TEST_F(CarLamps, ATypeOrBlinkChangedWhileLitAndTheIndicatorsClockReachTheLight) {
  Lamp left = Find(*car, VDX_CarLight::LightType::IndicatorLeft);
  ASSERT_TRUE(left.light);
  car->lowBeamHeadLightsOn = true;
  r.Steps(1);
  ASSERT_TRUE(head.light->enabled());

  // Nothing on the car changes: the lamp's own type does.
  head.lamp->lightType = VDX_CarLight::LightType::HighBeam;
  r.Steps(1);
  EXPECT_FALSE(head.light->enabled());
  head.lamp->lightType = VDX_CarLight::LightType::TailLight;
  r.Steps(1);
  EXPECT_TRUE(head.light->enabled());

  // Indicators blink on the clock with no other change: on for the first half of each period.
  left.lamp->blinkPeriod = 0.2f;
  car->indicatorsOn = VDX_IndicatorsOn::Left;
  std::vector<bool> lit;
  for (int i = 0; i < 20; ++i) {
    r.Steps(1);
    lit.push_back(left.light->enabled());
    EXPECT_EQ(left.lamp->lit(), left.light->enabled());
  }
  const auto on = std::count(lit.begin(), lit.end(), true);
  EXPECT_GE(on, 8);  // two periods of ten steps, half of each lit
  EXPECT_LE(on, 12);
  EXPECT_NE(lit.front(), lit[5]);
  car->indicatorsOn = VDX_IndicatorsOn::Off;
  r.Steps(1);
  EXPECT_FALSE(left.light->enabled());
}

}  // namespace
}  // namespace vehicletest
