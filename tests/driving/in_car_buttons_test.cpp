/*
 * Exercises the in-car HUD as a player would, with clicks, held keys and simulated time, and
 * checks what reaches the pedals, stored settings, lamps, cameras and gauges. A test first calls
 * LoadWithInCarHud, because the widgets and the player's car exist only once the scene is loaded
 * and its first frame has run. After that the small helpers look objects up by name or through the
 * scene manager. The tests share the fixture's world, the stored preferences and the input state,
 * so held keys are released and leftover keys are deleted where a later step depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/Emission.h"
#include "driving/Headlights.h"
#include "driving/InputButton.h"
#include "driving/PressingButton.h"
#include "driving/RPM_UI.h"
#include <functional>

#include "platform/engine/ui/image.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_ui_controls.h"
#include "race_ui_fixture.h"
#include "scenes/in_car_hud_setup.h"

using engine::Prefs;

namespace {

// Counts the presses the drag HUD is told about.
class DragHudProbe : public engine::Component {
 public:
  int presses = 0;

 protected:
  void Awake() override {
    // The message argument is ignored, so the count is of messages received, whatever they carry.
    OnMessage(game::InputButton::kDragHudMessage, [this](const engine::MessageArg&) { ++presses; });
  }
};

// The race HUD of the race fixture with the in-car HUD added, as the race scenes build it.
class InCarButtonsTest : public raceui::RaceUiTest {
 protected:
  // Loads a free drive and adds the in-car HUD before the first frame; the car spawns in that frame.
  void LoadWithInCarHud() {
    Load("FreeDrive", 0);
    scenes::RaceScene s{.world = w.world(), .name = "City", .twoPlayer = false, .canvas = w->Find("GameplayCanvas"),
                        .spawnLocation = nullptr, .spawnPoints = {}, .lanes = {}, .raceCore = nullptr};
    // A fatal assertion returns from this helper only, not from the calling test, so callers still
    // check the pointers they look up.
    ASSERT_NE(s.canvas, nullptr);
    scenes::AddRaceCameras(s);  // the camera button needs the scene's car camera
    scenes::AddInCarHud(s);
    w.Frames(1);
  }
  // Gives null both when no object has the name and when the object has no pedal controller, so
  // callers assert on the result before using it.
  vehicle::VDX_UIController* Pedal(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o ? o->GetComponent<vehicle::VDX_UIController>() : nullptr;
  }
  // Looked up on each call, since a reload brings a new car and deregistering leaves none; the
  // result can then be null.
  vehicle::VDX_CarController* Car() { return vehicle::VDX_SceneManager::Instance(w.world())->activePlayerVehicle.get(); }
  // Gives the player's car lamp objects, as the game's car parts do.
  game::Emission* AddLamps(bool front = true, bool rear = true) {
    auto* car = Car();
    if (!car) return nullptr;
    auto* lamps = car->gameObject().AddComponent<game::Emission>();
    auto lampObject = [&](const char* name) {
      auto* o = w->CreateObject(name, &car->transform());
      // Lamps start dark, so a lit lamp later on can only be the work of the button under test.
      o->SetActive(false);
      return o;
    };
    if (front) lamps->f_Light = lampObject("TestFrontLights");
    if (rear) lamps->r_Light = lampObject("TestRearLights");
    return lamps;
  }
  // Sends the touch through the pointer handlers, so whatever listens on the button reacts, not
  // just the pedal. No pointer-up follows; a test that wants the finger gone calls OnRelease on
  // the pedal.
  void PressNitrous() { w->FindIncludingInactive("NOS")->GetComponent<ui::PointerHandlers>()->PointerDown(); }
};

TEST_F(InCarButtonsTest, AutomaticAcceleratorHoldsGasFromOneSecondUntilTouched) {
  struct Case {
    bool stored;
    int gasType;
    bool held;
  };
  // A missing setting must behave like a stored 0: neither holds the gas. Only type 1 does.
  const Case cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << " type " << c.gasType);
    if (c.stored) Prefs::SetInt("GasType", c.gasType);
    else Prefs::DeleteKey("GasType");
    LoadWithInCarHud();
    auto* gas = Pedal("Gas");
    ASSERT_NE(gas, nullptr);
    // The two waits bracket the one-second mark: at 0.9 s the pedal is still free, at 1.1 s it is
    // held. Neither check sits on the exact frame of the change.
    w.Advance(0.9);
    EXPECT_FALSE(gas->pressing);
    w.Advance(0.2);
    EXPECT_EQ(gas->pressing, c.held);
    w.Advance(2);
    EXPECT_EQ(gas->pressing, c.held);
    if (!c.held) continue;
    // The player's own touch and release hands the pedal back for good.
    gas->OnPress();
    w.Frames(1);
    gas->OnRelease();
    // Two seconds is longer than the initial delay, so a hold that merely started its delay again
    // after the release would show up here.
    w.Advance(2);
    EXPECT_FALSE(gas->pressing);
  }
}

TEST_F(InCarButtonsTest, NitrousPressHoldsForTwoSecondsAndANewPressRestartsThem) {
  LoadWithInCarHud();
  auto* nos = Pedal("NOS");
  ASSERT_NE(nos, nullptr);
  auto* probe = w->CreateObject("DragHud")->AddComponent<DragHudProbe>();
  // The button has no drag HUD of its own in this scene, so the probe's object is put in its place
  // before the first press.
  nos->gameObject().GetComponent<game::InputButton>()->dragModeUI = &probe->gameObject();

  PressNitrous();
  nos->OnRelease();  // a tap: the finger is gone at once
  w.Advance(1);
  EXPECT_TRUE(nos->pressing);
  PressNitrous();
  nos->OnRelease();
  w.Advance(1.9);
  EXPECT_TRUE(nos->pressing);  // 2.9 s after the first press, 1.9 s after the second
  // Now 2.1 s after the second press, so the restarted hold has run out.
  w.Advance(0.2);
  EXPECT_FALSE(nos->pressing);
  // The second press came while the first hold was still running, and it is reported all the same.
  EXPECT_EQ(probe->presses, 2);
}

TEST_F(InCarButtonsTest, NitrousWithoutADragHudStillHoldsThePedal) {
  LoadWithInCarHud();
  auto* nos = Pedal("NOS");
  ASSERT_NE(nos, nullptr);
  PressNitrous();
  w.Advance(1.5);
  EXPECT_TRUE(nos->pressing);
  // The finger was never lifted, so the release at 2.1 s comes from the timer alone.
  w.Advance(0.6);
  EXPECT_FALSE(nos->pressing);
  // Game time: paused, the boost does not run out.
  PressNitrous();
  w.Frames(1);
  w->SetTimeScale(0);
  // Longer than the whole two-second hold, so a timer that ran on real time would have ended it
  // here.
  w.Advance(3);
  EXPECT_TRUE(nos->pressing);
  w->SetTimeScale(1);
}

TEST_F(InCarButtonsTest, ToggleButtonsStoreTheirSwitchState) {
  struct Case {
    const char* button;
    const char* key;
  };
  const Case cases[] = {{"LeftIndicatorButton", "LeftIndicatorPressed"},
                        {"RightIndicatorButton", "RightIndicatorPressed"},
                        {"HazardButton", "HazardLightPressed"}};
  Prefs::SetInt("HazardLightPressed", 1);  // a stored value is kept at the start
  LoadWithInCarHud();
  w.Frames(1);
  // The fallback of -1 tells a missing key from a stored 0, so these checks prove that the buttons
  // wrote their keys at the start.
  EXPECT_EQ(Prefs::GetInt("LeftIndicatorPressed", -1), 0);
  EXPECT_EQ(Prefs::GetInt("RightIndicatorPressed", -1), 0);
  EXPECT_EQ(Prefs::GetInt("HazardLightPressed", -1), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The hazard key already holds 1, yet its first click is expected to store 1 again, not 0. The
    // stored value is kept but does not set the switch, which starts off for each button.
    for (int expected : {1, 0, 1}) {
      ASSERT_TRUE(w.Click(c.button));
      EXPECT_EQ(Prefs::GetInt(c.key, -1), expected);
    }
  }
  // Three clicks went on, off, on, so the switch ends pressed.
  auto* left = w->FindIncludingInactive("LeftIndicatorButton")->GetComponent<game::PressingButton>();
  EXPECT_TRUE(left->pressed);
  EXPECT_EQ(left->car.get(), &Car()->gameObject());
}

TEST_F(InCarButtonsTest, HeadlightButtonSwitchesLampsAndLowBeamTogether) {
  LoadWithInCarHud();
  // The lamps join the car after the HUD's first frame, so a button that looked for them only at
  // its start would miss them.
  auto* lamps = AddLamps();
  ASSERT_NE(lamps, nullptr);
  auto* car = Car();
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    ASSERT_TRUE(w.Click("HeadlightButton"));
    EXPECT_EQ(lamps->f_Light->activeSelf(), on);
    EXPECT_EQ(lamps->r_Light->activeSelf(), on);
    EXPECT_EQ(car->lowBeamHeadLightsOn, on);
  }
}

TEST_F(InCarButtonsTest, HeadlightButtonLeavesACarWithoutBothLampsAlone) {
  struct Case {
    bool front, rear;
  };
  // The lamps work as a pair: with either one missing, the press must light neither the other lamp
  // nor the low beam.
  for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.front << c.rear);
    LoadWithInCarHud();
    auto* lamps = AddLamps(c.front, c.rear);
    ASSERT_NE(lamps, nullptr);
    ASSERT_TRUE(w.Click("HeadlightButton"));
    EXPECT_FALSE(Car()->lowBeamHeadLightsOn);
    // A lamp that was not created has no object behind its field, so it is read only when the case
    // made one.
    if (c.front) {
      EXPECT_FALSE(lamps->f_Light->activeSelf());
    }
    if (c.rear) {
      EXPECT_FALSE(lamps->r_Light->activeSelf());
    }
  }
  // No car at all: the press only toggles the button.
  vehicle::VDX_SceneManager::DeRegisterPlayerVehicle(w.world());
  // Both buttons must take the click with no car to act on.
  EXPECT_TRUE(w.Click("HeadlightButton"));
  EXPECT_TRUE(w.Click("LeftIndicatorButton"));
}

TEST_F(InCarButtonsTest, HornKeyAndHornButtonHoldTheHighBeams) {
  LoadWithInCarHud();
  auto* car = Car();
  ASSERT_NE(car, nullptr);
  auto* button = w->FindIncludingInactive("HornButton")->GetComponent<ui::PointerHandlers>();
  ASSERT_NE(button, nullptr);
  // One way to sound the horn: hold(true) begins it and hold(false) ends it, so key and button go
  // through the same checks.
  struct Source {
    const char* what;
    std::function<void(bool)> hold;
  };
  const Source sources[] = {
      {"key", [](bool on) { on ? engine::Input::Press("Horn") : engine::Input::Release("Horn"); }},
      {"button", [&](bool on) { on ? button->PointerDown() : button->PointerUp(); }},
  };
  for (const Source& src : sources) {
    SCOPED_TRACE(src.what);
    src.hold(true);
    w.Frames(2);
    EXPECT_TRUE(car->highBeamHeadLightsOn);
    // Thirty more frames with the horn still down would expose a flag that flips on each frame.
    w.Frames(30);
    EXPECT_TRUE(car->highBeamHeadLightsOn);  // held, not toggled
    src.hold(false);
    w.Frames(1);
    EXPECT_FALSE(car->highBeamHeadLightsOn);
  }
  // Set by something else while the horn is not held, the flag is left alone.
  car->highBeamHeadLightsOn = true;
  // The horn clears the flag when it is let go, not on every frame without it; otherwise these
  // frames would switch the beams off.
  w.Frames(5);
  EXPECT_TRUE(car->highBeamHeadLightsOn);
}

TEST_F(InCarButtonsTest, RearLightButtonAppliesTheBrakeLightRule) {
  LoadWithInCarHud();
  auto* car = Car();
  ASSERT_NE(car, nullptr);
  auto* lamps = car->gameObject().AddComponent<game::Emission>();
  lamps->SetEnabled(false);  // no per-frame sampling: only the button decides here
  auto* light = w->CreateObject("TestBrakeLight", &car->transform());
  lamps->rearLight = light;
  // Lit beforehand, so finding it dark after the click proves that the button changed it.
  light->SetActive(true);
  ASSERT_TRUE(w.Click("RearLightButton"));  // brake pedal not held: off
  EXPECT_FALSE(light->activeSelf());
  auto* toggle = w->FindIncludingInactive("RearLightButton")->GetComponent<game::PressingButton>();
  // The switch is on although the lamp went dark: the lamp follows the brake pedal, not the
  // switch.
  EXPECT_TRUE(toggle->pressed);
  EXPECT_EQ(toggle->car.get(), &car->gameObject());
}

TEST_F(InCarButtonsTest, CameraButtonChangesTheViewLikeTheCameraKeyButNotWhilePaused) {
  LoadWithInCarHud();
  auto* camera = Get<tmpl::CarCamera>();
  ASSERT_NE(camera, nullptr);
  std::vector<int> modes;
  // Records each change in order, so the comparison below also catches a press that moved the view
  // twice.
  camera->onModeChanged.Add([&](int m) { modes.push_back(m); });
  ASSERT_TRUE(w.Click("CameraButton"));
  EXPECT_EQ(camera->cameraMode, tmpl::CarCamera::FirstPerson);
  engine::Input::Press("Camera");
  w.Frames(1);
  // Released so that the press during the pause counts as a new one.
  engine::Input::Release("Camera");
  EXPECT_EQ(camera->cameraMode, tmpl::CarCamera::Top);
  EXPECT_EQ(modes, (std::vector<int>{tmpl::CarCamera::FirstPerson, tmpl::CarCamera::Top}));
  // Paused: the key changes nothing behind the pause panel.
  ASSERT_TRUE(w.Click("PauseButton"));
  engine::Input::Press("Camera");
  w.Frames(2);
  engine::Input::Release("Camera");
  EXPECT_EQ(camera->cameraMode, tmpl::CarCamera::Top);
  auto* chase = Get<vehicle::VDX_Camera>();
  ASSERT_NE(chase, nullptr);
  // The chase camera keeps its own mode, which must match the view chosen before the pause.
  EXPECT_EQ(chase->cameraMode, tmpl::CarCamera::ChaseMode(tmpl::CarCamera::Top));
}

TEST_F(InCarButtonsTest, HudShowsTheDrivenCarsGearAndRevs) {
  LoadWithInCarHud();
  auto* car = Car();
  ASSERT_NE(car, nullptr);
  w.Advance(0.3);
  ASSERT_TRUE(Get<game::RPM_UI>()->bound());
  // Gears count from zero, so currentGear 0 reads as "1".
  EXPECT_EQ(w.Text("GearText"), std::to_string(car->currentGear + 1));
  auto* fill = w->FindIncludingInactive("RPMFill")->GetComponent<ui::Image>();
  // The gauge may trail the engine slightly: at half of the maximum revs, a fill from 0.48 to 0.52
  // passes.
  EXPECT_NEAR(fill->fillAmount(), car->engineRPM / car->maxEngineRPM, 0.02f);
  EXPECT_TRUE(Shown("TachometerPanel"));
  EXPECT_TRUE(Shown("SpeedZerosText"));
}

TEST_F(InCarButtonsTest, InCarWidgetsCoverNothingOfTheRaceHud) {
  LoadWithInCarHud();
  const std::vector<std::string> ours = {"TachometerPanel", "ShiftUpButton", "CarSwitches", "CameraButton"};
  const std::vector<std::string> theirs = {
      "TimeLeftRow", "ProgressRow", "ScoreRow", "FreeDriveStats", "ComboPanel", "SpeedPanel", "Left",
      "Right",       "Brake",       "Gas",      "Handbrake",      "NOS",        "NOSWheel",   "SteeringWheel",
      "PauseButton", "NearMissLeftText", "NearMissRightText", "DistanceFreeDriveRow", "HighSpeedFreeDriveRow"};
  // A missing widget is recorded as a failure and yields a default rect, so the remaining pairs
  // are still compared.
  auto rect = [&](const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<ui::RectTransform>()->WorldRect() : ui::Rect{};
  };
  for (const auto& a : ours) {
    const ui::Rect r = rect(a);
    // A rect without width could overlap nothing and would pass the loop below unnoticed.
    EXPECT_GT(r.width, 0) << a;
    EXPECT_GE(r.x, 0) << a;
    EXPECT_LE(r.xMax(), 1920) << a;
    for (const auto& b : theirs) {
      const ui::Rect o = rect(b);
      // Two rects overlap only if they cross on both axes. The comparisons are strict, so a widget
      // that ends at x 300 does not cover one that starts there.
      const bool overlap = r.x < o.xMax() && o.x < r.xMax() && r.y < o.yMax() && o.y < r.yMax();
      EXPECT_FALSE(overlap) << a << " covers " << b;
    }
  }
}

}  // namespace
