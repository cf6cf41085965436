/*
 * Checks how the stored chapter index becomes a season level, and how showing and buying a car
 * change stored balances and ownership. The level cases build an ExpSystem by hand with only the
 * widgets it writes to. The showroom cases put a seven-row car list into Resources and drive the
 * menu handler by setting carIndex, calling SpawnCar and then BuyCar. Results are read back from
 * Prefs, KX_API and the pop-up's text, so stored state must be reset wherever one case could feed
 * the next.
 */
#include <gtest/gtest.h>

#include "economy/ExpSystem.h"
#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "frontend/KX_MainMenuHandler.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/template/info_popup.h"

using engine::Prefs;
using game::ExpSystem;
using game::KX_API;
using game::KX_MainMenuHandler;
using game::KX_PlayerCars;

namespace {

// Seventeen chapters make one level and the remainder is the progress: chapter 33 is 17 + 16, so
// level 2 at 16/17, shown as "%94". Level 5 is the ceiling: chapter 84 still shows progress, while
// 85 would begin a sixth level and reads as level 5 with an empty bar.
TEST(SeasonLevelTest, ChapterIndexGivesLevelProgressAndStoredExp) {
  struct Case {
    int chapter;  // -1: absent
    int level;
    const char* percent;
    float progress;
  };
  const Case cases[] = {{-1, 1, "%0", 0},          {16, 1, "%94", 16 / 17.f}, {17, 2, "%0", 0},
                        {33, 2, "%94", 16 / 17.f}, {34, 3, "%0", 0},          {67, 4, "%94", 16 / 17.f},
                        {68, 5, "%0", 0},          {84, 5, "%94", 16 / 17.f}, {85, 5, "%0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    engine::testing::World w;
    // The -1 case leaves the key unset, which must read the same as chapter 0.
    if (c.chapter >= 0) Prefs::SetInt("ChapterIndex", c.chapter);
    auto* o = w->CreateObject("season");
    auto* exp = o->AddComponent<ExpSystem>();
    exp->expText = w->CreateObject("e")->AddComponent<ui::Text>();
    exp->progressionText = w->CreateObject("p")->AddComponent<ui::Text>();
    exp->progression = w->CreateObject("s")->AddComponent<ui::Slider>();
    exp->CheckExpLevel();
    EXPECT_EQ(exp->expLevel, c.level);
    // "Exp" stores the level itself, not a number of points.
    EXPECT_EQ(Prefs::GetInt("Exp"), c.level);
    EXPECT_EQ(exp->expText->text, std::to_string(c.level));
    EXPECT_EQ(exp->progressionText->text, c.percent);
    EXPECT_FLOAT_EQ(exp->progression->value(), c.progress);
  }
}

// A showroom with the handler, the season panel and the pop-up, over a small car list.
class ShowroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KX_PlayerCars list;
    // A row reads name, model, tier, gift flag, price, cash flag, gold flag. Tests address rows by
    // position, and the season lock test also needs row 6 to be the last one.
    list.cars = {
        {"Free", "M0", 0, false, 0, true, false},        {"Cash", "M1", 0, false, 25000, true, false},
        {"Gold", "M2", 0, false, 100, false, true},       {"Both", "M3", 0, false, 500, true, true},
        {"Neither", "M4", 0, false, 25000, false, false}, {"Late", "M5", 3, false, 1000, true, false},
        {"Gift", "M6", 0, true, 9000, true, false},
    };
    engine::Resources::Put("KX_PlayerCars", list);
    // Each model gets a prefab under its own name, so showing a row has something to create. The
    // lambda copies the name because the list is local to SetUp.
    for (const auto& row : list.cars)
      engine::Resources::RegisterPrefab(row.playerCar, [m = row.playerCar](engine::World& world) { return world.CreateObject(m); });
    auto* o = w->CreateObject("menu");
    handler = o->AddComponent<KX_MainMenuHandler>();
    for (auto* slot : {&handler->buyCarButton, &handler->selectCarButton, &handler->price, &handler->modCarPanel})
      *slot = w->CreateObject("slot");
    auto* popupObj = w->CreateObject("InfoPopup");
    auto* popup = popupObj->AddComponent<tmpl::InfoPopup>();
    auto* panel = w->CreateObject("NotEnoughMoneyPanel", &popupObj->transform());
    popup->notEnoughMoneyPanel = panel;
    popup->notEnoughMoneyText = panel->AddComponent<ui::Text>();
    // Hidden at the start, so a visible panel can only come from a refused purchase.
    panel->SetActive(false);
    message = popup->notEnoughMoneyText.get();
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  void Show(int index) {
    handler->carIndex = index;
    handler->SpawnCar();
  }
  engine::testing::World w;
  KX_MainMenuHandler* handler = nullptr;
  ui::Text* message = nullptr;
};

// Showing a car is what grants it when it is free. Row 0 qualifies by its price of 0, row 6 by its
// gift flag although its price is 9000.
TEST_F(ShowroomTest, ShowingFreeOrGiftCarsOwnsThemAndBuyThenDoesNothing) {
  Show(0);
  EXPECT_TRUE(KX_API::OwnedVehicle(0));
  Show(6);
  EXPECT_TRUE(KX_API::OwnedVehicle(6));
  Prefs::SetInt("Currency", 50);
  handler->BuyCar();
  EXPECT_EQ(KX_API::GetCurrency(), 50);
  // BuyCar on an owned car also leaves the selection alone, so the key is never written.
  EXPECT_FALSE(Prefs::HasKey("SelectedPlayerCarIndex"));
  EXPECT_FALSE(KX_API::OwnedVehicle(1));  // a priced car never shown stays unowned
}

// The shortfall is the price less the balance in the car's own currency: 25000 - 10000 gives
// 15000, and the gold car gives 100 - 30 = 70 however much cash there is.
TEST_F(ShowroomTest, PurchaseChargesTheRightBalanceOrShowsTheShortfall) {
  struct Case {
    int index;
    int cash, gold;
    bool bought;
    int cashAfter, goldAfter;
    const char* message;
  };
  const Case cases[] = {
      {1, 25000, 0, true, 0, 0, ""},  // exactly enough
      {1, 10000, 0, false, 10000, 0, "You have to earn 15000 more coins to buy this vehicle"},
      {2, 999999, 30, false, 999999, 30, "You have to earn 70 more coins to buy this vehicle"},
      {2, 0, 100, true, 0, 0, ""},
      {3, 500, 0, true, 0, 0, ""},      // both flags: cash
      {4, 0, 0, true, 0, 0, ""},        // neither flag: free
      {5, 1000, 0, true, 0, 0, ""},     // the season lock is the panel's job, not the purchase's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Ownership lives in Prefs, so it must go before the car is shown. Otherwise the second case
    // would find row 1 already bought by the first and no message would appear.
    Prefs::DeleteAll();
    // A successful purchase writes no message, so text left by an earlier refusal would fail the
    // cases that expect none.
    message->text.clear();
    Prefs::SetInt("Currency", c.cash);
    Prefs::SetInt("Gold", c.gold);
    Show(c.index);
    handler->BuyCar();
    EXPECT_EQ(KX_API::OwnedVehicle(c.index), c.bought);
    EXPECT_EQ(KX_API::GetCurrency(), c.cashAfter);
    EXPECT_EQ(KX_API::GetGold(), c.goldAfter);
    EXPECT_EQ(message->text, c.message);
    // A purchase also selects the car. The default of -1 tells an unset key from car 0.
    EXPECT_EQ(Prefs::GetInt("SelectedPlayerCarIndex", -1), c.bought ? c.index : -1);
    if (c.bought) {
      auto owned = KX_API::UnlockedVehicles();
      EXPECT_NE(std::find(owned.begin(), owned.end(), c.index), owned.end());
    }
  }
}

TEST_F(ShowroomTest, ShortfallPanelHidesAfterThreeSeconds) {
  Show(1);
  handler->BuyCar();
  EXPECT_TRUE(message->gameObject().activeInHierarchy());
  // 2.9 and then 0.2 seconds put the two checks on either side of the three-second mark.
  w.Advance(2.9);
  EXPECT_TRUE(message->gameObject().activeInHierarchy());
  w.Advance(0.2);
  EXPECT_FALSE(message->gameObject().activeInHierarchy());
}

// A car is locked while its tier is above the level. The tier 3 car is locked at chapter 17 (level
// 2) and opens at chapter 34 (level 3); tier 0 cars are open from level 1.
TEST_F(ShowroomTest, SeasonLockFollowsTierAgainstLevel) {
  auto* exp = handler->gameObject().AddComponent<ExpSystem>();
  exp->purchaseButton = w->CreateObject("buy")->AddComponent<ui::Button>();
  exp->locked = w->CreateObject("locked");
  exp->seasonText = w->CreateObject("season");
  struct Case {
    int chapter, car;
    bool locked;
  };
  for (const Case& c : {Case{17, 5, true}, Case{34, 5, false}, Case{0, 0, false}, Case{0, 1, false}}) {
    Prefs::SetInt("ChapterIndex", c.chapter);
    // The level has to be refreshed before CheckCar, which judges the car against it.
    exp->CheckExpLevel();
    exp->carIndex = c.car;
    exp->CheckCar();
    EXPECT_EQ(exp->locked->activeSelf(), c.locked) << c.chapter << " " << c.car;
    EXPECT_EQ(exp->seasonText->activeSelf(), c.locked);
    EXPECT_EQ(exp->purchaseButton->interactable, !c.locked);
  }
  exp->carIndex = 6;
  exp->Right();
  EXPECT_EQ(exp->carIndex, 6);  // no wrap at the end
  exp->carIndex = 0;
  exp->Left();
  EXPECT_EQ(exp->carIndex, 0);
}

}  // namespace
