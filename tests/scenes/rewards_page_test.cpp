/*
 * Clicks through the menu's rewards page as a player would and checks the balances, texts and
 * panels that result. A test sets its Prefs, loads the menu, opens the page and then a section
 * from the hub, going back to the hub before it opens another. Payouts are read through KX_API,
 * often as a sum over the currencies because the draw decides which one is paid. The daily card is
 * the exception to the path: it comes up over the main panel without the page being opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "rewards/ChestSystem.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/RewardLinks.h"
#include "rewards/SpinTheWheel.h"
#include "../rewards/reward_fixtures.h"
#include "scenes/build.h"

namespace {

using engine::Prefs;
using game::KX_API;

// The menu scene with its rewards page, offline (no addresses to reach).
class RewardsPageTest : public ::testing::Test {
 protected:
  // The empty links go in after the cache is cleared, or the clearing would drop them, and before
  // a test loads the menu.
  void SetUp() override {
    engine::Resources::ClearCache();
    engine::Resources::Put("RewardLinks", game::RewardLinks{});
    scenes::RegisterBuild(w.world());
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  // The two frames give the scene's components time to start before a test clicks.
  void LoadMenu() {
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(2);
  }
  void OpenPage() {
    ASSERT_TRUE(w.Click("RewardsButton"));
    w.Frames(1);
  }
  void OpenSection(const std::string& entry) {
    ASSERT_TRUE(w.Click(entry)) << entry;
    w.Frames(1);
  }
  // The button's name is built from the section's: "CalendarSection" gives
  // "CalendarSectionBackButton".
  void Back(const std::string& section) {
    ASSERT_TRUE(w.Click(section + "BackButton"));
    w.Frames(1);
  }
  engine::testing::World w;
};

TEST_F(RewardsPageTest, TheCalendarPaysTodaysTileOnce) {
  LoadMenu();
  OpenPage();
  EXPECT_TRUE(w.Active("RewardsHub"));
  // The time service answered with today's date.
  game::DailyRewardsManager::Instance()->sDate = "2026-01-05";
  OpenSection("CalendarEntry");
  EXPECT_EQ(w.Text("MenuCanvas/RewardsPanel/CalendarSection/Days/Day1/DayLabel"), "DAY 1");
  EXPECT_EQ(w.Text("MenuCanvas/RewardsPanel/CalendarSection/Days/Day7/RewardText"), "Car 2");
  EXPECT_TRUE(w.Click("Day1"));
  EXPECT_EQ(KX_API::GetCurrency(), 1000);
  EXPECT_EQ(w.Text("MainCashText"), "1,000");
  // A click that reports false did not go through: Day1 is already paid and Day2 is not due yet.
  EXPECT_FALSE(w.Click("Day1"));
  EXPECT_FALSE(w.Click("Day2"));
  Back("CalendarSection");
  EXPECT_TRUE(w.Active("RewardsHub"));
}

TEST_F(RewardsPageTest, ASilverChestBoughtWithCashPaysItsDrawOnce) {
  Prefs::SetInt("Currency", 6000);
  LoadMenu();
  OpenPage();
  OpenSection("ChestsEntry");
  EXPECT_EQ(w.Text("WoodPrice"), "0/10ADS");
  ASSERT_TRUE(w.Click("SilverButton"));
  ASSERT_TRUE(w.Click("ChestPurchaseButton"));
  auto* chest = w->FindObjectOfType<game::ChestSystem>();
  ASSERT_NE(chest, nullptr);
  const int paid = chest->amount;
  EXPECT_GT(paid, 0);
  EXPECT_TRUE(w.Active("ChestRewardPanel"));
  const int cash = KX_API::GetCurrency(), gold = KX_API::GetGold(), keys = KX_API::GetKey();
  // The chest costs 5000, which leaves 1000 of the 6000. The draw may be cash, gold or keys, so
  // the three are added up.
  EXPECT_EQ(cash + gold + keys, 1000 + paid);
  ASSERT_TRUE(w.Click("ChestCollectButton"));
  EXPECT_FALSE(w.Active("ChestRewardPanel"));
  // Collecting closes the panel and adds nothing, since the draw was paid at purchase.
  EXPECT_EQ(KX_API::GetCurrency() + KX_API::GetGold() + KX_API::GetKey(), 1000 + paid);
  // Not enough for a second one.
  KX_API::ConsumeCurrency(KX_API::GetCurrency() - 10);
  ASSERT_TRUE(w.Click("SilverButton"));
  ASSERT_TRUE(w.Click("ChestPurchaseButton"));
  EXPECT_TRUE(w.Active("ChestNotEnough"));
}

TEST_F(RewardsPageTest, AdPaidFeaturesAskTheHubAndPayWhenItCallsBack) {
  LoadMenu();
  auto* hub = game::testing::MakeAdHub(w.world());
  OpenPage();
  OpenSection("FreeRewardsEntry");
  EXPECT_EQ(w.Text("AdEntry1Left"), "10/10");
  ASSERT_TRUE(w.Click("FreeRewardsWatchButton"));
  Back("FreeRewardsSection");
  OpenSection("WiperEntry");
  ASSERT_TRUE(w.Click("WiperWatchAdButton"));
  Back("WiperSection");
  OpenSection("ChestsEntry");
  ASSERT_TRUE(w.Click("WoodButton"));
  // The clicks have merely asked for ads so far; the names stand in the order of the clicks.
  EXPECT_EQ(hub->asked, (std::vector<std::string>{"FreeRewards", "Wiper", "WoodChest"}));

  // The hub's calls for two earned wiper ads: one spin, paid at once, then the sweep and the collect button.
  Back("ChestsSection");
  auto* wiper = w->FindObjectOfType<game::SpinTheWheel>();
  ASSERT_NE(wiper, nullptr);
  OpenSection("WiperEntry");
  wiper->ShowAd();
  wiper->ShowAd();
  EXPECT_TRUE(w.Active("WiperSystem"));
  EXPECT_FALSE(w.Active("WiperSection"));
  EXPECT_GT(KX_API::GetCurrency() + KX_API::GetGold(), 0);
  // Longer than the sweep of about 16 s, after which the collect button can be clicked.
  w.Advance(16.5);
  ASSERT_TRUE(w.Click("WiperCollectButton"));
  EXPECT_FALSE(w.Active("WiperSystem"));
  EXPECT_TRUE(w.Active("WiperSection"));
  EXPECT_EQ(w.Text("WiperSpinsText"), "9");
}

TEST_F(RewardsPageTest, TheDailyCardOpensOverTheMainPanel) {
  Prefs::SetString("Username", "Ada");
  Prefs::SetInt("Exp", 1);
  LoadMenu();
  w.Advance(0.2);
  EXPECT_TRUE(w.Active("CardPanel"));
  EXPECT_FALSE(w.Active("MainPanel"));
  ASSERT_TRUE(w.Click("Card2"));
  EXPECT_GT(KX_API::GetCurrency() + KX_API::GetGold(), 0);
  EXPECT_EQ(Prefs::GetInt("CardDay"), 1);
  const int paid = KX_API::GetCurrency() + KX_API::GetGold();
  // The click's result is left unchecked, since what counts is that a second card adds nothing to
  // the total.
  w.Click("Card1");
  EXPECT_EQ(KX_API::GetCurrency() + KX_API::GetGold(), paid);
  ASSERT_TRUE(w.Click("CardCollectButton"));
  EXPECT_FALSE(w.Active("CardPanel"));
  EXPECT_TRUE(w.Active("MainPanel"));
}

TEST_F(RewardsPageTest, AReachedMissionIsCollectedOnceAndCountsOnTheProfile) {
  // 120 lies between the first two targets, so mission 1 (100) can be collected and mission 2
  // (500) cannot.
  Prefs::SetInt("OverTaking", 120);
  LoadMenu();
  OpenPage();
  OpenSection("MissionsEntry");
  EXPECT_EQ(w.Text("Mission1Count"), "120/100");
  EXPECT_EQ(w.Text("Mission2Count"), "120/500");
  ASSERT_TRUE(w.Click("Mission1CollectButton"));
  EXPECT_EQ(KX_API::GetCurrency(), 2000);
  EXPECT_FALSE(w.Click("Mission1CollectButton"));
  EXPECT_FALSE(w.Click("Mission2CollectButton"));
  EXPECT_EQ(Prefs::GetInt("Missions"), 1);
  ASSERT_TRUE(w.Click("ProfileButton"));
  w.Frames(1);
  EXPECT_EQ(w.Text("UnlockedTrophies"), "1/8");
}

}  // namespace
