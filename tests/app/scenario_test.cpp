/*
 * Runs short scenario scripts against a small scene and checks what the player does and reports.
 * The fixture registers a scene named "menu" whose listeners write to Prefs or note frame numbers,
 * so a script's effects can be read once it has ended. Play hands each script to a new
 * ScenarioPlayer over the fixture's one world, so the loaded scene carries over between calls
 * while a prefs snapshot does not. Scripts must load the menu before they name its objects.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace {

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder captures `this` because the pedal's listeners write downAt and upAt, so the
    // fixture has to outlive the scene's objects.
    w->AddScene(0, "menu", [this](engine::World& world) {
      world.CreateObject("Title")->AddComponent<ui::Text>()->text = "STREET TUNER";
      auto* b = world.CreateObject("Go")->AddComponent<ui::Button>();
      b->onClick.AddListener([] { engine::Prefs::SetInt("Clicks", engine::Prefs::GetInt("Clicks") + 1); });
      auto* locked = world.CreateObject("Locked")->AddComponent<ui::Button>();
      locked->interactable = false;
      // A button that refuses but says why when a finger lands on it.
      auto* refusing = world.CreateObject("Refusing");
      refusing->AddComponent<ui::Button>()->interactable = false;
      refusing->AddComponent<ui::PointerHandlers>()->onPointerClick.AddListener(
          [] { engine::Prefs::SetInt("Refusals", engine::Prefs::GetInt("Refusals") + 1); });
      world.CreateObject("Volume")->AddComponent<ui::Slider>()->SetValue(0.5f);
      auto* pedal = world.CreateObject("Gas")->AddComponent<ui::PointerHandlers>();
      pedal->onPointerDown.AddListener([this] { downAt = engine::World::Current()->time().frameCount; });
      pedal->onPointerUp.AddListener([this] { upAt = engine::World::Current()->time().frameCount; });
    });
  }
  // The name given to Run, "t.scn", is what failure reports start with, followed by the line
  // number.
  app::ScenarioResult Play(const std::string& script) {
    std::istringstream in(script);
    return app::ScenarioPlayer(w.world()).Run(in, "t.scn");
  }
  engine::testing::World w;
  // Both start at the same value, so a pedal that heard neither event gives a difference of 0, not
  // the 30 expected.
  std::int64_t downAt = -1, upAt = -1;
};

// Clicks starts at 1 and the click on Go makes it 2, which meets the exact, the >= and the ~
// forms; ~2.005 shows that ~ allows a small difference. The expectation count covers the eight
// expect lines only, not the commands.
TEST_F(ScenarioTest, PassingScriptDrivesTheScene) {
  auto r = Play(R"(# comment
prefs int Clicks 1
load menu
click Go
expect prefs int Clicks 2
expect prefs int Clicks >=2
expect prefs int Clicks ~2.005
expect text Title "STREET TUNER"
expect interactable Locked false
expect absent Nothing
expect scene 0
expect scene menu
press Gas 0.5
)");
  EXPECT_EQ(r.failures, 0) << (r.messages.empty() ? "" : r.messages[0]);
  EXPECT_EQ(r.expectations, 8);
  EXPECT_EQ(upAt - downAt, 30);  // held for half a second at 60 frames per second
}

TEST_F(ScenarioTest, FailuresNameTheLineAndTheActualValue) {
  struct Case {
    const char* line;
    const char* message;  // part of the report
  };
  const Case cases[] = {
      {"expect text Title \"STREET RACER\"", "t.scn:2: expect text Title \"STREET RACER\"\n    actual: \"STREET TUNER\""},
      {"expect prefs int Clicks <0", "actual: 0"},
      {"expect prefs int Missing 1", "Missing is absent"},
      {"click Locked", "Locked is not interactable"},
      {"click Nowhere", "no active object named Nowhere"},
      {"steer 2 1", "steer needs a value from -1 to 1"},
      {"teleport 1 2", "unknown command teleport"},
      {"expect text Title \"unclosed", "unclosed quote"},
      {"snapshot prefs\ntap Go\nexpect prefs unchanged", "changed: Clicks: int 0 -> int 1"},
      {"snapshot prefs\nprefs float Grip 0.5\nexpect prefs unchanged except Clicks", "Grip: absent -> float 0.5"},
      {"snapshot prefs\nexpect prefs unchanged oops", "expect prefs unchanged [except KEY...]"},
      {"expect value Volume 0.7", "actual: 0.5"},
      {"expect value Title 1", "Title is no slider, dropdown, toggle or colour picker"},
      {"tap Title", "nothing on Title answers a tap"},
      {"click Refusing", "Refusing is not interactable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Cases share one store. "tap Go" raises Clicks, and its report "int 0 -> int 1" holds only if
    // the count starts at 0.
    engine::Prefs::SetInt("Clicks", 0);
    auto r = Play(std::string("load menu\n") + c.line + "\n");
    // Fatal, because messages[0] is read next and must exist.
    ASSERT_EQ(r.failures, 1);
    EXPECT_NE(r.messages[0].find(c.message), std::string::npos) << r.messages[0];
  }
}

// What a player sees of a control and of the store, and a finger on a button that refuses.
TEST_F(ScenarioTest, ControlValuesStoreChangesAndTaps) {
  // The tap on Refusing passes although "click Refusing" is an error: a tap needs only something
  // that answers it. It adds Refusals to the store, hence the "except", which is checked before
  // tapping Go changes Clicks as well.
  auto r = Play(R"(prefs int Clicks 1
load menu
expect value Volume ~0.5
expect value Volume <1
snapshot prefs
expect prefs unchanged
tap Refusing
expect prefs int Refusals 1
expect prefs unchanged except Refusals
tap Go
expect prefs int Clicks 2
)");
  EXPECT_EQ(r.failures, 0) << (r.messages.empty() ? "" : r.messages[0]);
  // A fresh player has nothing to compare with.
  r = Play("expect prefs unchanged\n");
  ASSERT_EQ(r.failures, 1);
  EXPECT_NE(r.messages[0].find("snapshot prefs first"), std::string::npos) << r.messages[0];
}

TEST_F(ScenarioTest, HoldSetsTheAxisForItsDurationOnly) {
  // Counts the frames on which the axis is above zero, as a component of the scene would see it.
  struct Probe : engine::Component {
    int throttleFrames = 0;
    void Update() override { throttleFrames += engine::Input::Axis("Throttle") > 0 ? 1 : 0; }
  };
  auto r = Play("load menu\n");
  ASSERT_EQ(r.failures, 0);
  auto* probe = w->CreateObject("probe")->AddComponent<Probe>();
  w.Frames(1);
  // One second at 60 frames per second gives 60 counted frames. An axis left on would also count
  // through the 30 frames that follow and give 90.
  r = Play("hold throttle 1\nframes 30\n");
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(probe->throttleFrames, 60);
  EXPECT_EQ(engine::Input::Axis("Throttle"), 0);
}

TEST_F(ScenarioTest, NumbersThatDoNotFitTheirFieldAreErrorsWithTheLine) {
  // 4294967297 is 2^32 + 1, which cut to 32 bits becomes 1. With a scene at that index, a wrapped
  // load would succeed and go unnoticed.
  w->AddScene(1, "second", [](engine::World&) {});  // what a wrapped index would land on
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1e12", "1e12 is out of range (0 to 3600)"},
      {"wait 3600.5", "is out of range (0 to 3600)"},
      {"wait nan", "not a number: nan"},
      {"frames 4294967296", "4294967296 is out of range (0 to 216000)"},
      {"frames -5", "-5 is out of range"},
      {"frames 2.5", "not a whole number: 2.5"},
      {"prefs int Clicks 1e12", "1e12 is out of range (-2147483648 to 2147483647)"},
      {"prefs int Clicks 1.5", "not a whole number: 1.5"},
      {"prefs float Grip 1e39", "1e39 is out of range"},
      {"load 4294967297", "scene index out of range: 4294967297"},
      {"load -1", "scene index out of range: -1"},
      {"hold throttle 1e9", "not a duration: 1e9 is out of range"},
      {"press Gas 99999", "not a duration: 99999 is out of range"},
      {"counter nearMisses 1e10", "1e10 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A value none of the scripts writes, so a refused "prefs int Clicks" that still stored
    // something would show.
    engine::Prefs::SetInt("Clicks", 7);
    auto r = Play(std::string("load menu\n") + c.line + "\nexpect scene menu\n");
    ASSERT_EQ(r.failures, 1);
    // The closing "expect scene menu" would pass if it were reached, so 0 proves that the script
    // stopped at the bad line.
    EXPECT_EQ(r.passed, 0);  // the failed command ends the script: nothing held, nothing negative
    // rfind with position 0 matches only at the start, so the report has to begin with the file,
    // the line number and the command.
    EXPECT_EQ(r.messages[0].rfind(std::string("t.scn:2: ") + c.line, 0), 0u) << r.messages[0];
    EXPECT_NE(r.messages[0].find(c.message), std::string::npos) << r.messages[0];
    EXPECT_EQ(engine::Prefs::GetInt("Clicks"), 7);
    EXPECT_EQ(w->activeScene().name, "menu");
  }
  // The edges themselves still fit.
  auto r = Play("prefs int Clicks -2147483648\nexpect prefs int Clicks -2147483648\nframes 0\nwait 0\n");
  EXPECT_EQ(r.failures, 0) << (r.messages.empty() ? "" : r.messages[0]);
  // Of the four lines only the expect counts as passed; zero frames and a zero wait are accepted.
  EXPECT_EQ(r.passed, 1);
}

}  // namespace
