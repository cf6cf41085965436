/*
 * Checks the in-car HUD against a parked car whose fields the tests write directly, then the
 * shift-up button and the scale tween by themselves. Build lays out the canvas, adds the car if
 * wanted and then the HUD; the HUD binds to the active player vehicle on a timed step, so tests
 * run the clock past that step before they expect car values on the labels. After binding, gauge,
 * gear and zeros follow the car frame by frame, while the aid lamps keep what they read at
 * binding. The button and tween tests sample the scale midway and at the end to tell a smooth
 * change from a jump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driving/RPM_UI.h"
#include "driving/ShiftUpButtonScale.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/widgets/scale_tween.h"
#include "scenes/authoring.h"
#include "scenes/in_car_hud_setup.h"

namespace {

using engine::Prefs;

// A canvas with the race HUD's speedometer (digits and unit label) and the in-car HUD added to it, and
// a parked car whose controller is switched off, so the values a test writes stay as written.
class TachometerTest : public ::testing::Test {
 protected:
  void Build(bool withCar = true) {
    auto& world = w.world();
    auto* canvas = scenes::Canvas(world, "GameplayCanvas");
    auto* panel = scenes::UiNode(world, canvas, "GameplayPanel", {0, 0, 1920, 1080});
    auto* content = scenes::UiNode(world, panel, "HudContent", {0, 0, 1920, 1080});
    auto* speedo = scenes::UiNode(world, content, "SpeedPanel", {800, 24, 320, 170});
    scenes::Label(world, speedo, "SpeedText", "0", {0, 46, 320, 120}, 104);
    // The authored caption has a slash, unlike the KMH and MPH written for known units, so a test
    // can tell an untouched label from a written one.
    scenes::Label(world, speedo, "SpeedUnit", "KM/H", {0, 10, 320, 40}, 28);
    if (withCar) car = AddCar();
    scenes::RaceScene s{.world = world, .name = "City", .twoPlayer = false, .canvas = canvas, .spawnLocation = nullptr,
                        .spawnPoints = {}, .lanes = {}, .raceCore = nullptr};
    // The HUD is added to the finished canvas, and only then can the search below find its gauge;
    // passing true includes inactive objects.
    scenes::AddInCarHud(s);
    tach = w->FindObjectOfType<game::RPM_UI>(true);
  }
  vehicle::VDX_CarController* AddCar() {
    auto* root = vehicle::BuildCar(w.world(), "TachCar", vehicle::VDX_CarData{});
    auto* c = root ? root->GetComponent<vehicle::VDX_CarController>() : nullptr;
    if (!c) return nullptr;
    c->SetEnabled(false);
    vehicle::VDX_SceneManager::Instance(w.world())->activePlayerVehicle = c;
    return c;
  }
  // Builds and runs past the 0.1 s binding step.
  void BuildBound() {
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    Build();
    ASSERT_NE(car, nullptr);
    w.Advance(0.15);
    ASSERT_TRUE(tach && tach->bound());
  }
  float Fill() { return w->FindIncludingInactive("RPMFill")->GetComponent<ui::Image>()->fillAmount(); }
  float Alpha(const std::string& lamp) { return w->FindIncludingInactive(lamp)->GetComponent<ui::Text>()->color.a; }

  engine::testing::World w;
  // Both pointers refer to objects that live in w and stay null until Build sets them; car also
  // stays null after Build(false).
  vehicle::VDX_CarController* car = nullptr;
  game::RPM_UI* tach = nullptr;
};

TEST_F(TachometerTest, LeadingZerosFollowTheSpeedAndAreKeptWhileReversing) {
  BuildBound();
  struct Case {
    float speed;
    const char* zeros;
  };
  // The zeros pad the speed to three digits, with steps at exactly 10 and 100: 99.9 still gets one
  // zero and 9.99 gets two. The last case, 55, leaves "0" on the label, which is what the
  // reversing check below expects to find.
  const Case cases[] = {{100, ""}, {99.9f, "0"}, {10, "0"}, {9.99f, "00"}, {0, "00"}, {250, ""}, {55, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    car->speed = c.speed;
    w.Frames(1);
    EXPECT_EQ(w.Text("SpeedZerosText"), c.zeros);
  }
  // A speed below 0 leaves whatever the label showed.
  car->speed = -12;
  w.Frames(1);
  EXPECT_EQ(w.Text("SpeedZerosText"), "0");
}

TEST_F(TachometerTest, GaugeIsEngineSpeedOverMaximumAndZeroWithoutAMaximum) {
  BuildBound();
  struct Case {
    float rpm, maxRpm, fill;
  };
  // The fill is rpm / maxRpm, so 800 / 8000 gives 0.1. The last three cases have no usable
  // maximum: plain division would give infinity, NaN for 0 / 0, or -30, and the gauge must show 0
  // for each.
  const Case cases[] = {{3500, 7000, 0.5f}, {7000, 7000, 1}, {800, 8000, 0.1f}, {3000, 0, 0}, {0, 0, 0}, {3000, -100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rpm << " / " << c.maxRpm);
    car->engineRPM = c.rpm;
    car->maxEngineRPM = c.maxRpm;
    w.Frames(1);
    EXPECT_FALSE(std::isnan(Fill()));
    EXPECT_NEAR(Fill(), c.fill, 1e-6);
  }
}

TEST_F(TachometerTest, GearShowsTheIndexPlusOne) {
  BuildBound();
  for (int index : {0, 1, 4}) {
    car->currentGear = index;
    w.Frames(1);
    EXPECT_EQ(w.Text("GearText"), std::to_string(index + 1));
  }
}

TEST_F(TachometerTest, AuthoredContentsStayUntilTheCarIsBound) {
  Build();
  car->engineRPM = 3500;
  car->speed = 42;
  car->currentGear = 2;
  // The car already holds its new values, but 0.06 s is short of the 0.1 s step, so the labels
  // must still show what was authored. The further 0.08 s makes 0.14 s and crosses it.
  w.Advance(0.06);
  EXPECT_FALSE(tach->bound());
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(w.Text("GearText"), "N");
  EXPECT_EQ(w.Text("SpeedZerosText"), "00");
  w.Advance(0.08);
  EXPECT_TRUE(tach->bound());
  EXPECT_NEAR(Fill(), 0.5f, 1e-6);
  EXPECT_EQ(w.Text("GearText"), "3");
  EXPECT_EQ(w.Text("SpeedZerosText"), "0");
}

// The unit is both the value written beforehand, if stored is set, and the value expected in the
// preferences afterwards. That is why the case without a stored unit carries 0.
struct UnitCase {
  bool stored;
  int unit;
  const char* label;
};
// TachometerTest already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class UnitLabelTest : public TachometerTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitLabelTest, UnitLabelFromTheStoredUnit) {
  const UnitCase& c = GetParam();
  // The preference is settled before Build, so the HUD finds it when it starts.
  if (c.stored) Prefs::SetInt("SpeedUnit", c.unit);
  else Prefs::DeleteKey("SpeedUnit");
  Build();
  w.Frames(1);
  EXPECT_EQ(w.Text("SpeedUnit"), c.label);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(Prefs::GetInt("SpeedUnit", -1), c.unit);  // an absent unit is stored as 0
}

// An unknown unit keeps the speedometer's own caption.
INSTANTIATE_TEST_SUITE_P(Units, UnitLabelTest,
                         ::testing::Values(UnitCase{false, 0, "KMH"}, UnitCase{true, 0, "KMH"}, UnitCase{true, 1, "MPH"},
                                           UnitCase{true, 7, "KM/H"}));

TEST_F(TachometerTest, AidLampsShowTheAidsAtBindingOnly) {
  Build();
  car->ABS = true;
  car->ESP = false;
  car->TCS = true;
  w.Advance(0.15);
  EXPECT_FLOAT_EQ(Alpha("ABSText"), 1);
  // A lamp that is off is dimmed rather than hidden: 0.47058824 is 120 / 255.
  EXPECT_FLOAT_EQ(Alpha("ESPText"), 0.47058824f);
  EXPECT_FLOAT_EQ(Alpha("TCSText"), 1);
  // Both aids are flipped after binding, and the lamps must not follow even after several more
  // steps.
  car->ESP = true;
  car->ABS = false;
  w.Advance(0.5);
  EXPECT_FLOAT_EQ(Alpha("ABSText"), 1);
  EXPECT_FLOAT_EQ(Alpha("ESPText"), 0.47058824f);
}

TEST_F(TachometerTest, BindsACarThatComesLate) {
  Build(false);
  // Several binding steps pass without a car, so the HUD has to keep trying instead of giving up
  // after the first.
  w.Advance(0.5);
  EXPECT_FALSE(tach->bound());
  EXPECT_EQ(w.Text("GearText"), "N");
  car = AddCar();
  ASSERT_NE(car, nullptr);
  car->currentGear = 1;
  w.Advance(0.25);
  EXPECT_TRUE(tach->bound());
  EXPECT_EQ(w.Text("GearText"), "2");
}

TEST_F(TachometerTest, ShiftButtonIsLeftAloneOutsideADragRace) {
  // Its authored pressed colour is white; the default grey would read as an open shift window.
  BuildBound();
  w.Advance(1);
  EXPECT_FLOAT_EQ(w->FindIncludingInactive("ShiftUpButton")->transform().localScale().x, 1);
}

// A bare shift-up button: the drag HUD's part (the pressed colour) is written by the test.
class ShiftButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* o = w->CreateObject("ShiftUp");
    button = o->AddComponent<ui::Button>();
    // White stands for a closed window, so it is set before the scaling component gets its first
    // frame.
    button->colors.pressedColor = engine::Color::White;
    o->AddComponent<game::ShiftUpButtonScale>();
    w.Frames(1);
  }
  float Scale() { return button->transform().localScale().x; }
  engine::testing::World w;
  ui::Button* button = nullptr;
};

TEST_F(ShiftButtonTest, GrowsInTheShiftWindowAndShrinksAfterIt) {
  w.Advance(0.5);
  EXPECT_FLOAT_EQ(Scale(), 1);

  button->colors.pressedColor = {1, 0.8f, 0.1f, 1};  // window open
  w.Advance(0.05);
  // The bounds lie clear of both 1 and 1.2, so after 0.05 s the button must be on its way. By 0.13
  // s it has to be at full size, and it stays there while the window is open.
  EXPECT_GT(Scale(), 1.02f);
  EXPECT_LT(Scale(), 1.18f);
  w.Advance(0.08);
  EXPECT_FLOAT_EQ(Scale(), 1.2f);
  w.Advance(1);
  EXPECT_FLOAT_EQ(Scale(), 1.2f);

  button->colors.pressedColor = engine::Color::White;  // window closed
  w.Advance(0.05);
  EXPECT_GT(Scale(), 1.02f);
  EXPECT_LT(Scale(), 1.18f);
  w.Advance(0.08);
  EXPECT_FLOAT_EQ(Scale(), 1);
  w.Advance(1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ShiftButtonTest, AColourOffWhiteByMoreThanRoundingOpensTheWindow) {
  // Only alpha differs in both colours, so this also holds that alpha counts in the comparison
  // with white.
  button->colors.pressedColor = {1, 1, 1, 1 - 1e-6f};  // squared distance 1e-12: still white
  w.Advance(0.2);
  EXPECT_FLOAT_EQ(Scale(), 1);
  button->colors.pressedColor = {1, 1, 1, 1 - 1e-4f};  // 1e-8: a tint
  w.Advance(0.2);
  EXPECT_FLOAT_EQ(Scale(), 1.2f);
}

class ScaleTweenTest : public ::testing::Test {
 protected:
  engine::testing::World w;
  // The initialiser uses w, so w has to be declared before o.
  engine::GameObject* o = w->CreateObject("Target");
  float X() { return o->transform().localScale().x; }
};

TEST_F(ScaleTweenTest, AnotherTargetReplacesTheRunningTweenFromWhereItIs) {
  // Growing from 1 to 2 in one second puts the scale near 1.5 at the half-second mark.
  widgets::TweenScale(*o, {2, 2, 2}, 1);
  w.Advance(0.5);
  const float mid = X();
  EXPECT_NEAR(mid, 1.5f, 0.05f);
  widgets::TweenScale(*o, {1, 1, 1}, 1);
  w.Frames(1);
  EXPECT_NEAR(X(), mid, 0.01f);  // no jump back to the first tween's start
  w.Advance(1.1);
  EXPECT_FLOAT_EQ(X(), 1);
  EXPECT_FALSE(o->GetComponent<widgets::ScaleTween>()->running());
}

TEST_F(ScaleTweenTest, PulseGoesBackAndForthOnGameTime) {
  // One leg takes 1 s: up to 1.2, then back to 1. After the frozen stretch another 0.5 s is half a
  // leg, and as the easing is symmetrical that is half the way, 1.1. The loop has no end, so the
  // tween still counts as running.
  widgets::TweenScale(*o, {1.2f, 1.2f, 1.2f}, 1, widgets::Ease::InOutSine, widgets::Loop::PingPong);
  w.Advance(1);
  EXPECT_NEAR(X(), 1.2f, 0.01f);
  w.Advance(1);
  EXPECT_NEAR(X(), 1, 0.01f);
  w->SetTimeScale(0);
  const float frozen = X();
  w.Advance(0.5);
  EXPECT_FLOAT_EQ(X(), frozen);
  w->SetTimeScale(1);
  w.Advance(0.5);
  EXPECT_NEAR(X(), 1.1f, 0.02f);
  EXPECT_TRUE(o->GetComponent<widgets::ScaleTween>()->running());
}

}  // namespace
