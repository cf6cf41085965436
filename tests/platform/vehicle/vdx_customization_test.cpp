// Camber, ride height and colours of a car, saved under the car's keys and loaded back.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/renderer.h"
#include "platform/vehicle/vdx_customization.h"
#include "vehicle_rig.h"

namespace {

using vehicletest::Rig;
using namespace vehicle;
using engine::Prefs;

// Each test gets a fresh rig and one car spawned in it. The car pointer is only borrowed: it is
// set in SetUp and never deleted here.
class CustomizationTest : public ::testing::Test {
 protected:
  void SetUp() override { car = rig.Spawn("Car_SableRS", {}, false); }
  // The tests rely on the order of this list: 0 and 1 are the front wheels, 2 and 3 the rear. The
  // index is not checked here.
  VDX_WheelCollider& W(int i) { return *car->allWheelColliders[static_cast<size_t>(i)]; }
  Rig rig;
  VDX_CarController* car = nullptr;
};

TEST_F(CustomizationTest, CambersAndTravelsGoToTheirAxleOnly) {
  // Read before any setter runs, so the last check compares with the car's own travel and not with
  // a number copied from its data file.
  const float rearTravel = W(2).wheelCollider.suspensionDistance;
  VDX_Customization::SetFrontCambers(car, -3);
  // The rear camber is set second, so if it reached the front wheels too, they would read 2
  // instead of -3.
  VDX_Customization::SetRearCambers(car, 2);
  VDX_Customization::SetFrontSuspensionsDistances(car, 0.12f);
  for (int i : {0, 1}) {
    EXPECT_FLOAT_EQ(W(i).camber, -3);
    EXPECT_FLOAT_EQ(W(i).wheelCollider.suspensionDistance, 0.12f);
  }
  // Only the front travel was set, so the rear wheels must still have the travel read at the
  // start.
  for (int i : {2, 3}) {
    EXPECT_FLOAT_EQ(W(i).camber, 2);
    EXPECT_FLOAT_EQ(W(i).wheelCollider.suspensionDistance, rearTravel);
  }
}

TEST_F(CustomizationTest, TinySuspensionDistancesBecomeFiveCentimetres) {
  // The limit lies at 0.01: 0.0101 is kept, while 0.01 itself and everything below becomes 0.05.
  // NAN fails every comparison, so it ends at 0.05 only if the code asks whether the value is
  // above the limit; asking whether it is at or below would let it through.
  struct Case {
    float given, want;
  } cases[] = {{0.3f, 0.3f}, {0.0101f, 0.0101f}, {0.01f, 0.05f}, {0, 0.05f}, {-1, 0.05f}, {NAN, 0.05f}};
  for (const auto& c : cases) {
    VDX_Customization::SetRearSuspensionsDistances(car, c.given);
    EXPECT_FLOAT_EQ(W(3).wheelCollider.suspensionDistance, c.want) << c.given;
  }
}

TEST_F(CustomizationTest, SaveStatsWritesTheCarsKeysAndLoadStatsBringsThemBack) {
  VDX_Customization::SetFrontCambers(car, 4);
  VDX_Customization::SetRearCambers(car, 1.5f);
  VDX_Customization::SetFrontSuspensionsDistances(car, 0.15f);
  VDX_Customization::SetRearSuspensionsDistances(car, 0.18f);
  VDX_Customization::SetHeadlightsColor(car, {0.2f, 0.4f, 1, 1});
  VDX_Customization::SetSmokeColor(car, {1, 0, 0.5f, 0.8f});
  VDX_Customization::SaveStats(car);
  // The keys start with the object's name, so cars of the same name share one saved set.
  const std::string n = car->name();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(n + "_FrontCamber"), 4);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(n + "_RearCamber"), 1.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(n + "_FrontSuspensionsDistance"), 0.15f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(n + "_RearSuspensionsDistance"), 0.18f);
  // The colours are checked only for presence here. Their values are proved by the load below,
  // which compares whole colours.
  EXPECT_TRUE(Prefs::HasKey(n + "_HeadlightsColor"));
  EXPECT_TRUE(Prefs::HasKey(n + "_WheelsSmokeColor"));

  // Another copy of the same model (same object name) picks them up.
  auto* other = rig.Spawn("Car_SableRS", {6, 0, 0}, false);
  VDX_Customization::LoadStats(other);
  // Each value is read from one wheel of its axle, with left and right mixed, so a load that
  // reached only one side of the car would fail.
  EXPECT_FLOAT_EQ(other->FrontRightWheelCollider->camber, 4);
  EXPECT_FLOAT_EQ(other->RearLeftWheelCollider->camber, 1.5f);
  EXPECT_FLOAT_EQ(other->FrontLeftWheelCollider->wheelCollider.suspensionDistance, 0.15f);
  EXPECT_FLOAT_EQ(other->RearRightWheelCollider->wheelCollider.suspensionDistance, 0.18f);
  EXPECT_EQ(other->headlightsColor, (engine::Color{0.2f, 0.4f, 1, 1}));
  // Smoke colour is held by each wheel, unlike the headlight colour, which the car holds once, so
  // all wheels have to be looked at.
  for (auto* w : other->allWheelColliders) EXPECT_EQ(w->smokeColor, (engine::Color{1, 0, 0.5f, 0.8f}));
}

