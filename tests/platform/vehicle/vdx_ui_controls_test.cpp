// On-screen pedals, steering, the control-type layouts and how the input sources are joined.
#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace {

using namespace vehicle;

// Builds a HUD by hand with every control assigned to the buttons component. Settings and input
// are shared by the whole program, so both are reset before and after each test.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VDX_Settings::Reload();
    engine::Input::Reset();
    // Lives until the end of SetUp, so it covers the making of all controls and their assignment
    // to the buttons.
    engine::World::Batch batch(w.world());
    auto* hud = w->CreateObject("HUD");
    buttons = hud->AddComponent<VDX_MobileButtons>();
    auto pedal = [&](const char* name) {
      return w->CreateObject(name, &hud->transform())->AddComponent<VDX_UIController>();
    };
    buttons->gasButton = gas = pedal("Gas");
    buttons->brakeButton = brake = pedal("Brake");
    buttons->leftButton = left = pedal("Left");
    buttons->rightButton = right = pedal("Right");
    buttons->handbrakeButton = pedal("Handbrake");
    buttons->NOSButton = nos = pedal("NOS");
    buttons->NOSButtonSteeringWheel = pedal("NOSWheel");
    buttons->steeringWheel = wheel = w->CreateObject("Wheel", &hud->transform())->AddComponent<VDX_UISteeringWheel>();
    buttons->joystick = w->CreateObject("Joystick", &hud->transform());
  }
  void TearDown() override {
    engine::Input::Reset();
    VDX_Settings::Reload();
  }
  // Relies on Find passing over inactive objects. A misspelt name would also read as hidden, so
  // the names must match those given in SetUp.
  bool Shown(const char* name) { return w->Find("HUD/" + std::string(name)) != nullptr; }

  engine::testing::World w;
  VDX_MobileButtons* buttons = nullptr;
  VDX_UIController *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr, *nos = nullptr;
  VDX_UISteeringWheel* wheel = nullptr;
};

TEST_F(ControlsTest, PedalHeldFlagFollowsThePointerAndClearsOnEnableAndDisable) {
  auto* handlers = gas->GetComponent<ui::PointerHandlers>();
  ASSERT_NE(handlers, nullptr) << "the pedal listens to its own pointer events";
  handlers->PointerDown();
  EXPECT_TRUE(gas->pressing);
  handlers->PointerUp();
  EXPECT_FALSE(gas->pressing);
  gas->pressing = true;  // held by code (an automatic accelerator)
  // Both switching off and switching on clear the flag, so a pedal hidden while held does not come
  // back pressed.
  gas->SetEnabled(false);
  EXPECT_FALSE(gas->pressing);
  // Set while the pedal is off, so only the enabling below can clear it.
  gas->pressing = true;
  gas->SetEnabled(true);
  EXPECT_FALSE(gas->pressing);
}

TEST_F(ControlsTest, PedalInputEasesAtTheButtonSensitivity) {
  gas->OnPress();
  w.Frames(3);  // 3 / 60 s at 10 per second
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);
  // Thirteen frames at that rate would make 2.17, so the input has to stop at exactly 1.
  w.Frames(10);
  EXPECT_EQ(gas->input, 1);
  gas->OnRelease();
  w.Frames(3);
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);
  // The input stands at 0.5 here, so reaching 1 in a single frame shows that the easing is
  // skipped.
  gas->instant = true;
  gas->OnPress();
  w.Frames(1);
  EXPECT_EQ(gas->input, 1);
}

TEST_F(ControlsTest, LayoutFollowsTheControlType) {
  struct Case {
    int type;
    // Exactly one of the two nitrous buttons shows in each layout: the second one goes with the
    // steering wheel. Type 1 steers by tilt and needs neither arrows nor wheel.
    bool leftRight, steeringWheel, nosButton, nosWheel;
  } cases[] = {{0, true, false, true, false}, {1, false, false, true, false}, {2, false, true, false, true}};
  for (const auto& c : cases) {
    VDX_Settings::Instance().controllerType = c.type;
    // Writing the setting alone moves nothing; the layout is applied in the next frame.
    w.Frames(1);
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(Shown("Gas"));
    EXPECT_TRUE(Shown("Brake"));
    EXPECT_EQ(Shown("Left"), c.leftRight);
    EXPECT_EQ(Shown("Right"), c.leftRight);
    EXPECT_EQ(Shown("Wheel"), c.steeringWheel);
    EXPECT_EQ(Shown("NOS"), c.nosButton);
    EXPECT_EQ(Shown("NOSWheel"), c.nosWheel);
    EXPECT_FALSE(Shown("Joystick"));
  }
}

