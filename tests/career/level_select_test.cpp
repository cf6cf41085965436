/*
 * Drives the menu's career page through the real menu scene, with small made-up tables in place of
 * the shipped ones. Each test stores a chapter number, loads the scene, opens the page by its
 * button and then reads back which objects are active, what the texts say and which keys were
 * stored. The tables go into the resource cache before the scene loads, and the stored chapter
 * must also be set first, because the page is built from both. Chapters, rows and seasons count
 * from 0 in the tables and the code, but from 1 in object names and labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/LevelIndex.h"
#include "career/LevelMan.h"
#include "drag/DragTables.h"
#include "frontend/ScaleButton.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "scenes/build.h"
#include "scenes/layout_checks.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::LevelIndex;
using game::LevelMan;
using game::LevelManager;

namespace {

// The shipped season shape: 10 missions and 7 drag races per season, each kind counted on its own.
LevelIndex MakePath() {
  // Each kind has its own running row number while the last field is the chapter itself, so
  // chapter 5, the second drag, gets row 1 and chapter 16 gets drag row 6.
  const std::string pattern = "MMDMMDMDMMDMDMDMD";
  LevelIndex t;
  int missions = 0, drags = 0;
  for (int c = 0; c < LevelIndex::kChapters; ++c) {
    bool mission = pattern[static_cast<size_t>(c % 17)] == 'M';
    t.levels.push_back({"", "", mission ? "Mission" : "Drag", mission ? missions++ : drags++, c});
  }
  return t;
}

// Rows 0..3 are one of each objective kind; the rest are plain score missions.
// Chapters: mission row 0 = chapter 0, row 1 = 1, drag row 0 = 2, row 2 = 3, row 3 = 4, drag row 1 = 5.
LevelManager MakeMissions() {
  LevelManager t;
  // Fills all 50 rows first so that every mission row in the path has an entry; the four special
  // rows below then replace the first ones. The amounts and targets chosen there are the numbers
  // the panel test expects to see formatted.
  for (int i = 0; i < 50; ++i) t.levels.push_back({i + 1, 0, "", "", "", 100 * i, "Score", 60, 1000, 1});
  t.levels[0] = {1, 0, "", "", "", 1500, "Distance", 90, 1.5f, 1};
  t.levels[1] = {2, 0, "", "", "", 2500, "Score", 100, 20000, 1};
  t.levels[2] = {3, 0, "", "", "", 999, "Overtake", 60, 12, 1};
  t.levels[3] = {4, 150, "", "", "", 1234567, "HighSpeed", 120, 30, 1};
  return t;
}

// Drag row i: racer "Racer<i>", reward 1000 + 100 i. Season s gold: 1200 s for its last mission, 2500 s for its
// last drag race.
void PutDragTables() {
  game::DragMode_Cars cars;
  game::Drag_LevelManager levels;
  for (int i = 0; i < game::DragMode_Cars::kRows; ++i) {
    cars.cars.push_back({"M", "Road1_400", "", "", 400, "Racer" + std::to_string(i)});
    levels.drag_levels.push_back({i + 1, "", "", "", 1000 + 100 * i, 1});
  }
  // The first value of each pair is the mission gold and the second the drag gold, so season 2
  // holds 2400 and 5000. The two differ in every season, which shows up a lookup that takes the
  // wrong kind.
  game::SeasonReward gold;
  for (int s = 1; s <= game::SeasonReward::kSeasons; ++s) gold.rewards.push_back({{1200 * s}, {2500 * s}});
  engine::Resources::Put("DragMode_Cars", cars);
  engine::Resources::Put("Drag_LevelManager", levels);
  engine::Resources::Put("SeasonReward", gold);
}

// Holds the world and the made-up tables for each test. The tables live in the shared resource
// cache, so they are put in before any scene loads and cleared again afterwards, or later tests
// would find them in place of the shipped data.
class LevelSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::ClearCache();
    engine::Resources::Put("LevelIndex", MakePath());
    engine::Resources::Put("LevelManager", MakeMissions());
    PutDragTables();
    scenes::RegisterBuild(w.world());
  }
  void TearDown() override { engine::Resources::ClearCache(); }

  // Loads the menu with "ChapterIndex" = chapter and opens the career page.
  void Open(int chapter) {
    // Must come before the load, as the page takes the current chapter from this key. The single
    // frames after the load and after the click let the scene's objects do their start-up work
    // before anything is checked.
    Prefs::SetInt("ChapterIndex", chapter);
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(1);
    ASSERT_TRUE(w.Click("CareerButton"));
    w.Frames(1);
  }
  // Reads the object's own active flag, and finds inactive objects too. That lets a test check
  // chapters on season pages that are not open. A missing object fails the test instead of passing
  // as hidden.
  bool Shown(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeSelf();
  }
  bool Interactable(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << name;
    return b && b->interactable;
  }
  // An object without a ScaleButton simply counts as not pulsing, so unlike the two helpers above
  // this one reports no failure for it.
  bool Pulsing(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    auto* s = o ? o->GetComponent<game::ScaleButton>() : nullptr;
    return s && s->enabled();
  }
  engine::testing::World w;
};

TEST_F(LevelSelectTest, ButtonsAreWonCurrentOrLockedAndThePageIsTheCurrentSeason) {
  struct Case {
    int chapter;
    int page;
  };
  // The page is the chapter divided by 17, so 16 stays on page 0, 17 moves to page 1 and 40 lands
  // on page 2. From 85 on, the career is complete: the last page stays open, all chapters are won
  // and none is current.
  const Case cases[] = {{0, 0}, {16, 0}, {17, 1}, {40, 2}, {84, 4}, {85, 4}, {90, 4}};
  const LevelIndex path = MakePath();
  for (const Case& c : cases) {
    SCOPED_TRACE("ChapterIndex " + std::to_string(c.chapter));
    Open(c.chapter);
    for (int k = 0; k < LevelIndex::kChapters; ++k) {
      SCOPED_TRACE("chapter " + std::to_string(k));
      const std::string id = "Level" + std::to_string(k + 1);
      const bool current = k == c.chapter, won = k < c.chapter;
      EXPECT_EQ(Shown(id + "Circle"), current);
      EXPECT_EQ(Shown(id + "LockedImage"), !current && !won);
      EXPECT_EQ(Shown(id + "CheckedImage"), won);
      // Won chapters cannot be tapped again, so the current chapter is the one button that reacts,
      // and the one that pulses.
      EXPECT_EQ(Interactable(id), current);
      EXPECT_EQ(Pulsing(id), current);
      if (path.levels[static_cast<size_t>(k)].LevelType == "Drag") {
        EXPECT_TRUE(Shown(id + "RaceImage"));
      }
    }
    for (int p = 0; p < LevelMan::kSeasons; ++p) EXPECT_EQ(Shown("SeasonPage" + std::to_string(p + 1)), p == c.page) << p;
    EXPECT_EQ(Shown("SeasonLeftButton"), c.page != 0);
    EXPECT_EQ(Shown("SeasonRightButton"), c.page != 4);
    EXPECT_EQ(Prefs::GetString("GameMode"), "MainMenu");  // the set-up never leaves a career mode stored
  }
}

TEST_F(LevelSelectTest, ThePulsingCurrentCardStaysClearOfItsNeighboursAndThePage) {
  using layout_checks::Overlap;
  using layout_checks::RectOf;
  // Corners, edges and the middle of the grid, on the first and a later page.
  for (int chapter : {0, 5, 7, 12, 16, 17, 40}) {
    SCOPED_TRACE("ChapterIndex " + std::to_string(chapter));
    Open(chapter);
    const std::string id = "Level" + std::to_string(chapter + 1);
    auto* card = w->FindIncludingInactive(id);
    ASSERT_NE(card, nullptr);
    // Measured before the pulse has had time to grow, as the baseline for the centre checks below.
    const ui::Rect rest = RectOf(w.world(), id);
    w.Advance(1.0);  // one leg of the pulse: at its largest
    EXPECT_NEAR(card->transform().localScale().x, 1.2f, 0.02f);
    const ui::Rect big = RectOf(w.world(), id);
    EXPECT_NEAR(big.center().x, rest.center().x, 0.5f);  // it grows about its middle
    EXPECT_NEAR(big.center().y, rest.center().y, 0.5f);
    const int page = chapter / game::LevelIndex::kChaptersPerSeason;
    // Chapter 40 is on page 2, so its neighbours are chapters 34 to 50. Only the current card
    // pulses, so the others are compared at their resting size.
    for (int k = page * game::LevelIndex::kChaptersPerSeason; k < (page + 1) * game::LevelIndex::kChaptersPerSeason; ++k)
      if (k != chapter) {
        const std::string other = "Level" + std::to_string(k + 1);
        EXPECT_FALSE(Overlap(big, RectOf(w.world(), other))) << other;
      }
    for (const std::string& other : {"SeasonPage" + std::to_string(page + 1) + "Title", std::string("SeasonLeftButton"),
                                    std::string("SeasonRightButton"), std::string("LevelSelectBackButton"),
                                    std::string("ChapterInfoPanel"), std::string("CareerStartButton")})
      EXPECT_FALSE(Overlap(big, RectOf(w.world(), other))) << other;
  }
}

TEST_F(LevelSelectTest, ArrowsWalkThePagesAndHideAtTheEnds) {
  Open(0);
  // Object names count from 1: after the first click page index 1 is open, so SeasonPage2 is shown
  // and SeasonPage1 hidden. Four clicks reach the last page.
  for (int page = 1; page < LevelMan::kSeasons; ++page) {
    ASSERT_TRUE(w.Click("SeasonRightButton")) << page;
    w.Frames(1);
    EXPECT_TRUE(Shown("SeasonPage" + std::to_string(page + 1)));
    EXPECT_FALSE(Shown("SeasonPage" + std::to_string(page)));
  }
  EXPECT_FALSE(Shown("SeasonRightButton"));
  EXPECT_EQ(LevelMan::Instance()->seasonNo, 4);
  // No frames run between these clicks or before the checks, so the page and its arrows have to
  // change within the click itself.
  for (int page = 3; page >= 0; --page) ASSERT_TRUE(w.Click("SeasonLeftButton")) << page;
  EXPECT_TRUE(Shown("SeasonPage1"));
  EXPECT_FALSE(Shown("SeasonLeftButton"));
  EXPECT_TRUE(Shown("SeasonRightButton"));
  EXPECT_EQ(LevelMan::Instance()->seasonNo, 0);
}

TEST_F(LevelSelectTest, PanelAndButtonShowTheCurrentChaptersObjective) {
  struct Case {
    int chapter;
    const char* title;      // the chapter button's title
    const char* image;      // the chapter button's objective image, "" for none
    const char* levelText, *reward, *mission, *time;
    const char* block;      // objective block shown in the panel: "Distance", "Score", "Overtake", "Race" or ""
    bool scoreIcon;         // the high-speed objective shows the score icon alone
    bool missionBlocks;
    int highSpeedCheck;     // -1: not written
  };
  // Expected texts follow from the made-up rows: a distance of 1.5 km reads "1500 M" and an amount
  // of 1500 reads "+1,500". Drag chapters show the racer's name as title and have no mission or
  // time text; chapter 5 is drag row 1, so its reward is 1000 + 100.
  const Case cases[] = {
      {0, "DISTANCE", "DistanceImage", "LEVEL 1", "+1,500", "1500 M", "90 S", "Distance", false, true, 0},
      {1, "SCORE", "ScoreImage", "LEVEL 2", "+2,500", "20000 SCORE", "100 S", "Score", true, true, 0},
      {3, "OVERTAKE", "OvertakeImage", "LEVEL 4", "+999", "12 ", "60 S", "Overtake", false, true, 0},
      {4, "HIGH SPEED", "HighSpeedImage", "LEVEL 5", "+1,234,567", "30 S HIGH SPEED", "120 S", "", true, true, 1},
      {2, "Racer0", "", "LEVEL 3", "+1,000", "", "", "Race", false, false, -1},
      {5, "Racer1", "", "LEVEL 6", "+1,100", "", "", "Race", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    // Wipes the keys of the case before. Without it the drag cases, which must not write
    // "HighSpeedCheck", would find the value left by the mission cases.
    Prefs::DeleteAll();
    Open(c.chapter);
    const std::string id = "Level" + std::to_string(c.chapter + 1);
    EXPECT_EQ(w.Text(id + "Title"), c.title);
    for (const char* img : {"DistanceImage", "ScoreImage", "OvertakeImage", "HighSpeedImage"})
      EXPECT_EQ(Shown(id + img), std::string(img) == c.image) << img;
    EXPECT_EQ(w.Text("LevelText"), c.levelText);
    EXPECT_EQ(w.Text("RewardText"), c.reward);
    EXPECT_EQ(w.Text("MissionText"), c.mission);
    EXPECT_EQ(w.Text("TimeText"), c.time);
    for (const std::string kind : {"Distance", "Score", "Overtake", "Race"}) {
      const bool on = kind == c.block;
      EXPECT_EQ(Shown(kind + "Text"), on) << kind;
      EXPECT_EQ(Shown(kind + "DescriptionText"), on) << kind;
      // A high-speed mission has no text block of its own and borrows the score icon, so that icon
      // can be on while the score texts are off.
      EXPECT_EQ(Shown(kind + "Icon"), on || (kind == "Score" && c.scoreIcon)) << kind;
    }
    EXPECT_EQ(Shown("MissionTitleText"), c.missionBlocks);
    EXPECT_EQ(Shown("MissionButton"), c.missionBlocks);
    EXPECT_EQ(Shown("TimeButton"), c.missionBlocks);
    EXPECT_FALSE(Shown("GoldButton"));
    EXPECT_FALSE(Shown("CareerCompleteText"));
    if (c.highSpeedCheck >= 0) {
      EXPECT_EQ(Prefs::GetInt("HighSpeedCheck", -1), c.highSpeedCheck);
      EXPECT_EQ(Prefs::GetInt("MinimumHighSpeed", -1), 0);
    } else {
      EXPECT_FALSE(Prefs::HasKey("HighSpeedCheck"));
    }
  }
}

// Gold is previewed just on a kind's last row of a season: every tenth mission row (9, 19) and
// every seventh drag row (6, 13, 34). Drag row 13 ends season 2 and shows 2 x 2500; mission row 19
// shows 2 x 1200. The rows just before them must show nothing.
TEST_F(LevelSelectTest, SeasonEndRowsPreviewTheSeasonGoldOfTheirKind) {
  struct Case {
    int chapter;
    const char* gold;  // nullptr: the block is hidden
  };
  const Case cases[] = {
      {16, "+2,500"},   // drag row 6, season 1
      {14, nullptr},    // drag row 5
      {15, "+1,200"},   // mission row 9, season 1
      {13, nullptr},    // mission row 8
      {33, "+5,000"},   // drag row 13, season 2
      {32, "+2,400"},   // mission row 19, season 2
      {84, "+12,500"},  // drag row 34, season 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    Prefs::DeleteAll();
    Open(c.chapter);
    EXPECT_EQ(Shown("GoldButton"), c.gold != nullptr);
    if (c.gold) {
      EXPECT_EQ(w.Text("GoldText"), c.gold);
    }
  }
}

TEST_F(LevelSelectTest, CurrentChapterAndStartButtonStoreTheKeysOfItsKind) {
  struct Case {
    int chapter;
    const char* kind;      // "LevelTypeForManager"
    const char* mode;      // "GameMode" after the start
    const char* selected;  // the selected-row key
    const char* id;        // the level id the city scene plays
    const char* otherId;   // the other kind's level id, left alone
    int row;
  };
  const Case cases[] = {
      {3, "Mission", "Career", "SelectedCareerLevel", "CareerLevelID", "DragCareerLevelID", 2},
      {2, "Drag", "DragCareer", "SelectedDragCareerLevel", "DragCareerLevelID", "CareerLevelID", 0},
      {5, "Drag", "DragCareer", "SelectedDragCareerLevel", "DragCareerLevelID", "CareerLevelID", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    Prefs::DeleteAll();
    // A marker for the other kind's id: no row in these cases is 33, so finding it unchanged at
    // the end proves that neither the set-up, the tap nor the start wrote to the wrong key. It has
    // to be stored after the wipe and before the page opens.
    GuardedPrefs::SetInt(c.otherId, 33);
    Open(c.chapter);
    EXPECT_EQ(GuardedPrefs::GetString("LevelTypeForManager"), c.kind);
    EXPECT_EQ(GuardedPrefs::GetInt(c.selected, -1), c.row);
    EXPECT_EQ(GuardedPrefs::GetInt(c.id, -1), c.row);  // the current chapter's own tap during the set-up
    EXPECT_EQ(Prefs::GetString("GameMode"), "MainMenu");

    // The chapter's tap stores its level id and mode again.
    GuardedPrefs::SetInt(c.id, 40);
    // The value 40 stored just before is wrong on purpose, so that the right row afterwards can
    // only come from this tap and not from the set-up.
    ASSERT_TRUE(w.Click("Level" + std::to_string(c.chapter + 1)));
    EXPECT_EQ(GuardedPrefs::GetInt(c.id, -1), c.row);
    EXPECT_EQ(Prefs::GetString("GameMode"), c.mode);
    // Names count from 1, so this is the chapter after the current one.
    EXPECT_FALSE(w.Click("Level" + std::to_string(c.chapter + 2)));  // a locked chapter cannot be chosen

    // A stale level id and a time-left choice made earlier in this visit give way to the start.
    GuardedPrefs::SetInt(c.id, 40);
    Prefs::SetString("GameMode", "FreeDrive");
    Prefs::SetInt("IsTimeleftMode", 1);
    ASSERT_NE(LevelMan::Instance(), nullptr);
    // Called directly for its return value. It has to put back the mode, the level id and the
    // time-left flag, all three spoiled above, from the current chapter alone.
    EXPECT_TRUE(LevelMan::Instance()->StartButton());
    EXPECT_EQ(Prefs::GetString("GameMode"), c.mode);
    EXPECT_EQ(GuardedPrefs::GetInt(c.id, -1), c.row);
    EXPECT_EQ(GuardedPrefs::GetInt(c.otherId, -1), 33);
    EXPECT_EQ(Prefs::GetInt("IsTimeleftMode", -1), 0);
  }
}

TEST_F(LevelSelectTest, CompleteCareerSaysSoAndTheStartButtonDoesNothing) {
  // Stores keys that look like a playable last mission. If the start button trusted these and not
  // the chapter number, it would start row 49 again, so its refusal has to come from the career
  // being complete.
  GuardedPrefs::SetInt("CareerLevelID", 49);
  GuardedPrefs::SetString("LevelTypeForManager", "Mission");
  GuardedPrefs::SetInt("SelectedCareerLevel", 49);
  Prefs::SetInt("IsTimeleftMode", 0);
  Open(LevelIndex::kChapters);
  EXPECT_EQ(w.Text("LevelText"), "CAREER COMPLETE");
  EXPECT_TRUE(Shown("CareerCompleteText"));
  for (const char* hidden : {"MissionButton", "TimeButton", "GoldButton", "RaceText", "DistanceText", "ScoreIcon"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_FALSE(Interactable("CareerStartButton"));
  // The disabled button refuses the click, and the direct call below shows that StartButton
  // refuses by itself as well.
  EXPECT_FALSE(w.Click("CareerStartButton"));
  EXPECT_FALSE(LevelMan::Instance()->StartButton());
  // Gives a scene change started by mistake time to happen before the scene, loading screen and
  // keys are checked.
  w.Frames(5);
  EXPECT_EQ(w->activeScene().buildIndex, scenes::kMenuScene);
  EXPECT_FALSE(Shown("LoadingScreen"));
  EXPECT_EQ(Prefs::GetString("GameMode"), "MainMenu");
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 49);
  EXPECT_FALSE(Prefs::HasKey("LevelEnterCount"));
}

}  // namespace
