// House ads as a person sees them: the real menu and city in the window, a won mission's results, its
// interstitial and the doubled reward's rewarded ad drawn over the race. Needs a display (ctest runs it
// under xvfb-run as window.house_ads); skipped without one. ST_KEEP_SHOTS=1 keeps the pictures in the temp
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop/window.h"
#include "desktop_scene.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "platform/ads/house_ad_service.h"
#include "platform/ads/sdk.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"

namespace {

namespace fs = std::filesystem;

class HouseAdWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
    ads::HouseAdSettings s;
    s.loadDelay = 0.5f;
    house = std::make_shared<ads::HouseAdService>(s);
    ads::Sdk::Install(w.world(), house);
  }
  void TearDown() override {
    ads::Sdk::Uninstall();
    engine::Resources::ClearCache();
  }
  // Plays a won first mission from the menu; `entries` level entries were counted before.
  void WinFirstMission(int entries) {
    engine::Prefs::SetInt("LevelEnterCount", entries);
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(2);
    ASSERT_TRUE(w.Click("AgreeButton"));
    ASSERT_TRUE(w.Click("CareerButton"));
    ASSERT_TRUE(w.Click("CareerStartButton"));
    w.Frames(4);
    w.Advance(4.2);
    auto* core = game::KX_GamePlayHandler::Instance();
    ASSERT_TRUE(core && core->player);
    core->player->distance = 1.2f;
    w.Advance(0.5);
  }
  // Draws two frames and reads the picture back.
  desktop_test::Png Shoot(const std::string& name) {
    desktop::WindowOptions o;
    o.frames = 2;
    o.screenshot = desktop_test::TempFile(name + ".png");
    EXPECT_EQ(desktop::RunWindow(w.world(), o), desktop::kWindowOk);
    desktop_test::Png png;
    EXPECT_TRUE(png.Load(o.screenshot));
    if (!std::getenv("ST_KEEP_SHOTS")) fs::remove(o.screenshot);
    return png;
  }
  // Pixels of a region (from the top left) that are the orange of the house ad's title.
  static int Orange(const desktop_test::Png& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* c = p.At(x, y);
        n += c[0] > 200 && c[1] > 90 && c[1] < 190 && c[2] < 80;
      }
    return n;
  }
  engine::testing::World w;
  std::shared_ptr<ads::HouseAdService> house;
};

TEST_F(HouseAdWindow, AWonMissionsInterstitialCoversTheRaceAndOffersCloseWhenItsCountdownEnds) {
  WinFirstMission(2);  // the start makes it the third level entry: an interstitial follows the win
  w.Advance(3.1);
  ASSERT_TRUE(house->IsOpen());
  desktop_test::Png s = Shoot("interstitial");
  ASSERT_EQ(s.w, 1280);
  EXPECT_GT(Orange(s, 300, 180, 980, 300), 500) << "the title over the artwork";
  EXPECT_LT(s.At(1200, 40)[0], 60) << "no close button while it reads 'Ad ends in'";
  w.Advance(5.1);
  ASSERT_TRUE(house->IsOpen());
  s = Shoot("interstitial-ended");
  const unsigned char* close = s.At(1200, 40);  // canvas (1720..1880, 960..1050)
  EXPECT_GT(close[0], 150);
  EXPECT_LT(close[1], 80);
}

TEST_F(HouseAdWindow, TheDoubledRewardsAdShowsItsCountdownAndNoCloseButtonYet) {
  WinFirstMission(0);
  w.Advance(2.1);
  ASSERT_TRUE(w.Click("X2RewardButton"));
  w.Frames(2);
  ASSERT_TRUE(house->IsOpen());
  desktop_test::Png s = Shoot("rewarded");
  ASSERT_EQ(s.w, 1280);
  EXPECT_GT(Orange(s, 300, 180, 980, 300), 500);
  const unsigned char* corner = s.At(1200, 40);
  EXPECT_LT(corner[0], 60) << "no close button while the reward is still to be earned";
}

TEST_F(HouseAdWindow, AWonMissionsResultsShowTheTotalScoreWithoutACashMark) {
  WinFirstMission(0);  // the first level entry: no interstitial
  w.Advance(3);
  ASSERT_FALSE(house->IsOpen());
  desktop_test::Png s = Shoot("mission-results");
  // The total's row (canvas 600..1320 x 346..426): its orange figure, and nothing of the cash green.
  int green = 0;
  for (int y = 440; y < 486; ++y)
    for (int x = 400; x < 880; ++x) {
      const unsigned char* c = s.At(x, y);
      green += c[1] > 170 && c[0] < 140 && c[2] < 160;
    }
  EXPECT_GT(Orange(s, 400, 440, 880, 486), 50) << "the total is drawn";
  EXPECT_EQ(green, 0);
}

}  // namespace