TEST_F(ControlsTest, DisableButtonsHidesAllButACareerDragRacesNitrous) {
  struct Case {
    const char* mode;
    bool nosKept;
  } cases[] = {{"DragCareer", true}, {"QuickRace", false}, {"Career", false}};
  for (const auto& c : cases) {
    engine::Prefs::SetString("GameMode", c.mode);
    // Every case starts with the controls on, so the hiding is a fresh change made under that
    // case's game mode.
    VDX_Settings::Instance().mobileControllerEnabled = true;
    w.Frames(1);
    ASSERT_TRUE(Shown("NOS"));
    VDX_Settings::Instance().mobileControllerEnabled = false;
    w.Frames(1);
    SCOPED_TRACE(c.mode);
    for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "Wheel", "NOSWheel", "Joystick"})
      EXPECT_FALSE(Shown(name)) << name;
    // With type 0 the plain nitrous button is the one in use, so it is the only control a career
    // drag race can keep.
    EXPECT_EQ(Shown("NOS"), c.nosKept);
  }
}

TEST_F(ControlsTest, AHiddenControlStaysHiddenUntilTheSettingsChange) {
  // The first layout has to be done before the pedal is hidden, or it would show the pedal again.
  w.Frames(1);
  w->Find("HUD/Gas")->SetActive(false);  // a HUD that hides the gas pedal itself
  w.Frames(5);
  EXPECT_FALSE(Shown("Gas"));
  // The layout is applied when a setting changes and not in every frame. The change of type lays
  // out everything anew, the gas pedal included.
  VDX_Settings::Instance().controllerType = 1;
  w.Frames(1);
  EXPECT_TRUE(Shown("Gas"));
}

TEST_F(ControlsTest, InputsJoinKeyboardAndTouchTakingTheStrongerOfEach) {
  w.Frames(1);
  gas->instant = brake->instant = nos->instant = true;
  gas->OnPress();
  right->OnPress();
  // The brake pedal is not touched, so the keyboard's 0.4 is the stronger there, while for
  // steering the pressed arrow beats -0.3.
  engine::Input::SetAxis("Brake", 0.4f);
  engine::Input::SetAxis("Steer", -0.3f);
  w.Frames(20);  // the pedal and then the steering each ease over 0.1 s
  VDX_Inputs in = VDX_InputManager::GetInputs(w.world());
  EXPECT_EQ(in.throttleInput, 1);
  EXPECT_FLOAT_EQ(in.brakeInput, 0.4f);
  EXPECT_EQ(in.steerInput, 1) << "the touch steering asks for more than the keyboard";
  right->OnRelease();
  w.Frames(20);
  in = VDX_InputManager::GetInputs(w.world());
  // The arrow has eased back to 0, so the keyboard wins by size and keeps its sign: -0.3 is
  // stronger than 0.
  EXPECT_FLOAT_EQ(in.steerInput, -0.3f);
  // With the on-screen controls off only the keyboard counts.
  VDX_Settings::Instance().mobileControllerEnabled = false;
  w.Frames(1);
  in = VDX_InputManager::GetInputs(w.world());
  // The gas pedal was never released, so this 0 shows that the touch value is dropped and not
  // merely let go.
  EXPECT_EQ(in.throttleInput, 0);
}

TEST_F(ControlsTest, TiltSteersByTheGyroSensitivity) {
  VDX_Settings::Instance().controllerType = 1;
  VDX_Settings::Instance().gyroSensitivity = 2;
  engine::Input::SetAcceleration({0.2f, -0.98f, 0});
  w.Frames(1);
  // Sideways tilt times sensitivity: 0.2 * 2 = 0.4. Further down -0.9 * 2 = -1.8 is cut to -1.
  EXPECT_FLOAT_EQ(buttons->inputs.steerInput, 0.4f);
  engine::Input::SetAcceleration({-0.9f, -0.4f, 0});
  w.Frames(1);
  EXPECT_EQ(buttons->inputs.steerInput, -1);
}

TEST_F(ControlsTest, SteeringWheelReturnsToCentreWhenLetGo) {
  VDX_Settings::Instance().controllerType = 2;
  w.Frames(1);
  // The wheel must be held before it is turned, or it would run back towards the centre during the
  // frames below.
  wheel->OnPress();
  wheel->SetAngle(100);
  w.Frames(2);
  // Full lock is 200 degrees, so 100 gives 0.5, and the 900 set next is held at 200.
  EXPECT_FLOAT_EQ(wheel->input, 0.5f);
  EXPECT_FLOAT_EQ(buttons->inputs.steerInput, 0.5f);
  wheel->SetAngle(900);
  w.Frames(1);
  EXPECT_EQ(wheel->input, 1) << "held at full lock";
  wheel->OnRelease();
  w.Frames(30);  // 0.5 s at 300 degrees a second: from 200 to 50
  EXPECT_NEAR(wheel->steeringWheelAngle, 50, 0.5f);
  // The last 50 degrees take 10 frames at 5 degrees each. The other 10 show that the wheel stops
  // at exactly 0 and does not swing past it.
  w.Frames(20);
  EXPECT_EQ(wheel->steeringWheelAngle, 0);
}

}  // namespace
