// The wheel shop on the looks page: the stock wheel's first-visit grant, taps, purchases and leaving.
#include <string>

#include "economy/KX_API.h"
#include "garage/appearance/KX_UIModificationWheel.h"
#include "garage/appearance/KX_Wheels.h"
#include "looks_fixture.h"

namespace {

using lookstest::LooksPageTest;
using engine::Prefs;

// Prefix of the car's own keys: R + "Wheel" holds the selected index and R + "Wheel1" the
// ownership flag of wheel 1. The key "Wheels" has no prefix and counts the wheels gained.
const std::string R = "Car_KestrelHatch";
// Wheel 3 (the Bramble GT's) is sold for 40 gold, wheel 1 (the Vanta Coupe's) for 1,200 cash.
constexpr int kGoldWheel = 3, kCashWheel = 1;

class WheelShopTest : public LooksPageTest {
 protected:
  // The car must be there before the page opens, because opening the page grants that car its
  // stock wheel.
  void SetUp() override {
    LooksPageTest::SetUp();
    ASSERT_NE(ShowCar(), nullptr);
    ASSERT_TRUE(OpenPage());
  }
  // The wheel model mounted on the front-left wheel ("" for the car's own).
  std::string Mounted() const {
    auto* fl = scenes::Child(car, "WheelFL");
    // A replaced model can still be a child while its destruction is pending, so it is skipped;
    // otherwise the old wheel could be returned in place of the new one. The rfind call with
    // position 0 tests for a name that starts with "Wheel_".
    for (auto* c : fl->transform().children())
      if (!c->gameObject().destroyPending() && c->gameObject().name.rfind("Wheel_", 0) == 0) return c->gameObject().name;
    return "";
  }
  // The index is not checked, so it must lie within the wheel list.
  std::string Model(int i) const { return game::KX_Wheels::Instance()->wheels[static_cast<size_t>(i)].wheel; }
};

TEST_F(WheelShopTest, FirstVisitGrantsTheStockWheelOnceAndCountsIt) {
  // With -1 as the fallback, 0 can only come from a stored selection of wheel 0.
  EXPECT_EQ(Prefs::GetInt(R + "Wheel", -1), 0);
  EXPECT_EQ(Prefs::GetInt(R + "Wheel0"), 1);
  EXPECT_EQ(Prefs::GetInt("Wheels"), 1);
  EXPECT_EQ(Prefs::GetString("WheelManager"), R);
  EXPECT_TRUE(Shown("WheelButton0Check"));
  EXPECT_FALSE(Shown("WheelButton1Check"));
  EXPECT_TRUE(Shown("WheelButton1CashIcon"));
  EXPECT_TRUE(Shown("WheelButton3GoldIcon"));
  EXPECT_EQ(w.Text("WheelButton1CashPrice"), "1,200");
  // Leaving and coming back grants nothing more.
  page->SetActive(false);
  page->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(Prefs::GetInt("Wheels"), 1);
}

TEST_F(WheelShopTest, TappingAWheelPreviewsItAndLeavingMountsTheSelectionAgain) {
  ASSERT_TRUE(Click("WheelButton" + std::to_string(kCashWheel)));
  EXPECT_EQ(Mounted(), Model(kCashWheel));
  EXPECT_EQ(Prefs::GetInt("WheelButtonIndex"), kCashWheel);
  EXPECT_EQ(Prefs::GetInt(R + "Wheel"), 0) << "a tap of a wheel not owned selects nothing";
  EXPECT_TRUE(Shown("WheelBuyButton"));
  page->SetActive(false);  // leaving the garage
  w.Frames(1);
  // Leaving mounts the stored selection, which the tap left at 0, so the preview does not outlast
  // the visit.
  EXPECT_EQ(Mounted(), Model(0));
  EXPECT_EQ(Prefs::GetInt(R + "Wheel"), 0);
}

TEST_F(WheelShopTest, TappingAnOwnedWheelSelectsItAtOnce) {
  // Ownership is written straight to the store, without a purchase, and the shop is opened again
  // to take it in.
  Prefs::SetInt(R + "Wheel" + std::to_string(kCashWheel), 1);
  manager->OpenWheels();
  ASSERT_TRUE(Click("WheelButton1"));
  EXPECT_EQ(Prefs::GetInt(R + "Wheel"), kCashWheel);
  EXPECT_TRUE(Shown("WheelButton1Check"));
  EXPECT_FALSE(Shown("WheelButton0Check"));
  EXPECT_FALSE(Shown("WheelBuyButton"));
}

// Each currency is tried at exactly the price and at one below it, while the other balance is
// checked to stay as it was.
TEST_F(WheelShopTest, BuyChargesTheShownPriceInTheWheelsOwnCurrency) {
  struct Case {
    int wheel, cash, gold;
    bool bought;
    int cashAfter, goldAfter;
    const char* notice;
  } cases[] = {
      {kCashWheel, 1200, 500, true, 0, 500, nullptr},              // exactly the price leaves 0
      {kCashWheel, 1199, 500, false, 1199, 500, "WheelNotEnoughCash"},
      {kGoldWheel, 5000, 40, true, 5000, 0, nullptr},
      {kGoldWheel, 5000, 39, false, 5000, 39, "WheelNotEnoughGold"},
  };
  for (const Case& c : cases) {
    // Gives each case its own number in a failure message: the first is 100000 + 1200 + 500 =
    // 101700, the second 101699.
    SCOPED_TRACE(c.wheel * 100000 + c.cash + c.gold);
    // The cases share one store. The first buys wheel 1, and without this wipe the second would
    // find it owned and have nothing to buy.
    Prefs::DeleteKey(R + "Wheel" + std::to_string(c.wheel));
    Prefs::SetInt(R + "Wheel", 0);
    Prefs::SetInt("Currency", c.cash);
    Prefs::SetInt("Gold", c.gold);
    // The count carries over from the earlier cases, so it is read anew and compared as a
    // difference.
    const int count = Prefs::GetInt("Wheels");
    // Opening again after the store was changed starts a new visit with the flags and balances of
    // this case.
    manager->OpenWheels();
    ASSERT_TRUE(Click("WheelButton" + std::to_string(c.wheel)));
    ASSERT_TRUE(Click("WheelBuyButton"));
    EXPECT_EQ(game::KX_API::GetCurrency(), c.cashAfter);
    EXPECT_EQ(game::KX_API::GetGold(), c.goldAfter);
    EXPECT_EQ(Prefs::GetInt(R + "Wheel" + std::to_string(c.wheel)), c.bought ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt(R + "Wheel"), c.bought ? c.wheel : 0);
    EXPECT_EQ(Prefs::GetInt("Wheels"), count + (c.bought ? 1 : 0));
    if (c.notice) {
      EXPECT_TRUE(Shown(c.notice));
      w.Advance(5.1);
      EXPECT_FALSE(Shown(c.notice)) << "the notice goes after 5 s";
    } else {
      EXPECT_TRUE(Shown("WheelButton" + std::to_string(c.wheel) + "Check"));
      EXPECT_EQ(Mounted(), Model(c.wheel));
    }
  }
}

TEST_F(WheelShopTest, BuyActsOnlyOnAWheelTappedThisVisitThatIsNotOwned) {
  Prefs::SetInt("Currency", 100000);
  // A tap stored by an earlier visit: Buy in a new visit does nothing.
  Prefs::SetInt("WheelButtonIndex", kCashWheel);
  manager->OpenWheels();
  // Called directly, without a tap in this visit, so the stored index alone must not lead to a
  // charge.
  manager->PurchaseWheel();
  EXPECT_EQ(game::KX_API::GetCurrency(), 100000);
  EXPECT_EQ(Prefs::GetInt(R + "Wheel" + std::to_string(kCashWheel)), 0);
  // The owned stock wheel: tapped, then Buy charges nothing.
  ASSERT_TRUE(Click("WheelButton0"));
  manager->PurchaseWheel();
  EXPECT_EQ(game::KX_API::GetCurrency(), 100000);
  // Still the single wheel granted on the first visit.
  EXPECT_EQ(Prefs::GetInt("Wheels"), 1);
  // A stored index outside the panel is refused.
  Prefs::SetInt("WheelButtonIndex", 99);
  engine::LogCapture log;
  manager->PurchaseWheel();
  EXPECT_TRUE(log.Contains("names no button"));
  // A negative selection is no valid list index; ResetWheel has to get through it without touching
  // the cash.
  Prefs::SetInt(R + "Wheel", -5);
  manager->ResetWheel();
  EXPECT_EQ(game::KX_API::GetCurrency(), 100000);
}

TEST_F(WheelShopTest, AButtonWithBothCurrenciesChargesCashOnly) {
  auto* b = w->Find("WheelButton1")->GetComponent<game::KX_UIModificationWheel>();
  // The button already has a cash price, so now both currencies are set. Cash wins: 5000 - 1200 =
  // 3800, and the gold stays at 5000.
  b->gold = true;
  Prefs::SetInt("Currency", 5000);
  Prefs::SetInt("Gold", 5000);
  manager->OpenWheels();
  ASSERT_TRUE(Click("WheelButton1"));
  ASSERT_TRUE(Click("WheelBuyButton"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 3800);
  EXPECT_EQ(game::KX_API::GetGold(), 5000);
}

// A car whose own wheel is not in the list: no grant, and leaving puts its own wheels back, not wheel 0.
class WheelShopWithoutStockWheelTest : public LooksPageTest {
 protected:
  void SetUp() override {
    LooksPageTest::SetUp();
    // A copy, so the erase does not change the shared list. The wheels behind the erased one move
    // down by one index.
    game::KX_Wheels list = *game::KX_Wheels::Instance();
    list.wheels.erase(list.wheels.begin());  // the Kestrel Hatch's own wheel
    // Put in place before the car and the page are created, so the grant already looks at the
    // shortened list.
    engine::Resources::Put("KX_Wheels", list);
    ASSERT_NE(ShowCar(), nullptr);
    ASSERT_TRUE(OpenPage());
  }
};

TEST_F(WheelShopWithoutStockWheelTest, LeavingGoesBackToTheCarsOwnWheels) {
  // HasKey is needed here: reading a missing key as an integer gives 0, which would look like
  // wheel 0 being selected.
  EXPECT_FALSE(Prefs::HasKey(R + "Wheel"));
  EXPECT_FALSE(Prefs::HasKey("Wheels"));
  ASSERT_TRUE(Click("WheelButton2"));
  auto* fl = scenes::Child(car, "WheelFL");
  EXPECT_FALSE(fl->GetComponent<engine::Renderer>()->enabled()) << "the preview hides the car's own wheel";
  page->SetActive(false);
  w.Frames(1);
  EXPECT_TRUE(fl->GetComponent<engine::Renderer>()->enabled());
  int mounted = 0;
  for (auto* c : fl->transform().children())
    mounted += !c->gameObject().destroyPending() && c->gameObject().name.rfind("Wheel_", 0) == 0;
  // Models waiting to be destroyed are not counted, so 0 means no shop wheel remains on the hub.
  EXPECT_EQ(mounted, 0);
  EXPECT_FALSE(Prefs::HasKey(R + "Wheel"));
}

}  // namespace
