/*
 * Drives ChestSystem through its two ways of opening a chest, by rewarded ad and by purchase, and
 * checks balances, panels, texts and pictures. Stored values such as Exp or the ad count are
 * written first; Start() then builds the UI, wires the component and runs one frame so that they
 * are read. Unless a test empties a table, it has a single reachable row, so the random draw has
 * one possible result. The component points at the fixture's own tables, which lets a test replace
 * their contents after Start().
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"
#include "reward_fixtures.h"
#include "rewards/ChestSystem.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Prefs;

ChestSystemParts RowAt(int position, ChestSystemReward row) { return testing::RowAt<ChestSystemParts>(position, row); }

class ChestTest : public ::testing::Test {
 protected:
  // Each of these rows covers draws 1 to 100, so whatever is rolled wins it. The one season row
  // applies at Exp 2, where cash doubles (100 becomes 200) and gold triples. With no stored Exp
  // the amounts stay at their base, which is why the purchase cases expect plain 2000 and 50.
  ChestTest() {
    wood = RowAt(0, {true, false, false, 100, 1, 100});
    silver = RowAt(0, {true, false, false, 2000, 1, 100});
    goldT = RowAt(0, {false, true, false, 50, 1, 100});
    treat = RowAt(0, {false, true, false, 5, 1, 100});
    multipliers.seasons = {{2, 2, 3}};
  }
  void Start() {
    engine::World& world = w.world();
    auto* canvas = scenes::Canvas(world, "Canvas");
    chest = world.CreateObject("Chests")->AddComponent<ChestSystem>();
    chest->woodChestParts = &wood;
    chest->silverChestParts = &silver;
    chest->goldChestParts = &goldT;
    chest->treatChestParts = &treat;
    chest->chestSystemMultiplers = &multipliers;
    chest->silverAmount = 5000;
    chest->goldAmount = 100;
    chest->adText = scenes::Label(world, canvas, "AdText", "", {0, 0, 1, 1});
    // Nodes start hidden, so finding one active later proves that ChestSystem turned it on.
    auto node = [&](const char* name, bool on) {
      auto* o = scenes::UiNode(world, canvas, name, {0, 0, 1, 1});
      o->SetActive(on);
      return o;
    };
    chest->woodAdButton = node("WoodAd", false);
    chest->rewardPanel = node("RewardPanel", false);
    chest->purchasePanel = node("PurchasePanel", false);
    chest->collectButton = node("Collect", false);
    chest->keyPanel = node("NotEnough", false);
    chest->rewardText = scenes::Label(world, canvas, "RewardText", "", {0, 0, 1, 1});
    auto group = [&](const char* name, int pictures) {
      auto* g = node(name, false);
      for (int i = 0; i < pictures; ++i) scenes::UiNode(world, g, name + std::to_string(i), {0, 0, 1, 1});
      return g;
    };
    chest->cashIcon = group("CashPictures", 5);
    chest->goldIcon = group("GoldPictures", 5);
    chest->keyIcon = group("KeyPictures", 3);
    // The stored ad count reaches the label and the ad button during this frame; checks made
    // before it would see the empty label and the hidden button.
    w.Frames(1);
  }
  static int Shown(const engine::Ref<engine::GameObject>& g) { return testing::ShownChild(*g); }

  engine::testing::World w;
  ChestSystemParts wood, silver, goldT, treat;
  ChestSystemMultipliers multipliers;
  ChestSystem* chest = nullptr;
};

TEST_F(ChestTest, WoodAdsCountInRunsOfTenAndEachOpensAChestPaidOnCollect) {
  Prefs::SetInt("Exp", 2);
  Start();
  EXPECT_EQ(Prefs::GetInt("WoodAdIndex"), 0);
  EXPECT_TRUE(chest->woodAdButton->activeSelf());
  EXPECT_EQ(chest->adText->text, "0/10ADS");
  auto* hub = testing::MakeAdHub(w.world());
  w.Frames(1);
  chest->AskForWoodAd();
  EXPECT_EQ(hub->asked, std::vector<std::string>{"WoodChest"});

  chest->WoodChestAd();
  EXPECT_EQ(chest->adText->text, "1/10ADS");
  EXPECT_TRUE(chest->rewardPanel->activeSelf());
  EXPECT_TRUE(chest->collectButton->activeSelf());
  EXPECT_EQ(chest->rewardText->text, "200");  // season 2: cash x 2
  // Opening only displays the prize. The balance has to stay 0 here, because the ad route pays on
  // collect, unlike the purchase route, which pays at once.
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  chest->CollectButton();
  chest->CollectButton();  // a second press pays nothing more
  EXPECT_EQ(KX_API::GetCurrency(), 200);

  for (int i = 2; i <= 10; ++i) chest->WoodChestAd();
  EXPECT_EQ(chest->adText->text, "10/10ADS");
  // The tenth ad still reads 10/10 although the stored index has already wrapped to 0. The label
  // therefore can't be derived from the stored index alone at this point, and the next ad begins a
  // new run at 1/10.
  EXPECT_EQ(Prefs::GetInt("WoodAdIndex"), 0);
  chest->WoodChestAd();
  EXPECT_EQ(chest->adText->text, "1/10ADS");
}

TEST_F(ChestTest, AStoredCountIsShownAtStart) {
  Prefs::SetInt("WoodAdIndex", 7);
  Start();
  EXPECT_TRUE(chest->woodAdButton->activeSelf());
  EXPECT_EQ(chest->adText->text, "7/10ADS");
  EXPECT_EQ(chest->adIndex(), 7);
}

TEST_F(ChestTest, PurchasesNeedTheWholePriceAndPayOnce) {
  struct Case {
    const char* what;
    bool silver;
    int cash, gold;
    bool bought;
    int cashAfter, goldAfter;
  };
  // The prices are the 5000 cash and 100 gold set in Start(). Silver at the exact price leaves
  // 5000 - 5000 + 2000 = 2000, and gold leaves 100 - 100 + 50 = 50. One short must leave the
  // balance whole, so 4999 stays 4999.
  const Case cases[] = {
      {"silver at exactly the price", true, 5000, 0, true, 0 + 2000, 0},
      {"silver one short", true, 4999, 0, false, 4999, 0},
      {"gold at exactly the price", false, 0, 100, true, 0, 0 + 50},
      {"gold one short", false, 0, 99, false, 0, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the store also clears the balances; otherwise the 2000 left by the first case would
    // lift the second case's 4999 above the price. Start() then adds another chest to the same
    // world and moves the chest pointer to it.
    Prefs::DeleteAll();
    Start();
    KX_API::AddCurrency(c.cash);
    KX_API::AddGold(c.gold);
    c.silver ? chest->SilverChest() : chest->GoldChest();
    EXPECT_TRUE(chest->purchasePanel->activeSelf());
    chest->PurchaseButton();
    EXPECT_EQ(KX_API::GetCurrency(), c.cashAfter);
    EXPECT_EQ(KX_API::GetGold(), c.goldAfter);
    EXPECT_EQ(chest->rewardPanel->activeSelf(), c.bought);
    EXPECT_EQ(chest->purchasePanel->activeSelf(), !c.bought);
    EXPECT_EQ(chest->keyPanel->activeSelf(), !c.bought);
    // The reward panel's collect after a purchase only closes it.
    chest->CollectButton();
    EXPECT_EQ(KX_API::GetCurrency(), c.cashAfter);
    EXPECT_EQ(KX_API::GetGold(), c.goldAfter);
    if (!c.bought) {
      // The two steps bracket a five second display: the notice is still up at 4.9 seconds and
      // gone by 5.1.
      w.Advance(4.9);
      EXPECT_TRUE(chest->keyPanel->activeSelf());
      w.Advance(0.2);
      EXPECT_FALSE(chest->keyPanel->activeSelf());
    }
  }
}

TEST_F(ChestTest, TheWoodChestIsNotForSale) {
  Start();
  // The balance is far above the silver price, so the refusal can't come from a lack of money.
  KX_API::AddCurrency(100000);
  chest->WoodChest();
  chest->PurchaseButton();
  EXPECT_EQ(KX_API::GetCurrency(), 100000);
  EXPECT_FALSE(chest->rewardPanel->activeSelf());
  EXPECT_EQ(chest->chestType(), "Wood");
}

TEST_F(ChestTest, TheWinningRowPicksThePicture) {
  struct Case {
    const char* what;
    int kind;  // 0 wood, 1 silver, 2 gold, 3 treat
    int position;
    ChestSystemReward row;
    int cashPicture, goldPicture, keyPicture;
  };
  const ChestSystemReward cash{true, false, false, 10, 1, 100}, gold{false, true, false, 10, 1, 100},
      keys{false, false, true, 5, 1, 100};
  // Expected numbers are child indexes, with -1 for no picture. In the wood cases cash pictures
  // follow row / 2 (3 gives 1, 9 gives 4) and gold pictures follow row - 10 (12 gives 2). Each
  // chest has its own mapping, so a row number means nothing without its chest.
  const Case cases[] = {
      {"wood cash row 3", 0, 3, cash, 1, -1, -1},
      {"wood cash row 9", 0, 9, cash, 4, -1, -1},
      {"wood cash row 10: none", 0, 10, cash, -1, -1, -1},
      {"wood gold row 10", 0, 10, gold, -1, 0, -1},
      {"wood gold row 12", 0, 12, gold, -1, 2, -1},
      {"wood key row", 0, 15, keys, -1, -1, 0},
      {"silver cash row 2", 1, 2, cash, 2, -1, -1},
      {"silver gold row 7", 1, 7, gold, -1, 2, -1},
      {"silver key row", 1, 9, keys, -1, -1, 1},
      {"gold-chest cash row 0", 2, 0, cash, 1, -1, -1},
      {"gold-chest gold row 6", 2, 6, gold, -1, 2, -1},
      {"gold-chest key row", 2, 8, keys, -1, -1, 2},
      {"treat gold row 5", 3, 5, gold, -1, 3, -1},
      {"treat cash row: no picture", 3, 0, cash, -1, -1, -1},
      {"treat key row", 3, 8, keys, -1, -1, 2},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChestSystemParts t = RowAt(c.position, c.row);
    // Assigning into the fixture member changes the table the running component already uses, so
    // no restart is needed between cases.
    switch (c.kind) {
      case 0: wood = t; chest->WoodChestValues(); break;
      case 1: silver = t; chest->SilverChestValues(); break;
      case 2: goldT = t; chest->GoldChestValues(); break;
      default: treat = t; chest->TreatChestValues(); break;
    }
    EXPECT_EQ(chest->winningRow(), c.position);
    // The pictures of the opening before are gone.
    EXPECT_EQ(Shown(chest->cashIcon), c.cashPicture);
    EXPECT_EQ(Shown(chest->goldIcon), c.goldPicture);
    EXPECT_EQ(Shown(chest->keyIcon), c.keyPicture);
  }
}

TEST_F(ChestTest, KeysAreNeverScaledAndAnEmptyTableDrawsNothing) {
  // Exp 2 has a season row, so a key prize that was wrongly scaled would differ from 5. The text
  // pads a single digit to 05.
  Prefs::SetInt("Exp", 2);
  wood = RowAt(0, {false, false, true, 5, 1, 100});
  Start();
  chest->WoodChestAd();
  EXPECT_EQ(chest->rewardText->text, "05");
  chest->CollectButton();
  EXPECT_EQ(KX_API::GetKey(), 5);

  silver.parts.clear();
  KX_API::AddCurrency(5000);
  // Hidden by hand so that the check below can only see a panel opened by the purchase itself.
  chest->rewardPanel->SetActive(false);
  chest->SilverChest();
  chest->PurchaseButton();
  EXPECT_FALSE(chest->rewardPanel->activeSelf());
  EXPECT_EQ(KX_API::GetKey(), 5);
}

}  // namespace
}  // namespace game
