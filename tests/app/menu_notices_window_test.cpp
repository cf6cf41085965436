// What a person sees of the menu's refusals (offline calendar, short balance, no name), and the current
// chapter's target, drawn in the window and read back. Needs a display (ctest runs
// it under xvfb-run as window.menu_notices); skipped without one. ST_KEEP_SHOTS=1 keeps the pictures in
// /tmp as menu-NAME.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/window.h"
#include "desktop_scene.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/rect_transform.h"
#include "rewards/RewardLinks.h"
#include "scenes/build.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::Png;

class MenuNoticesWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
    engine::Resources::Put("RewardLinks", game::RewardLinks{});  // offline: nothing leaves the machine
    engine::Prefs::SetInt("CardDay", 15);       // every daily card drawn: no card panel over the menu
    engine::Prefs::SetInt("UserAgreement", 1);  // no consent panel
  }
  void TearDown() override {
    for (engine::GameObject* root : w->Roots()) w->Destroy(root);
    w.Frames(1);
    engine::Resources::ClearCache();
  }
  void Menu(bool named = true) {
    if (named) engine::Prefs::SetString("Username", "Tester");
    ASSERT_TRUE(w->LoadSceneNow(0));
    w.Frames(3);
  }
  Png Shoot(const std::string& name) {
    desktop::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.frames = 3;
    const bool keep = std::getenv("ST_KEEP_SHOTS") != nullptr;
    o.screenshot = keep ? fs::path("/tmp") / ("menu-" + name + ".png") : desktop_test::TempFile(name + ".png");
    EXPECT_EQ(desktop::RunWindow(w.world(), o), desktop::kWindowOk);
    Png png;
    EXPECT_TRUE(png.Load(o.screenshot));
    if (!keep) fs::remove(o.screenshot);
    return png;
  }
  engine::testing::World w;
};

// Pixels of a region (x0, y0 from the top left of the 1280x720 shot) whose colour passes `test`.
template <typename Test>
int Count(const Png& p, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(p.At(x, y));
  return n;
}

// Pixels of the notices' red in a region of the 1280x720 shot (x0, y0 from the top left).
int Red(const Png& p, int x0, int y0, int x1, int y1) {
  return Count(p, x0, y0, x1, y1, [](const unsigned char* c) { return c[0] > 200 && c[1] < 130 && c[2] < 130; });
}

TEST_F(MenuNoticesWindow, RefusedActionsSayWhyOnTheRewardsPages) {
  engine::Prefs::SetInt("Currency", 1000);
  engine::Prefs::SetInt("OverTaking", 40);
  Menu();
  ASSERT_TRUE(w.Click("RewardsButton"));
  Shoot("rewards-hub");
  ASSERT_TRUE(w.Click("CalendarEntry"));
  EXPECT_GT(Red(Shoot("calendar-offline"), 107, 533, 1173, 573), 200) << "the offline notice under the title";
  ASSERT_TRUE(w.Click("RewardsButton"));
  ASSERT_TRUE(w.Click("ChestsEntry"));
  Shoot("chests");
  ASSERT_TRUE(w.Click("SilverButton"));
  ASSERT_TRUE(w.Click("ChestPurchaseButton"));
  EXPECT_GT(Red(Shoot("chest-not-enough"), 373, 353, 907, 393), 200) << "the shortfall on the purchase panel";
  ASSERT_TRUE(w.Click("RewardsButton"));
  ASSERT_TRUE(w.Click("MissionsEntry"));
  w.Frames(2);
  Shoot("missions");
  ASSERT_TRUE(w.Click("RewardsButton"));
  ASSERT_TRUE(w.Click("FreeRewardsEntry"));
  Shoot("free-rewards");
  ASSERT_TRUE(w.Click("RewardsButton"));
  ASSERT_TRUE(w.Click("FollowEntry"));
  Shoot("follow");
  ASSERT_TRUE(w.Click("RewardsButton"));
  ASSERT_TRUE(w.Click("WiperEntry"));
  Shoot("wiper");
  ASSERT_TRUE(w.Click("RewardsButton"));
  Shoot("rewards-tab-again");
  ASSERT_TRUE(w.Click("ProfileButton"));
  Shoot("profile");
}

TEST_F(MenuNoticesWindow, StartWithNoNameSaysWhy) {
  Menu(false);
  ASSERT_TRUE(w.Click("StartButton"));
  EXPECT_GT(Red(Shoot("name-empty"), 373, 367, 907, 400), 100) << "the reason under the name field";
  auto* field = w->Find("UsernameInput");
  ASSERT_NE(field, nullptr);
  field->GetComponent<ui::InputField>()->SetText("Sixteen letters!");
  EXPECT_GT(Red(Shoot("name-full"), 373, 367, 907, 400), 100) << "the length cap's reason once the field is full";
}

TEST_F(MenuNoticesWindow, EveryCurrentChapterShowsItsTarget) {
  for (int chapter : {1, 4}) {  // an overtake and a high-speed chapter
    SCOPED_TRACE(chapter);
    engine::Prefs::SetInt("ChapterIndex", chapter);
    Menu();
    ASSERT_TRUE(w.Click("CareerButton"));
    const Png s = Shoot("level-select-" + std::to_string(chapter + 1));
    // The mission box (canvas 1560..1860 x 510..580) holds white text.
    EXPECT_GT(Count(s, 1040, 333, 1240, 380, [](const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }), 40);
  }
}

}  // namespace
