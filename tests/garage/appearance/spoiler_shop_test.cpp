// The spoiler shop on the looks page: no spoiler at first, previews, purchases and leaving.
#include <string>

#include "economy/KX_API.h"
#include "looks_fixture.h"
#include "platform/template/spoiler_manager.h"

namespace {

using lookstest::LooksPageTest;
using engine::Prefs;

const std::string R = "Car_KestrelHatch";

class SpoilerShopTest : public LooksPageTest {
 protected:
  void SetUp() override {
    LooksPageTest::SetUp();
    ASSERT_NE(ShowCar(), nullptr);
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(Click("SpoilersTab"));
  }
  // Index of the spoiler shown on the car, -1 for none, -2 for more than one.
  int ShownSpoiler() const {
    auto* m = car->GetComponent<tmpl::SpoilerManager>();
    int shown = -1;
    for (int i = 0; i < m->Count(); ++i)
      if (m->SpoilerAt(i)->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
};

TEST_F(SpoilerShopTest, ANewCarHasNoSpoilerAndATapPreviewsOne) {
  EXPECT_EQ(car->GetComponent<tmpl::SpoilerManager>()->Count(), 3);
  EXPECT_EQ(ShownSpoiler(), -1);
  EXPECT_FALSE(Shown("SpoilerButton0Check"));
  EXPECT_EQ(Prefs::GetString("SpoilerManager"), R);
  ASSERT_TRUE(Click("SpoilerButton2"));
  EXPECT_EQ(ShownSpoiler(), 2);
  EXPECT_EQ(Prefs::GetInt("SpoilerButtonIndex"), 2);
  EXPECT_FALSE(Prefs::HasKey(R + "Spoiler"));
  EXPECT_TRUE(Shown("SpoilerBuyButton"));
  // Leaving without a stored selection takes the preview off.
  ASSERT_TRUE(Click("PaintTab"));
  EXPECT_EQ(ShownSpoiler(), -1);
}

TEST_F(SpoilerShopTest, BuyingSelectsCountsAndMovesTheTickAndAnOwnedOneIsNotSoldAgain) {
  Prefs::SetInt("Currency", 10000);
  ASSERT_TRUE(Click("SpoilerButton1"));
  ASSERT_TRUE(Click("SpoilerBuyButton"));
  EXPECT_EQ(game::KX_API::GetCurrency(), 7000) << "the price shown on the button";
  EXPECT_EQ(w.Text("SpoilerButton1CashPrice"), "3,000");
  EXPECT_EQ(Prefs::GetInt(R + "Spoiler"), 1);
  EXPECT_EQ(Prefs::GetInt(R + "Spoiler1"), 1);
  EXPECT_EQ(Prefs::GetInt("Spoiler"), 1);
  EXPECT_TRUE(Shown("SpoilerButton1Check"));
  ASSERT_TRUE(Click("SpoilerButton0"));
  ASSERT_TRUE(Click("SpoilerBuyButton"));
  EXPECT_EQ(Prefs::GetInt("Spoiler"), 2);
  EXPECT_TRUE(Shown("SpoilerButton0Check"));
  EXPECT_FALSE(Shown("SpoilerButton1Check"));
  // Tapping the owned one selects it without Buy; Buy then charges nothing.
  ASSERT_TRUE(Click("SpoilerButton1"));
  EXPECT_EQ(Prefs::GetInt(R + "Spoiler"), 1);
  manager->PurchaseSpoiler();
  EXPECT_EQ(game::KX_API::GetCurrency(), 5500);
  EXPECT_EQ(Prefs::GetInt("Spoiler"), 2);
  // Leaving shows the selection; the car shows it whenever it is set up again.
  ASSERT_TRUE(Click("SpoilerButton2"));
  ASSERT_TRUE(Click("WheelsTab"));
  EXPECT_EQ(ShownSpoiler(), 1);
}

TEST_F(SpoilerShopTest, TheGoldSpoilerTakesTheWalletsGoldAndAShortfallOnlyShowsTheNotice) {
  Prefs::SetInt("Gold", 49);
  Prefs::SetInt("Currency", 10000);
  ASSERT_TRUE(Click("SpoilerButton2"));
  ASSERT_TRUE(Click("SpoilerBuyButton"));
  EXPECT_TRUE(Shown("SpoilerNotEnoughGold"));
  EXPECT_EQ(game::KX_API::GetGold(), 49);
  EXPECT_FALSE(Prefs::HasKey("Spoiler"));
  w.Advance(5.1);
  EXPECT_FALSE(Shown("SpoilerNotEnoughGold"));
  game::KX_API::AddGold(1);
  ASSERT_TRUE(Click("SpoilerBuyButton"));
  EXPECT_EQ(game::KX_API::GetGold(), 0);
  EXPECT_EQ(game::KX_API::GetCurrency(), 10000);
  EXPECT_EQ(Prefs::GetInt(R + "Spoiler"), 2);
}

}  // namespace
