// The performance page in the window: opened from the showroom, a stage tapped, drawn off screen and read
// back. Needs a display (ctest runs it under xvfb-run as window.garage); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/window.h"
#include "app/desktop_scene.h"
#include "economy/KX_API.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"

namespace {

using desktop_test::Png;

class GarageWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    engine::Prefs::SetString("Username", "Tester");  // a named player: no name entry over the page
    engine::Prefs::SetInt("UserAgreement", 1);         // who answered the consent gate: no panel over it
    scenes::RegisterBuild(w.world());
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(2);
    game::KX_API::AddCurrency(5000);
    ASSERT_TRUE(w.Click("PerformanceButton"));
    w.Frames(1);
  }
  void TearDown() override {
    game::KX_API::ConsumeCurrency(game::KX_API::GetCurrency());
    engine::Resources::ClearCache();
  }
  void Shoot(const std::string& name) {
    desktop::WindowOptions o;
    o.frames = 3;
    o.audio = false;
    o.screenshot = desktop_test::TempFile(name + ".png");
    ASSERT_EQ(desktop::RunWindow(w.world(), o), desktop::kWindowOk);
    ASSERT_TRUE(png.Load(o.screenshot));
    if (!std::getenv("ST_KEEP_SHOTS")) std::filesystem::remove(o.screenshot);
    ASSERT_EQ(png.w, 1280);
  }
  // Canvas units to pixels of the 1280x720 shot (y from the top).
  const unsigned char* At(float x, float y) const {
    return png.At(static_cast<int>(x * 2 / 3), static_cast<int>((1080 - y) * 2 / 3));
  }
  engine::testing::World w;
  Png png;
};

TEST_F(GarageWindow, ThePageDrawsTheStatBarsAndTheStageList) {
  ASSERT_TRUE(w.Click("EngineStage1"));
  Shoot("garage");
  // The torque bar (canvas y 740..768) is filled from its left end, about an eighth of the way.
  const unsigned char* filled = At(70, 754);
  EXPECT_GT(filled[2], 200) << "bar fill";
  EXPECT_LT(filled[0], 110);
  const unsigned char* empty = At(500, 754);
  EXPECT_LT(empty[2], 120) << "the rest of the bar is its dark back";
  // The buy button shows for the tapped stage, in green, below the middle.
  const unsigned char* buy = At(720, 170);
  EXPECT_GT(buy[1], buy[0] + 40) << "buy button";
}

// Between the stats and the stage list the shown car and the showroom show, not a dark screen.
TEST_F(GarageWindow, TheShownCarStaysInViewBetweenThePanels) {
  Shoot("garage-car");
  long sum = 0, n = 0, red = 0;
  for (float y = 400; y < 800; y += 6)
    for (float x = 700; x < 1250; x += 6) {
      const unsigned char* p = At(x, y);
      sum += p[0] + p[1] + p[2];
      red += p[0] > 120 && p[0] > p[1] + 60;  // the car's red body
      ++n;
    }
  EXPECT_GT(sum / (3 * n), 60) << "the middle of the page is dark";
  EXPECT_GT(red, 100) << "the car's body is not in view";
}

}  // namespace
