/*
 * Checks mission tiles and the panel that manages them. Build() creates one MissionsInfo tile per
 * offer under a MissionsController and runs a frame, so statistics have to be stored before it is
 * called. A tile compares its statistic with its target, shows the progress and pays once when
 * collected; the controller works out some statistics itself and restyles the tiles in
 * CheckMissions(). Both share the stored values, where a claim is kept under a key made from
 * target and statistic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/KX_API.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_fixtures.h"
#include "rewards/MissionsController.h"
#include "rewards/MissionsInfo.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Color;
using engine::Prefs;

// One tile to build. The gold flag picks the currency: Build() sets the tile's money flag to its
// opposite, so a tile pays in exactly one of the two.
struct TileOffer {
  std::string stat;
  int target;
  bool gold;
  int reward;
};

class MissionsTest : public ::testing::Test {
 protected:
  // Tiles are appended to the vector and not replaced. A test that builds more than once has to
  // clear it first, or tiles[0] would still be the tile of the first case.
  void Build(const std::vector<TileOffer>& offers) {
    engine::World& world = w.world();
    auto* canvas = scenes::Canvas(world, "Canvas");
    goldT = scenes::Label(world, canvas, "GoldT", "", {0, 0, 1, 1});
    moneyT = scenes::Label(world, canvas, "MoneyT", "", {0, 0, 1, 1});
    list = scenes::UiNode(world, canvas, "Missions", {0, 0, 1, 1});
    controller = world.CreateObject("MissionsPanel")->AddComponent<MissionsController>();
    controller->missionsObject = list;
    for (size_t i = 0; i < offers.size(); ++i) {
      auto* o = scenes::UiNode(world, list, "Tile" + std::to_string(i), {0, 0, 1, 1});
      auto* t = o->AddComponent<MissionsInfo>();
      t->name = offers[i].stat;
      t->amount = offers[i].target;
      t->gold = offers[i].gold;
      t->money = !offers[i].gold;
      t->rewardAmount = offers[i].reward;
      t->collect = scenes::MakeButton(world, o, "Collect", "COLLECT", {0, 0, 1, 1}, [t] { t->Collect(); });
      t->collected = scenes::MakeButton(world, o, "Collected", "DONE", {0, 0, 1, 1}, nullptr);
      t->goldIcon = scenes::UiNode(world, o, "GoldIcon", {0, 0, 1, 1});
      t->moneyIcon = scenes::UiNode(world, o, "MoneyIcon", {0, 0, 1, 1});
      t->goldText = scenes::Label(world, o, "GoldText", "", {0, 0, 1, 1});
      t->moneyText = scenes::Label(world, o, "MoneyText", "", {0, 0, 1, 1});
      t->countText = scenes::Label(world, o, "Count", "", {0, 0, 1, 1});
      t->progress = scenes::Panel(world, o, "Bar", {0, 0, 1, 1}, {});
      t->goldT = goldT;
      t->moneyT = moneyT;
      tiles.push_back(t);
    }
    // Labels, fill and button state are checked right after Build(), so they must be settled
    // within this one frame.
    w.Frames(1);
  }
  Color CollectColor(int i) { return tiles[static_cast<size_t>(i)]->collect->target()->color; }

  engine::testing::World w;
  engine::GameObject* list = nullptr;
  MissionsController* controller = nullptr;
  ui::Text *goldT = nullptr, *moneyT = nullptr;
  std::vector<MissionsInfo*> tiles;
};

TEST_F(MissionsTest, TilesShowProgressAgainstTheirTarget) {
  struct Case {
    int stat, target;
    const char* label;
    float fill;
    bool claimable;
  };
  // Fill is statistic / target capped at 1: 250 of 500 gives 0.5, and 900 of 500 gives 1 while the
  // label keeps the real 900. A target of 0 counts as reached with a full bar, so it can't be left
  // to a plain division. Zero is written as 00.
  const Case cases[] = {
      {250, 500, "250/500", 0.5f, false},
      {250, 1500, "250/1,500", 250.f / 1500.f, false},
      {0, 500, "00/500", 0, false},
      {500, 500, "500/500", 1, true},
      {900, 500, "900/500", 1, true},
      {0, 0, "00/00", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Prefs::DeleteAll();
    tiles.clear();
    // A statistic of 0 is left unstored, which makes these cases cover a missing key as well.
    if (c.stat) Prefs::SetInt("OverTaking", c.stat);
    Build({{"OverTaking", c.target, false, 1000}});
    MissionsInfo* t = tiles[0];
    EXPECT_EQ(t->countText->text, c.label);
    EXPECT_FLOAT_EQ(t->progress->fillAmount(), c.fill);
    EXPECT_EQ(t->collect->interactable, c.claimable);
    // This is the colour the tile gives itself. CheckMissions() below overwrites it with the
    // panel's own pair, so the two checks depend on this order.
    EXPECT_EQ(CollectColor(0), c.claimable ? Color::FromRgba255(235, 192, 58) : Color::FromRgba255(235, 198, 58, 175));
    EXPECT_EQ(t->moneyText->text, "1,000");
    EXPECT_TRUE(t->moneyIcon->activeSelf());
    EXPECT_FALSE(t->goldIcon->activeSelf());
    controller->CheckMissions();
    EXPECT_EQ(t->moneyText->text, "1000");  // the panel refresh writes it plain
    EXPECT_EQ(CollectColor(0), c.claimable ? Color::FromRgba255(56, 169, 118) : Color::FromRgba255(144, 144, 144));
    EXPECT_EQ(t->collect->enabled(), c.claimable);
  }
}

TEST_F(MissionsTest, AReachedTileIsClaimedOnceAndStaysClaimed) {
  Prefs::SetInt("OverTaking", 500);
  // All three tiles read the same statistic, which stands at 500: the first is past its target,
  // the second exactly on it and the third short of it.
  Build({{"OverTaking", 100, true, 25}, {"OverTaking", 500, false, 3000}, {"OverTaking", 1500, false, 9000}});
  // Goes through the button by its path, so the wiring is tested too; the later claims call
  // Collect() directly, which skips the button's state.
  EXPECT_TRUE(w.Click("Canvas/Missions/Tile1/Collect"));
  EXPECT_EQ(KX_API::GetCurrency(), 3000);
  EXPECT_EQ(moneyT->text, "3,000");
  // The key joins target and statistic, which is what keeps the 100 and 500 tiles apart. Missions
  // counts the claims made so far over all tiles.
  EXPECT_EQ(Prefs::GetInt("Mission500OverTaking"), 1);
  EXPECT_EQ(Prefs::GetInt("Missions"), 1);
  EXPECT_FALSE(tiles[1]->collect->gameObject().activeSelf());
  EXPECT_TRUE(tiles[1]->collected->gameObject().activeSelf());
  tiles[1]->Collect();  // once only
  EXPECT_EQ(KX_API::GetCurrency(), 3000);
  EXPECT_EQ(Prefs::GetInt("Missions"), 1);

  // The tile on the same statistic with another target is its own claim.
  EXPECT_TRUE(tiles[0]->collect->interactable);
  tiles[0]->Collect();
  EXPECT_EQ(KX_API::GetGold(), 25);
  EXPECT_EQ(goldT->text, "25");
  EXPECT_EQ(Prefs::GetInt("Missions"), 2);
  // Below target: no claim.
  tiles[2]->Collect();
  EXPECT_EQ(KX_API::GetCurrency(), 3000);
  EXPECT_FALSE(Prefs::HasKey("Mission1500OverTaking"));

  controller->CheckMissions();
  // A claimed tile gets a third colour, different from both the claimable and the unreached one.
  EXPECT_EQ(CollectColor(1), Color::FromRgba255(250, 174, 42));
  EXPECT_FALSE(tiles[1]->collect->enabled());
}

TEST_F(MissionsTest, OwnStatisticsCountCarsAndFinishedSeasons) {
  struct Case {
    int lastMissionRow;  // "CareerLevelNum"; -1: absent
    std::vector<int> seasons;
  };
  // Rows count from 0 with ten to a season, so the finished seasons are (row + 1) / 10 rounded
  // down: 8 gives 0, 9 gives 1, 18 still gives 1 and 19 gives 2.
  const Case cases[] = {{-1, {}}, {8, {}}, {9, {1}}, {18, {1}}, {19, {1, 2}}, {39, {1, 2, 3, 4}}, {49, {1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastMissionRow);
    Prefs::DeleteAll();
    tiles.clear();
    if (c.lastMissionRow >= 0) Prefs::SetInt("CareerLevelNum", c.lastMissionRow);
    Prefs::SetInt("ChapterIndex", 85);  // the chapter reached is not what the flags read
    KX_API::UnlockVehice(0);
    KX_API::UnlockVehice(3);
    Build({{"Season1", 1, true, 50}});
    EXPECT_EQ(Prefs::GetInt("CarMission"), 2);
    for (int k = 1; k <= 5; ++k) {
      const bool done = std::find(c.seasons.begin(), c.seasons.end(), k) != c.seasons.end();
      // An unfinished season must have no key at all, not a key holding 0.
      EXPECT_EQ(Prefs::HasKey("Season" + std::to_string(k)), done) << "season " << k;
    }
    // The flag is written in the same frame in which the tile starts, and the tile must already be
    // claimable at the end of it.
    EXPECT_EQ(tiles[0]->collect->interactable, c.lastMissionRow >= 9);
  }
}

TEST_F(MissionsTest, TilesSharingAClaimKeyAreReported) {
  // The tiles differ only in their reward, which is not part of the key. Claiming one would mark
  // the other as claimed too, hence the error.
  Build({{"Wheels", 5, false, 100}, {"Wheels", 5, false, 200}});
  engine::LogCapture log;
  controller->CheckMissions();
  EXPECT_TRUE(log.Contains("claim key Mission5Wheels", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