TEST_F(CustomizationTest, LoadWithoutKeysKeepsTheCarAndBadColoursAreReported) {
  // This needs prefs without any key of this car. The save test above writes such keys under the
  // same name, so no stored values may carry over from it.
  const float camber = W(0).camber, travel = W(0).wheelCollider.suspensionDistance;
  const engine::Color lights = car->headlightsColor;
  VDX_Customization::LoadStats(car);
  EXPECT_EQ(W(0).camber, camber);
  EXPECT_EQ(W(0).wheelCollider.suspensionDistance, travel);
  EXPECT_EQ(car->headlightsColor, lights);
  // The key now exists but its text is no colour. The load must keep the old lights and warn,
  // instead of falling back to some default colour.
  Prefs::SetString(car->name() + "_HeadlightsColor", "purple");
  // Capturing starts after the first load, so the warning can only come from the second.
  engine::LogCapture log;
  VDX_Customization::LoadStats(car);
  EXPECT_EQ(car->headlightsColor, lights);
  EXPECT_TRUE(log.Contains("headlight colour", engine::LogLevel::Warning));
}

TEST_F(CustomizationTest, EveryCallRefusesAMissingCar) {
  engine::LogCapture log;
  VDX_Customization::SetFrontCambers(nullptr, 1);
  VDX_Customization::SetRearSuspensionsDistances(nullptr, 0.2f);
  VDX_Customization::SaveStats(nullptr);
  VDX_Customization::LoadStats(nullptr);
  int errors = 0;
  // The && binds tighter than +=, so the sum grows by one for each line that has both the level
  // and the exact text.
  for (const auto& l : log.lines()) errors += l.level == engine::LogLevel::Error && l.text == "Vehicle is missing!";
  // Four calls, one error each: an exact count also catches a call that stays silent or reports
  // twice.
  EXPECT_EQ(errors, 4);
  EXPECT_FALSE(VDX_Customization::CheckVehicle(nullptr));
  EXPECT_TRUE(VDX_Customization::CheckVehicle(car));
}

TEST(CustomizationColor, RoundTripsAndRefusesOtherText) {
  engine::Color c;
  // 0.333333 tests the precision of the text: written with two decimals it would read back as
  // 0.33.
  for (engine::Color v : {engine::Color{0.1f, 0.25f, 0.333333f, 1}, engine::Color{0, 0, 0, 0}, engine::Color{1, 1, 1, 0.5f}}) {
    ASSERT_TRUE(VDX_Customization::ColorFromString(VDX_Customization::ColorToString(v), c));
    EXPECT_EQ(c, v);
  }
  // Covers too few and too many parts, parts that are not numbers and characters left after a
  // number. The nan needs a check of its own, since strtof and similar parsers accept it as a
  // number.
  for (const char* bad : {"", "1;2;3", "1;2;3;4;5", "a;b;c;d", "1;2;3;4x", "nan;0;0;1"})
    EXPECT_FALSE(VDX_Customization::ColorFromString(bad, c)) << bad;
}

TEST(CustomizationBounds, LargestHalfExtentOfEveryRendererBelow) {
  Rig rig;
  auto* model = rig.w->CreateObject("Wheel");
  EXPECT_EQ(VDX_Customization::MaxBoundsExtent(*model), 0) << "nothing drawn";
  auto* tyre = model->AddComponent<engine::Renderer>();
  // The result is half of the longest side: 0.7 / 2 = 0.35.
  tyre->size = {0.25f, 0.7f, 0.7f};
  EXPECT_FLOAT_EQ(VDX_Customization::MaxBoundsExtent(*model), 0.35f);
  // A child off to the side widens the combined box; scale counts, turns too.
  auto* cap = rig.w->CreateObject("Cap", &model->transform());
  cap->transform().SetLocalPosition({0.4f, 0, 0});
  cap->AddComponent<engine::Renderer>()->size = {0.1f, 0.1f, 0.1f};
  EXPECT_FLOAT_EQ(VDX_Customization::MaxBoundsExtent(*model), 0.35f);  // x: -0.125..0.45, half 0.2875
  model->transform().SetLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(VDX_Customization::MaxBoundsExtent(*model), 0.7f);
  // The scale goes back to 1 first; at 2 the cap's new offset of 1 would count as 2 and the sum
  // below would not hold.
  model->transform().SetLocalScale({1, 1, 1});
  cap->transform().SetLocalPosition({1.0f, 0, 0});
  // Now x is the longest side: from -0.125 (half the tyre's width) to 1.05 (the cap's far edge) is
  // 1.175, half of it 0.5875, more than the tyre's 0.35.
  EXPECT_NEAR(VDX_Customization::MaxBoundsExtent(*model), (1.05f + 0.125f) / 2, 1e-5f);
}

}  // namespace
