/*
 * Launches drag races in the loaded city scene and checks what DragMode_Finish does when a car
 * enters the finish: who wins, what is paid, how the career moves on, and when ads are asked for.
 * The fixture stores the race's keys, loads the city and waits out the countdown. It then places
 * the player relative to the opponent and calls the finish trigger directly, so a race is judged
 * without being driven. Results are read from the prefs, the panel texts and a fake ad hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "drag_city_fixture.h"
#include "platform/engine/format.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/ui/text.h"
#include "scenes/layout_checks.h"
#include "services/AdsVariables.h"

using dragtest::DragCity;
using engine::GuardedPrefs;
using engine::Prefs;

namespace {

// Stands in for the ad hub: the requests it was sent, with their placements.
class FakeAdHub : public engine::Component {
 public:
  // Each entry is the message and its placement joined by a space, so one comparison checks both.
  std::vector<std::string> requests;

 protected:
  // These handlers expect a string argument; std::get throws on a message sent without one.
  void Awake() override {
    for (const char* m : {"ShowInterstitialAdsV2", "ShowRewardedAdsV2"})
      OnMessage(m, [this, m](const engine::MessageArg& a) { requests.push_back(std::string(m) + " " + std::get<std::string>(a)); });
  }
};

int ChapterOfDragRow(int row) {
  // Drag rows are numbered apart from mission rows, so the type must match as well as the index.
  // Gives -1 when no chapter uses the row.
  for (const auto& c : game::LevelIndex::instance()->levels)
    if (c.LevelType == "Drag" && c.Index == row) return c.levelNo;
  return -1;
}

class DragFinish : public DragCity {
 protected:
  void SetUp() override {
    // The base registers the scenes and picks the player's car, which every later load needs.
    DragCity::SetUp();
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("Gold", 0);
    Prefs::SetInt("LevelEnterCount", 1);
  }
  // A career race on drag row `row`, launched, with the finish about to judge it.
  void Launched(int row) {
    DragChapter(row, ChapterOfDragRow(row));
    Load();
    // Waits out the countdown, as the finish ignores entries before the launch.
    w.Advance(10.2);
    ASSERT_TRUE(controller->startCheck);
  }
  // An object entering the finish with the player `lead` metres ahead of the opponent.
  void Enter(float lead) {
    auto* car = Car();
    auto* opp = controller->dragCar.get();
    const engine::Vec3 o = opp->transform().position();
    // Only height and z follow the opponent; the car keeps its own lane. A positive lead puts the
    // player in front and wins, a negative one loses.
    car->transform().SetPosition({car->transform().position().x, o.y, o.z + lead});
    // Called directly, so the positions cannot change between placing the car and judging it.
    finish->OnTriggerEnter(*car->GetComponentInChildren<engine::Collider>());
  }
  FakeAdHub* Hub() {
    auto* o = w->CreateObject("AdsHub");
    o->tag = "AdsManager";
    return o->AddComponent<FakeAdHub>();
  }
};

TEST_F(DragFinish, CareerWinPaysTheLevelAndTheSeasonGoldOnItsLastRow) {
  const auto* seasons = game::SeasonReward::Instance();
  struct Case {
    int row, seasonRow;
  };
  // The paying rows close a block of seven: row 13 gives (13 + 1) / 7 - 1 = 1. Rows 5 and 12, one
  // earlier, pay cash only.
  for (const Case& c : {Case{5, -1}, Case{6, 0}, Case{12, -1}, Case{13, 1}}) {
    SCOPED_TRACE(c.row);
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("Gold", 0);
    Launched(c.row);
    Enter(5);
    EXPECT_TRUE(finish->win);
    EXPECT_EQ(Prefs::GetInt("Currency"), game::Drag_LevelManager::Instance()->drag_levels[static_cast<size_t>(c.row)].Amount);
    EXPECT_EQ(Prefs::GetInt("Gold"), c.seasonRow < 0 ? 0 : seasons->rewards[static_cast<size_t>(c.seasonRow)].drag[0]);
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), ChapterOfDragRow(c.row) + 1);
  }
}

TEST_F(DragFinish, WinBeforeAMissionChapterSwitchesTheCareerBack) {
  // The last mission played before this drag chapter; the win has to move it on to 3.
  GuardedPrefs::SetInt("CareerLevelID", 2);
  Launched(0);  // chapter 3; chapter 4 is a mission
  Enter(3);
  EXPECT_EQ(Prefs::GetString("GameMode"), "Career");
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 3);
  // The drag id stays where it is, because the next chapter is not a drag race.
  EXPECT_EQ(GuardedPrefs::GetInt("DragCareerLevelID"), 0);
  // The stored index counts from 0: the third chapter is 2, and the win makes it 3.
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 3);
}

TEST_F(DragFinish, OneResultForManyEntriesAndNoneBeforeTheLaunch) {
  DragChapter(0, 2);
  Load();
  w.Advance(3);
  // Comes during the countdown. It must leave no trace, or the real entry below would be taken for
  // a repeat.
  finish->OnTriggerEnter(*Car()->GetComponentInChildren<engine::Collider>());
  EXPECT_FALSE(finish->finishRace);
  w.Advance(7.3);
  Enter(-2);  // the opponent is ahead: a loss
  EXPECT_TRUE(finish->lose);
  Enter(4);  // later entries change nothing
  EXPECT_FALSE(finish->win);
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 2);
  EXPECT_EQ(w.Text("DragResultMileText"), "N/A");
  // The cars brake to a stop once the finish has been reached.
  w.Advance(6);
  EXPECT_LT(std::abs(controller->dragCar->speed), 1);
}

TEST_F(DragFinish, TheRewardsAreCaptionedAndTheRacerColumnsHeaded) {
  Launched(5);
  Enter(5);
  // The results panel opens about 2 s after the finish.
  w.Advance(2.1);
  ASSERT_TRUE(w->FindIncludingInactive("DragResultsPanel")->activeSelf());
  EXPECT_TRUE(layout_checks::Captioned(w.world(), "DragRewardText", "DragRewardCaption", "REWARD"));
  EXPECT_TRUE(layout_checks::Captioned(w.world(), "DragX2RewardText", "DragX2RewardCaption", "DOUBLED"));
  const auto amount = game::Drag_LevelManager::Instance()->drag_levels[5].Amount;
  EXPECT_EQ(w.Text("DragRewardText"), engine::fmtn::Grouped(amount));
  EXPECT_EQ(w.Text("DragX2RewardText"), engine::fmtn::Grouped(2 * amount));
  // Each head stands over its column, above the top row.
  using layout_checks::RectOf;
  struct Column {
    const char *head, *cell;
  };
  for (const Column& c : {Column{"DragDriverHead", "DragResultUserNameText"}, Column{"DragCarHead", "DragResultUserCarText"},
                          Column{"DragTorqueHead", "DragResultUserTorqueText"}}) {
    // A cell belongs to a head when its centre lies between the head's left and right edges. Here
    // y grows upwards, so a head's lower edge must not be below the top of the row.
    const ui::Rect head = RectOf(w.world(), c.head), cell = RectOf(w.world(), c.cell);
    EXPECT_TRUE(w->FindIncludingInactive(c.head)->activeInHierarchy()) << c.head;
    EXPECT_GT(cell.center().x, head.x) << c.head;
    EXPECT_LT(cell.center().x, head.xMax()) << c.head;
    EXPECT_GE(head.y, RectOf(w.world(), "DragResultUserPanel").yMax()) << c.head;
    EXPECT_LE(head.yMax(), RectOf(w.world(), "DragWinnerText").y) << c.head;
  }
}

TEST_F(DragFinish, RewardTextsAreGroupedAndTheDoubledRewardAsksTheHubOnce) {
  game::Drag_LevelManager levels = *game::Drag_LevelManager::Instance();
  levels.drag_levels[0].Amount = 12500;
  Launched(0);
  // Exchanged after the launch but before the entry, which is when the amount is read.
  finish->levelManager = &levels;
  Enter(2);
  EXPECT_EQ(w.Text("DragRewardText"), "12,500");
  EXPECT_EQ(w.Text("DragX2RewardText"), "25,000");
  finish->X2RewardsButton();  // no hub: skipped, nothing paid
  EXPECT_EQ(Prefs::GetInt("Currency"), 12500);
  auto* hub = Hub();
  finish->X2RewardsButton();
  ASSERT_EQ(hub->requests.size(), 1u);
  EXPECT_EQ(hub->requests[0], "ShowRewardedAdsV2 X2Drag");
  // The hub pays by the "ShowAd" message to the scene's wired drag finish.
  auto* ads = w->FindObjectOfType<game::AdsVariables>(true);
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->dragMode.get(), finish);
  // The message pays the second 12,500, and the direct call after it must add nothing: 25,000 in
  // all.
  engine::SendMessage(finish->gameObject(), "ShowAd");
  finish->ShowAd();
  EXPECT_EQ(Prefs::GetInt("Currency"), 25000);
  // SetUp stored 1, and the rewarded ad takes one off once.
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 0);
  EXPECT_EQ(w.Text("DragRewardText"), "25,000");
  EXPECT_FALSE(w->FindIncludingInactive("DragX2RewardButton")->activeSelf());
}

TEST_F(DragFinish, InterstitialCadenceOfTheCareerAndTheQuickRace) {
  struct Case {
    bool quick;
    int count;
    float lead;  // > 0 a win
    bool shown;
  };
  // A won chapter followed by a mission has stored "Career" by then: the race's own mode still counts.
  for (const Case& c : {Case{false, 3, -3, true}, Case{false, 3, 3, true}, Case{false, 4, -3, false}, Case{true, 1, -3, false},
                        Case{true, 2, -3, true}}) {
    SCOPED_TRACE(testing::Message() << c.quick << " " << c.count);
    if (c.quick) {
      QuickRace(0, "DragAI_03");
      Prefs::SetInt("QuickRaceEnterCount", c.count);
      Load();
      w.Advance(10.2);
    } else {
      Prefs::SetInt("LevelEnterCount", c.count);
      Launched(0);
    }
    auto* hub = Hub();
    Enter(c.lead);
    // 2.9 s and then 0.2 s straddle the 3 s delay, which holds here for losses as well as wins.
    w.Advance(2.9);
    EXPECT_TRUE(hub->requests.empty());
    w.Advance(0.2);
    const std::string want = std::string("ShowInterstitialAdsV2 ") + (c.quick ? "QuickRaceInterstitial" : "LevelEnterInterstitial");
    EXPECT_EQ(hub->requests, c.shown ? std::vector<std::string>{want} : std::vector<std::string>{});
    if (c.quick) {
      EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), 0);  // a loss repeats the match
    }
  }
}

TEST_F(DragFinish, NextLevelReloadsTheCityAndCountsTheEntry) {
  Launched(0);
  Enter(2);
  // The button can be clicked once the results have opened.
  w.Advance(2.1);
  ASSERT_TRUE(w.Click("DragNextLevelButton"));
  // Counted by the click itself, 1 to 2, before the new scene is in place.
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 2);
  w.Frames(2);
  EXPECT_EQ(w->activeScene().buildIndex, scenes::kCityScene);
}

}  // namespace
