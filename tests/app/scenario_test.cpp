#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/text.h"

namespace {

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w->AddScene(0, "menu", [this](engine::World& world) {
      world.CreateObject("Title")->AddComponent<ui::Text>()->text = "STREET TUNER";
      auto* b = world.CreateObject("Go")->AddComponent<ui::Button>();
      b->onClick.AddListener([] { engine::Prefs::SetInt("Clicks", engine::Prefs::GetInt("Clicks") + 1); });
      auto* locked = world.CreateObject("Locked")->AddComponent<ui::Button>();
      locked->interactable = false;
      auto* pedal = world.CreateObject("Gas")->AddComponent<ui::PointerHandlers>();
      pedal->onPointerDown.AddListener([this] { downAt = engine::World::Current()->time().frameCount; });
      pedal->onPointerUp.AddListener([this] { upAt = engine::World::Current()->time().frameCount; });
    });
  }
  app::ScenarioResult Play(const std::string& script) {
    std::istringstream in(script);
    return app::ScenarioPlayer(w.world()).Run(in, "t.scn");
  }
  engine::testing::World w;
  std::int64_t downAt = -1, upAt = -1;
};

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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::Prefs::SetInt("Clicks", 0);
    auto r = Play(std::string("load menu\n") + c.line + "\n");
    ASSERT_EQ(r.failures, 1);
    EXPECT_NE(r.messages[0].find(c.message), std::string::npos) << r.messages[0];
  }
}

TEST_F(ScenarioTest, HoldSetsTheAxisForItsDurationOnly) {
  struct Probe : engine::Component {
    int throttleFrames = 0;
    void Update() override { throttleFrames += engine::Input::Axis("Throttle") > 0 ? 1 : 0; }
  };
  auto r = Play("load menu\n");
  ASSERT_EQ(r.failures, 0);
  auto* probe = w->CreateObject("probe")->AddComponent<Probe>();
  w.Frames(1);
  r = Play("hold throttle 1\nframes 30\n");
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(probe->throttleFrames, 60);
  EXPECT_EQ(engine::Input::Axis("Throttle"), 0);
}

}  // namespace
