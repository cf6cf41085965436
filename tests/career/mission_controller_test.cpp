/*
 * Loads the real city scene in a test world and checks how LevelManager_City arms a mission,
 * judges it and pays for it, and where it puts the cars of a drag or quick race. Each test writes
 * the stored keys first, because mode and row are taken from them on load, then loads the scene
 * and advances past the delayed set-up. After that it sets the player's counters by hand and
 * either calls CheckLevelComplete or lets the run end by itself. The outcome is read from the
 * prefs, the result objects and a fake ad hub. Prefs outlive a scene load, so loops reset the keys
 * they measure.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "career/LevelIndex.h"
#include "career/LevelManager_City.h"
#include "drag/DragTables.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_API.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "scenes/build.h"
#include "scenes/layout_checks.h"
#include "scenes/mission_setup.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::KX_PlayerHandler;
using game::LevelManager_City;
using Kind = game::LevelManager_City::Kind;

namespace {

// Stands in for the ad hub: records every request with the game time it came at.
class FakeAdHub : public engine::Component {
 public:
  // The time is kept so a test can check how long after the judgement an ad was asked for, not
  // only that it was.
  struct Request {
    std::string message, placement;
    double at;
  };
  std::vector<Request> requests;
  int Count(const std::string& message) const {
    int n = 0;
    for (const auto& r : requests) n += r.message == message;
    return n;
  }

 protected:
  void Awake() override {
    // The name is captured by value, so each of the two handlers records its own message.
    for (const char* m : {"ShowInterstitialAdsV2", "ShowRewardedAdsV2"})
      OnMessage(m, [this, m](const engine::MessageArg& a) {
        // A message without a string argument is recorded with an empty placement, since std::get
        // would throw on it.
        requests.push_back({m, std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "", time().time});
      });
  }
};

// Chapter whose mission row is `row` in the shipped chapter list.
int ChapterOfMissionRow(int row) {
  // Mission and drag chapters share one list and each type has its own Index, so type and index
  // must both match. The levelNo returned is also used as a position in that list; -1 means no
  // chapter plays this row.
  const auto* path = game::LevelIndex::instance();
  for (const auto& c : path->levels)
    if (c.LevelType == "Mission" && c.Index == row) return c.levelNo;
  return -1;
}

// GoogleTest builds a fresh fixture for each test, so every test has its own world. Within one
// test the same world is loaded again and again, and pointers from an earlier load must be fetched
// anew.
class MissionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenes have to be registered before the first LoadSceneNow.
    scenes::RegisterBuild(w.world());
    w->AddScene(scenes::kCityScene, "City", scenes::BuildCity);
    Prefs::SetString("GameMode", "Career");
    Prefs::SetInt("SelectedModeIndex", 2);
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("Gold", 0);
    Prefs::SetInt("LevelEnterCount", 1);
  }
  // Loads the city on mission row `row` (its chapter current) and runs past the 0.1 s set-up.
  LevelManager_City* LoadMission(int row, const game::LevelManager* table = nullptr) {
    // Written again on each call: a win followed by a drag chapter stores "DragCareer", and the
    // next pass of a loop would otherwise start a drag race.
    Prefs::SetString("GameMode", "Career");
    Prefs::SetInt("ChapterIndex", ChapterOfMissionRow(row));
    GuardedPrefs::SetInt("CareerLevelID", row);
    return Load(table);
  }
  // A custom table goes in between the load and the Advance, because the set-up that reads it runs
  // 0.1 s into the scene; 0.15 s is just past that. The controller is handed a pointer, so the
  // table must live as long as the steps that use it.
  LevelManager_City* Load(const game::LevelManager* table = nullptr) {
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; callers
    // assert on the returned pointer.
    EXPECT_TRUE(w->LoadSceneNow(scenes::kCityScene));
    auto* c = w->FindObjectOfType<LevelManager_City>();
    EXPECT_NE(c, nullptr);
    if (c && table) c->levels = table;
    w.Advance(0.15);
    return c;
  }
  // Null when the scene has no gameplay handler or the handler has no player.
  KX_PlayerHandler* Player() {
    auto* core = game::KX_GamePlayHandler::Instance();
    return core ? core->player.get() : nullptr;
  }
  // Tests call this after the load, so the hub stands in the scene that is about to be judged.
  FakeAdHub* AddHub() {
    auto* o = w->CreateObject("AdsHub");
    o->tag = "AdsManager";
    return o->AddComponent<FakeAdHub>();
  }
  // Reads the shipped table, even when a test has given the controller a copy. The row must lie
  // inside the table.
  const game::LevelManager::Levels& Row(int row) { return game::LevelManager::instance()->levels[static_cast<size_t>(row)]; }
  // Sets the counter of `kind` on the player.
  static void SetCounter(KX_PlayerHandler& p, Kind kind, float v) {
    // Near misses are whole numbers, so a fraction is cut off here: 19.8 would be stored as 19.
    switch (kind) {
      case Kind::Distance: p.distance = v; break;
      case Kind::HighSpeed: p.highSpeedTotal = v; break;
      case Kind::Score: p.score = v; break;
      case Kind::Overtake: p.nearMisses = static_cast<int>(v); break;
      case Kind::None: break;
    }
  }
  static void ClearCounters(KX_PlayerHandler& p) {
    // Drops whatever the car has gathered since the load, so only values set by the test can meet
    // an objective.
    p.distance = p.highSpeedTotal = p.score = 0;
    p.nearMisses = 0;
  }
  // Own switch of a result object (its panel shows later, 1 s after the run).
  bool Self(const std::string& name) {
    // Looks at the object's own switch and ignores its parents, so a result can be checked while
    // the panel around it is still hidden. A name that is not in the scene reads as off.
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeSelf();
  }
  engine::testing::World w;
};

struct KindCase {
  int row;     // shipped mission row of this kind
  Kind kind;
  Kind other;  // a counter that must not count for it
};
// Over the four rows each counter serves once as the right one and once as the wrong one.
const KindCase kKinds[] = {{0, Kind::Distance, Kind::Score},
                           {1, Kind::Overtake, Kind::Distance},
                           {2, Kind::Score, Kind::HighSpeed},
                           {3, Kind::HighSpeed, Kind::Overtake}};

// Checks the periodic test from both sides: just below the target nothing happens, and at the
// target the run is marked as won at its next turn.
TEST_F(MissionControllerTest, EachKindIsMetByItsOwnCounterWithinOneTestInterval) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.row);
    auto* c = LoadMission(k.row);
    ASSERT_NE(c, nullptr);
    auto* p = Player();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(c->kind(), k.kind);
    // 0.15 s after the load the clock still shows the row's full time, so it is not running yet.
    EXPECT_FLOAT_EQ(p->timeLeft, static_cast<float>(Row(k.row).Timeleft));
    EXPECT_TRUE(c->checking());
    ClearCounters(*p);
    SetCounter(*p, k.other, 100000);  // another kind's counter never meets it
    const float target = Row(k.row).Mission;
    // Near misses go one below the target because they are counted whole; the other counters go to
    // 99 percent of it.
    SetCounter(*p, k.kind, k.kind == Kind::Overtake ? target - 1 : target * 0.99f);
    w.Advance(0.5);
    EXPECT_TRUE(c->checking());
    EXPECT_FALSE(c->levelCheck());
    SetCounter(*p, k.kind, target);  // reaching the target exactly is enough
    w.Advance(0.21);
    EXPECT_FALSE(c->checking());
    EXPECT_TRUE(c->levelCheck());
    // -1 is the mark the run counters react to: once the countdown is over they end the run on
    // seeing it.
    EXPECT_FLOAT_EQ(p->timeLeft, -1);
  }
}

TEST_F(MissionControllerTest, HighSpeedCountsAboveTheRowsOwnThreshold) {
  // The menu stores 0 as the threshold; the row's own value (or the race settings' one) must win.
  const int settings = game::KX_QuellmarkProperties::Instance()._minimumSpeedForHighSpeed;
  struct Case {
    int rowValue, expected;
  };
  // A positive row value is taken as it is, while zero and a negative one both fall back to the
  // race settings.
  for (const Case& k : {Case{120, 120}, Case{0, settings}, Case{-5, settings}}) {
    SCOPED_TRACE(k.rowValue);
    // Both keys are zeroed on each pass, so neither the threshold nor the switched-on check below
    // can come from the prefs.
    Prefs::SetInt("MinimumHighSpeed", 0);
    Prefs::SetInt("HighSpeedCheck", 0);
    // A copy is edited, so the shared table keeps its shipped row for the other passes and tests.
    game::LevelManager table = *game::LevelManager::instance();
    table.levels[3].minimumHighSpeed = k.rowValue;
    ASSERT_NE(LoadMission(3, &table), nullptr);
    auto* p = Player();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->checkHighSpeedSeason);
    EXPECT_EQ(p->minimumHighSpeed, k.expected);
  }
}

struct WinCase {
  int row;
  int seasonGoldRow;  // SeasonReward row paid, -1 for none
};
// The paying rows here close a block of ten: row 49 gives (49 + 1) / 10 - 1 = 4. Rows 0 and 18
// show that a row inside a block, even the last but one, pays no gold.
const WinCase kWins[] = {{0, -1}, {9, 0}, {18, -1}, {19, 1}, {49, 4}};

// Follows a win in order: payment, career step, result objects, then the timed button panel and
// the interstitial.
TEST_F(MissionControllerTest, WinPaysSeasonGoldFirstAdvancesAndShowsTheButtonsLater) {
  const auto* seasons = game::SeasonReward::Instance();
  ASSERT_NE(seasons, nullptr);
  for (const WinCase& k : kWins) {
    SCOPED_TRACE(k.row);
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("Gold", 0);
    // With a count of 3 an interstitial is due, which the end of this test relies on.
    Prefs::SetInt("LevelEnterCount", 3);
    // Read before the win, because judging moves the stored ChapterIndex on.
    const int chapter = ChapterOfMissionRow(k.row);
    auto* c = LoadMission(k.row);
    ASSERT_NE(c, nullptr);
    auto* hub = AddHub();
    SetCounter(*Player(), c->kind(), 1e6f);
    // Long enough for the periodic test to come round once and set levelCheck before the run is
    // judged.
    w.Advance(0.21);
    EXPECT_TRUE(c->levelCheck());
    std::vector<std::string> paid;
    // The two events write into one list, so its order is the order of payment. They are removed
    // right after the judgement because they hold a reference to a local of this pass.
    auto gold = game::KX_API::OnPlayerGoldsChanged.Add([&] { paid.push_back("gold"); });
    auto cash = game::KX_API::OnPlayerCoinsChanged.Add([&] { paid.push_back("cash"); });
    c->CheckLevelComplete();
    game::KX_API::OnPlayerGoldsChanged.Remove(gold);
    game::KX_API::OnPlayerCoinsChanged.Remove(cash);

    const int expectedGold = k.seasonGoldRow < 0 ? 0 : seasons->rewards[static_cast<size_t>(k.seasonGoldRow)].mission[0];
    EXPECT_EQ(Prefs::GetInt("Gold"), expectedGold);
    EXPECT_EQ(Prefs::GetInt("Currency"), Row(k.row).Amount);
    const std::vector<std::string> order =
        k.seasonGoldRow < 0 ? std::vector<std::string>{"cash"} : std::vector<std::string>{"gold", "cash"};
    EXPECT_EQ(paid, order);
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), chapter + 1);
    const auto& next = game::LevelIndex::instance()->levels[static_cast<size_t>(chapter + 1)];
    // The mode is picked by the type of the chapter that comes next, so a win in a mission can
    // leave "DragCareer" stored.
    EXPECT_EQ(Prefs::GetString("GameMode"), next.LevelType == "Drag" ? "DragCareer" : "Career");
    // The mission id is checked only when a mission follows; before a drag chapter this test makes
    // no claim about it.
    if (next.LevelType == "Mission") {
      EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), k.row + 1);
    }
    EXPECT_TRUE(Self("WinText"));
    EXPECT_FALSE(Self("LoseText"));
    EXPECT_TRUE(Self("RewardText"));
    EXPECT_EQ(w.Text("RewardText"), std::to_string(Row(k.row).Amount));
    EXPECT_EQ(w.Text("X2RewardText"), std::to_string(2 * Row(k.row).Amount));
    // The title counts from 1 and names the chapter just played, though ChapterIndex has already
    // moved on: chapter 0 reads "LEVEL 1".
    EXPECT_EQ(w.Text("LevelTitleText"), "LEVEL " + std::to_string(chapter + 1));
    auto* panel = w->FindIncludingInactive("ResultButtons");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // Which buttons belong to a win is settled at once; only the panel that holds them waits.
    EXPECT_TRUE(Self("NextLevelButton"));
    EXPECT_TRUE(Self("X2RewardButton"));
    EXPECT_FALSE(Self("ResultsRestartButton"));

    // The steps straddle both delays: at 1.9 s the panel is off, at 2.1 s it is on with no ad yet,
    // and by 3.15 s the single request has come, stamped about 3 s after the judgement.
    const double judged = w->time().time;
    w.Advance(1.9);
    EXPECT_FALSE(panel->activeSelf());
    w.Advance(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(hub->Count("ShowInterstitialAdsV2"), 0);
    w.Advance(1.05);
    ASSERT_EQ(hub->Count("ShowInterstitialAdsV2"), 1);
    EXPECT_EQ(hub->requests.back().placement, "LevelEnterInterstitial");
    EXPECT_NEAR(hub->requests.back().at - judged, 3.0, 0.05);
  }
}

// Lets the run end through the counters, so the results open with their normal delays before
// captions and layout are checked.
TEST_F(MissionControllerTest, EveryFigureOfTheWonResultsIsCaptioned) {
  auto* c = LoadMission(0);
  ASSERT_NE(c, nullptr);
  Player()->distance = 100;
  w.Advance(5);    // the countdown ends, the counters see timeLeft -1 and end the run
  w.Advance(3.5);  // the panel after 1 s, its buttons 2 s later
  ASSERT_TRUE(Self("WinText"));
  struct Case {
    const char *figure, *caption, *text;
  };
  const Case cases[] = {
      {"TotalDistanceText", "DistanceResultRowCaption", "DISTANCE (KM)"},
      {"TotalNearMissText", "NearMissResultRowCaption", "NEAR MISSES"},
      {"TotalOverspeedText", "HighSpeedResultRowCaption", "HIGH SPEED (S)"},
      {"TotalOppositeDirectionText", "OncomingResultRowCaption", "ONCOMING (S)"},
      {"TotalMoneyText", "TotalResultRowCaption", "TOTAL SCORE"},
      {"RewardText", "RewardCaption", "REWARD"},
      {"X2RewardText", "X2RewardCaption", "DOUBLED"},
  };
  for (const Case& k : cases) EXPECT_TRUE(layout_checks::Captioned(w.world(), k.figure, k.caption, k.text));
  // The figures stay the controller's own.
  EXPECT_EQ(w.Text("RewardText"), std::to_string(Row(0).Amount));
  EXPECT_EQ(w.Text("X2RewardText"), std::to_string(2 * Row(0).Amount));
  // The reward line and the doubled offer keep clear of each other and of the buttons.
  using layout_checks::Overlap;
  using layout_checks::RectOf;
  const char* parts[] = {"RewardText",      "RewardCaption", "RewardCashImage", "X2RewardButton",
                         "X2RewardText",    "X2RewardCaption", "ResultButtons",  "TotalResultRow"};
  // Starting j at i + 1 compares each pair once and no part with itself: 8 parts make 28 pairs.
  for (size_t i = 0; i < std::size(parts); ++i)
    for (size_t j = i + 1; j < std::size(parts); ++j)
      EXPECT_FALSE(Overlap(RectOf(w.world(), parts[i]), RectOf(w.world(), parts[j]))) << parts[i] << " over " << parts[j];
}

TEST_F(MissionControllerTest, ObjectiveMetInTheLastIntervalStillAdvancesOnceAndPaysOnce) {
  auto* c = LoadMission(9);  // a season-end row: its gold must not come twice
  ASSERT_NE(c, nullptr);
  const int chapter = Prefs::GetInt("ChapterIndex");
  // No time is advanced between this and the judgement, so CheckLevelComplete has to test the
  // objective itself and cannot lean on levelCheck.
  SetCounter(*Player(), Kind::Overtake, 1000);
  ASSERT_FALSE(c->levelCheck());  // the periodic test has not seen it yet
  c->CheckLevelComplete();
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), chapter + 1);
  const int gold = Prefs::GetInt("Gold"), cash = Prefs::GetInt("Currency");
  // Shows that season gold was paid at all; without it the equal amounts after the second call
  // would prove nothing.
  EXPECT_GT(gold, 0);
  c->CheckLevelComplete();  // a second end of the same run
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), chapter + 1);
  EXPECT_EQ(Prefs::GetInt("Gold"), gold);
  EXPECT_EQ(Prefs::GetInt("Currency"), cash);
}

// Without the key file the level id reads as absent: a win on it must not pay or move the career.
TEST_F(MissionControllerTest, WinWhileTheCareerCannotBeReadPaysNothingAndMovesNothing) {
  auto* c = LoadMission(9);  // a season-end row: its gold is the larger prize
  ASSERT_NE(c, nullptr);
  const int chapter = Prefs::GetInt("ChapterIndex");
  GuardedPrefs::SetKey("");
  // Held only after the load, so the mission was armed from a readable id and just the payout
  // meets the missing one.
  GuardedPrefs::Hold("settings.json is missing");
  SetCounter(*Player(), Kind::Overtake, 1000);
  c->CheckLevelComplete();
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), chapter);
  EXPECT_EQ(Prefs::GetInt("Gold"), 0);
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
  EXPECT_EQ(w.Text("RewardText"), "0");
  c->ShowAd();  // the doubled reward of nothing is nothing
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
  GuardedPrefs::SetKey("test");
  // Once reading works again the id is still 9, so the win did not write a default over it.
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 9);
}

// Nothing here calls CheckLevelComplete. The periodic test sees the distance and sets timeLeft to
// -1, the counters end the run after the countdown, and that end reaches the controller, which
// pays.
TEST_F(MissionControllerTest, TheRunCountersEndAWonRunThroughTheController) {
  auto* c = LoadMission(0);
  ASSERT_NE(c, nullptr);
  Player()->distance = 5;
  w.Advance(5);  // the countdown ends, the counters see timeLeft -1 and end the run
  // The flag is set by a won run too, so it marks the end of the run and not only a collision.
  EXPECT_TRUE(Player()->crashed);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("Currency"), Row(0).Amount);
  EXPECT_TRUE(Self("WinText"));
}

TEST_F(MissionControllerTest, LossPaysNothingAndChecksTheInterstitialAtOnce) {
  struct Case {
    int enterCount;
    bool interstitial;
  };
  // The counts fit an ad on every third entry: 0, 3 and 6 leave no remainder and show one, while 4
  // leaves 1 and shows none.
  for (const Case& k : {Case{0, true}, Case{3, true}, Case{4, false}, Case{6, true}}) {
    SCOPED_TRACE(k.enterCount);
    Prefs::SetInt("LevelEnterCount", k.enterCount);
    Prefs::SetInt("Currency", 0);
    auto* c = LoadMission(0);
    ASSERT_NE(c, nullptr);
    auto* hub = AddHub();
    ClearCounters(*Player());
    c->CheckLevelComplete();
    EXPECT_EQ(Prefs::GetInt("Currency"), 0);
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 0);
    EXPECT_EQ(Prefs::GetString("GameMode"), "Career");
    EXPECT_TRUE(Self("LoseText"));
    EXPECT_FALSE(Self("WinText"));
    // A loss shows its buttons straight away, where a win waits 2 s.
    EXPECT_TRUE(Self("ResultButtons"));
    EXPECT_TRUE(Self("ResultsRestartButton"));
    EXPECT_FALSE(Self("NextLevelButton"));
    EXPECT_FALSE(Self("X2RewardButton"));
    // The reward line stays visible on a loss and reads 0, unlike in time-left mode, where it is
    // hidden.
    EXPECT_TRUE(Self("RewardText"));
    EXPECT_EQ(w.Text("RewardText"), "0");
    EXPECT_EQ(w.Text("X2RewardText"), "0");
    EXPECT_EQ(w.Text("LevelTitleText"), "LEVEL 1");
    // Checked without advancing time: after a loss the request is made inside the judging call,
    // not 3 s later.
    EXPECT_EQ(hub->Count("ShowInterstitialAdsV2"), k.interstitial ? 1 : 0);
  }
}

TEST_F(MissionControllerTest, TimeLeftModeShowsTimeUpEvenWithTheObjectiveMet) {
  // Stored before the load, like the other keys that choose how the run is played.
  Prefs::SetInt("IsTimeleftMode", 1);
  auto* c = LoadMission(0);
  ASSERT_NE(c, nullptr);
  // This distance wins row 0 in the other tests, so only the mode can turn the result into time
  // up.
  Player()->distance = 100;
  c->CheckLevelComplete();
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 0);
  EXPECT_TRUE(Self("TimeIsUpText"));
  EXPECT_FALSE(Self("WinText"));
  EXPECT_FALSE(Self("LoseText"));
  EXPECT_FALSE(Self("RewardText"));
  EXPECT_FALSE(Self("LevelTitle"));
  EXPECT_TRUE(Self("ResultButtons"));
  EXPECT_TRUE(Self("ResultsRestartButton"));
  EXPECT_FALSE(Self("NextLevelButton"));
}

TEST_F(MissionControllerTest, DoubledRewardNeedsAnActiveHubAndPaysOnce) {
  const int amount = Row(0).Amount;
  for (bool withHub : {false, true}) {
    SCOPED_TRACE(withHub);
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("ChapterIndex", 0);
    // A count of 4 brings no interstitial, so the rewarded request is the hub's newest one; it
    // also leaves room to see the count go down.
    Prefs::SetInt("LevelEnterCount", 4);
    auto* c = LoadMission(0);
    ASSERT_NE(c, nullptr);
    FakeAdHub* hub = withHub ? AddHub() : nullptr;
    Player()->distance = 100;
    c->CheckLevelComplete();
    // Past the 2 s the win keeps its buttons hidden, so the click below finds the panel on.
    w.Advance(2.1);
    // The results panel shows its content 1 s after the run's end; here the run was judged directly.
    w->FindIncludingInactive("ResultsContent")->SetActive(true);
    ASSERT_TRUE(w.Click("X2RewardButton"));
    if (!withHub) {
      // No hub: no ad, so no reward arrives; the cash stays at one payment.
      w.Advance(0.5);
      EXPECT_EQ(Prefs::GetInt("Currency"), amount);
      continue;
    }
    ASSERT_EQ(hub->Count("ShowRewardedAdsV2"), 1);
    EXPECT_EQ(hub->requests.back().placement, "X2Career");
    c->ShowAd();  // the hub reports the reward earned
    c->ShowAd();  // a repeated report pays nothing more
    // The level's cash and one equal payment on top; a second report taken as valid would make it
    // three times the amount.
    EXPECT_EQ(Prefs::GetInt("Currency"), 2 * amount);
    EXPECT_EQ(w.Text("RewardText"), std::to_string(2 * amount));
    EXPECT_FALSE(Self("X2RewardButton"));
    // The rewarded ad takes one off the entry count, 4 to 3, and the repeated report does not take
    // another.
    EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 3);
  }
  // A hub that is switched off is no hub.
  Prefs::SetInt("Currency", 0);
  Prefs::SetInt("ChapterIndex", 0);
  auto* c = LoadMission(0);
  auto* hub = AddHub();
  // The hub is complete and tagged, and only its object is off, so being active is what decides
  // here.
  hub->gameObject().SetActive(false);
  c->X2Rewards();
  EXPECT_TRUE(hub->requests.empty());
  c->ShowAd();  // not won: nothing paid
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
}

// A length of 0 marks the placement the test creates itself, whose name is not a known track.
struct TrackCase {
  const char* id;
  float length;
};
const TrackCase kTracks[] = {{"Road1_400", 400}, {"Road2_600", 600}, {"Road2_800", 800}, {"Highway2_1000", 1000},
                             {"Highway1_1500", 1500}, {"OddPlacement", 0}};

TEST_F(MissionControllerTest, DragPlacementPutsOpponentPlayerStartAndFinish) {
  Prefs::SetString("GameMode", "DragCareer");
  for (const TrackCase& t : kTracks) {
    SCOPED_TRACE(t.id);
    // Deleted on each pass, so the controller has to create the id as 0, which selects the row
    // edited below.
    GuardedPrefs::DeleteKey("DragCareerLevelID");
    ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
    auto* c = w->FindObjectOfType<LevelManager_City>();
    ASSERT_NE(c, nullptr);
    // A one-row table on this track; an unknown name stands on its own placement.
    game::DragMode_Cars table = *game::DragMode_Cars::Instance();
    table.cars[0].spawnPoint = t.id;
    // Set before the Advance, because the placement reads the table when the delayed set-up runs.
    c->dragModeCars = &table;
    // The known tracks share this start; the unknown name gets a different one below, so a fixed
    // position could not pass for both.
    engine::Vec3 start{-1.5f, 0.5f, 40};
    if (t.length == 0) {
      start = {2, 0.5f, 123};
      w->CreateObject(t.id)->transform().SetPosition(start);
    }
    w.Advance(0.15);
    EXPECT_TRUE(GuardedPrefs::HasKey("DragCareerLevelID"));
    EXPECT_EQ(GuardedPrefs::GetInt("DragCareerLevelID"), 0);
    auto* opponent = c->opponent();
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->name, table.cars[0].car);
    EXPECT_EQ(opponent->tag, "DragCar");
    EXPECT_NE(opponent->GetComponent<vehicle::VDX_CarController>(), nullptr);
    // The car gets half a metre of slack along the road, while the markers below must match
    // exactly.
    EXPECT_NEAR(opponent->transform().position().z, start.z, 0.5f);
    ASSERT_TRUE(c->spawnLocation);
    EXPECT_EQ(c->spawnLocation->name, t.id);
    const engine::Vec3 player = w->FindIncludingInactive("SpawnLocationPlayer")->transform().position();
    // The player starts 4 to the side of the opponent: x -1.5 becomes 2.5 on a known track.
    EXPECT_FLOAT_EQ(player.x, start.x + 4);
    EXPECT_FLOAT_EQ(player.y, start.y);
    EXPECT_FLOAT_EQ(player.z, start.z);
    const engine::Vec3 finish = w->FindIncludingInactive("DragFinishPoint")->transform().position();
    // The finish lies the track's length further along z, 40 + 400 = 440 for the first track. The
    // unknown name adds 0, so its finish has the same z as its start.
    EXPECT_FLOAT_EQ(finish.z, start.z + t.length);
    EXPECT_FLOAT_EQ(finish.x, 0);
    EXPECT_FALSE(c->checking());  // no mission armed in a drag race
  }
}

TEST_F(MissionControllerTest, QuickRaceTakesTheNamedPoolCarOrTheFirst) {
  Prefs::SetString("GameMode", "QuickRace");
  const auto* race = game::MultiplayerDragRace::Instance();
  ASSERT_NE(race, nullptr);
  // The third car is used below.
  ASSERT_GE(race->cars.size(), 3u);
  struct Case {
    std::string stored, expected;
  };
  // The named car is deliberately not the first, so finding it by name cannot be mistaken for the
  // fallback.
  for (const Case& k : {Case{race->cars[2].name, race->cars[2].name}, Case{"NoSuchCar", race->cars[0].name}}) {
    SCOPED_TRACE(k.stored);
    Prefs::SetString("QuickRaceAICarName", k.stored);
    GuardedPrefs::SetInt("QuickRaceLevel", 1);
    auto* c = Load();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->opponent(), nullptr);
    EXPECT_EQ(c->opponent()->name, k.expected);
    // The track comes from the match at the stored level, independent of how the car was chosen.
    EXPECT_EQ(c->spawnLocation->name, race->matches[1].spawnPoint);
  }
}

TEST_F(MissionControllerTest, EveryTrackRunsOnClearStraightRoadPastItsFinish) {
  Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(2);  // the physics world has the road's colliders
  // Clears the one bit of the traffic layer and leaves all the others set.
  const int solid = ~(1 << scenes::kTrafficLayer);  // traffic moves; the road and its sides do not
  for (const char* id : game::kTrackIds) {
    SCOPED_TRACE(id);
    auto* start = w->Find(id);
    ASSERT_NE(start, nullptr);
    const engine::Vec3 at = start->transform().position();
    EXPECT_FLOAT_EQ(at.x, scenes::kDragStartX);
    const engine::Vec3 fwd = start->transform().forward();
    EXPECT_NEAR(fwd.z, 1, 1e-5f);  // heading +z
    // The run-off is added so the road is also clear where cars brake after the finish.
    const float length = game::TrackLength(id) + scenes::kDragRunOff;
    // One ray runs down the opponent's lane and one down the player's.
    for (float dx : {0.f, game::LevelManager_City::kPlayerOffsetX}) {
      engine::RaycastHit hit;
      const bool blocked = engine::Physics::Raycast(w.world(), {at.x + dx, at.y + 0.3f, at.z}, {0, 0, 1}, hit, length, solid, false);
      EXPECT_FALSE(blocked) << "lane at x " << at.x + dx << " meets '" << hit.name() << "' at z " << hit.point.z;
    }
  }
}

// Records, at a drag pick-up scheduled for 0.11 s, whether the placement had already run.
class PickUpProbe : public engine::Component {
 public:
  LevelManager_City* controller = nullptr;
  // -1 means the pick-up has not fired, so one that never ran fails the test just as an early one
  // does.
  int placedBeforeRoutine = -1, placedBeforeInvoke = -1;

 protected:
  void Start() override {
    // The same 0.11 s wait is made as a coroutine and as an Invoke, because both kinds have to
    // come after the placement.
    StartCoroutine(Later());
    Invoke(0.11, [this] { placedBeforeInvoke = controller->setupDone() && controller->opponent() ? 1 : 0; });
  }

 private:
  engine::Routine Later() {
    co_await engine::WaitSeconds(0.11);
    placedBeforeRoutine = controller->setupDone() && controller->opponent() ? 1 : 0;
  }
};

TEST_F(MissionControllerTest, PlacementRunsBeforeA011PickUpEvenInOneLongFrame) {
  Prefs::SetString("GameMode", "DragCareer");
  GuardedPrefs::SetInt("DragCareerLevelID", 0);
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  auto* c = w->FindObjectOfType<LevelManager_City>();
  ASSERT_NE(c, nullptr);
  auto* probe = w->CreateObject("DragPickUp")->AddComponent<PickUpProbe>();
  // Set before the first Tick, since the callbacks that Start schedules use this pointer.
  probe->controller = c;
  // Short enough that the 0.1 s set-up is not yet due.
  w->Tick(0.001);  // the probe's Start schedules its pick-up
  ASSERT_FALSE(c->setupDone());
  w->Tick(0.3);    // one long frame: both are due at once
  // With 0.1 s and 0.11 s both inside one frame, the result depends on due work being run in order
  // of its time.
  EXPECT_EQ(probe->placedBeforeRoutine, 1);
  EXPECT_EQ(probe->placedBeforeInvoke, 1);
}

TEST_F(MissionControllerTest, MissingLevelIdIsCreatedAsZero) {
  // Only the id is removed; SetUp has already chosen career mode, so a mission is still loaded.
  GuardedPrefs::DeleteKey("CareerLevelID");
  Prefs::SetInt("ChapterIndex", 0);
  auto* c = Load();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(GuardedPrefs::HasKey("CareerLevelID"));
  EXPECT_EQ(c->reward(), Row(0).Amount);
  EXPECT_FLOAT_EQ(c->mission(), Row(0).Mission);
}

TEST_F(MissionControllerTest, AStoredRowOutsideTheTablePlaysRowZeroLikeTheHudAndThePauseMenu) {
  // One id beyond the end of the table and one below zero, as both bounds need their own check.
  for (int stored : {500, -3}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt("ChapterIndex", 0);
    GuardedPrefs::SetInt("CareerLevelID", stored);
    auto* c = Load();
    ASSERT_NE(c, nullptr);
    // The controller arms row 0 ...
    EXPECT_TRUE(c->checking());
    EXPECT_EQ(c->reward(), Row(0).Amount);
    EXPECT_FLOAT_EQ(c->mission(), Row(0).Mission);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FLOAT_EQ(Player()->timeLeft, static_cast<float>(Row(0).Timeleft));
    // ... the HUD shows row 0's clock and the pause menu counts row 0's skip ads.
    w.Frames(1);
    // The HUD prints one decimal, so a whole number of seconds ends in ".0".
    EXPECT_EQ(w.Text("TimeLeftText"), std::to_string(Row(0).Timeleft) + ".0");
    EXPECT_EQ(w.Text("SkipLevelText"), "0/" + std::to_string(Row(0).SkipRewardedAd));
    EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), stored);  // the stored id is left as it was
  }
}

}  // namespace
