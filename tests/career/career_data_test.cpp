/*
 * Checks the career's data and the rule that moves a save from one chapter to the next. The first
 * two tests look at the tables themselves: the shipped chapter path and mission list must agree on
 * their season layout, and a badly numbered path must be refused with a precise message. The rest
 * drive CareerProgress::AdvanceChapter and read its results back from Prefs and GuardedPrefs, the
 * stores it writes to. Its inputs are the stored chapter, the path and a caller's flag that it
 * clears on success, so tests set that flag again before each further call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "career/CareerProgress.h"
#include "career/LevelIndex.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::CareerProgress;
using game::LevelIndex;
using game::LevelManager;

namespace {

// Clears the resource cache first, so the table is looked up afresh and not taken from what an
// earlier test put there. A helper that returns a value cannot use ASSERT, hence the EXPECT.
const LevelIndex& Path() {
  engine::Resources::ClearCache();
  const LevelIndex* p = LevelIndex::instance();
  EXPECT_NE(p, nullptr);
  return *p;
}

// A season is 17 chapters, 10 missions (M) and 7 drags (D), so five seasons give 85 chapters and
// 50 mission rows. Missions have their own table, which is why the two sizes differ.
TEST(CareerDataTest, ShippedTablesHaveTheSeasonShape) {
  engine::testing::World w;
  const auto& path = Path();
  const auto* missions = LevelManager::instance();
  ASSERT_NE(missions, nullptr);
  ASSERT_EQ(path.levels.size(), 85u);
  ASSERT_EQ(missions->levels.size(), 50u);
  const std::string pattern = "MMDMMDMDMMDMDMDMD";
  for (int c = 0; c < 85; ++c)
    EXPECT_EQ(path.levels[static_cast<size_t>(c)].LevelType, pattern[static_cast<size_t>(c % 17)] == 'M' ? "Mission" : "Drag") << c;
  // Seasons count from 1 here: chapter 16 is the last of season 1 and 17 opens season 2.
  EXPECT_EQ(LevelIndex::SeasonOf(16), 1);
  EXPECT_EQ(LevelIndex::SeasonOf(17), 2);
  EXPECT_EQ(LevelIndex::SeasonOf(84), 5);
  for (size_t i = 0; i < missions->levels.size(); ++i) {
    const auto& row = missions->levels[i];
    EXPECT_GT(row.Mission, 0) << i;
    EXPECT_GE(row.SkipRewardedAd, 1);
    EXPECT_LE(row.SkipRewardedAd, 5);
    if (row.LevelType == "HighSpeed") {
      EXPECT_LT(row.Mission, row.Timeleft) << i;  // reachable: fewer seconds than the run has
      EXPECT_GT(row.minimumHighSpeed, 0) << i;
    }
    if (row.LevelType == "Distance") {
      // Mission is in kilometres and Timeleft in seconds: a 90 s run at 120 km/h covers 3 km, so
      // its target must be below 3.
      EXPECT_LT(row.Mission, row.Timeleft * 120.f / 3600.f) << i;  // at 120 km/h
    }
    if (i >= 10) {
      // Ten rows back is the same place in the season before, so row 10 must pay more than row 0.
      EXPECT_GT(row.Amount, missions->levels[i - 10].Amount);  // rewards rise with the season
    }
  }
  for (int row : {9, 19, 29, 39, 49}) EXPECT_TRUE(LevelManager::IsSeasonEndRow(row));
  EXPECT_FALSE(LevelManager::IsSeasonEndRow(10));
}

TEST(CareerDataTest, BrokenIndexIsRejectedNamingTheRow) {
  engine::JsonReader r("LevelIndex.json");
  LevelIndex t;
  // The JSON itself is well formed, so Parse succeeds; the fault is only in the numbering. The
  // second mission has one mission before it and should have Index 1, not 5, which Validate alone
  // can notice.
  ASSERT_TRUE(r.Parse(R"({"levels":[{"LevelType":"Mission","Index":0,"levelNo":0},{"LevelType":"Mission","Index":5,"levelNo":1}]})", t));
  Validate(r, t);
  EXPECT_EQ(r.error(), "LevelIndex.json: field 'levels[1].Index' must count the missions before it");
}

class AdvanceTest : public ::testing::Test {
 protected:
  engine::testing::World w;
};

// The kind of the chapter being entered, not the one just won, picks the id to move. An absent
// mission id counts as 0 and becomes 1, while an absent drag id is not created.
TEST_F(AdvanceTest, NextChapterKindDecidesWhichIdMoves) {
  const auto& path = Path();
  // Chapter 0 (mission) -> 1 (mission): the mission id moves on, the drag id stays absent.
  bool allowed = true;
  EXPECT_TRUE(CareerProgress::AdvanceChapter(path, allowed));
  EXPECT_FALSE(allowed);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 1);  // exactly one chapter although 1 now matches row 1
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 1);
  EXPECT_FALSE(GuardedPrefs::HasKey("DragCareerLevelID"));
  EXPECT_EQ(Prefs::GetString("GameMode"), "Career");
  EXPECT_EQ(GuardedPrefs::GetString("LevelTypeForManager"), "Mission");
  // Chapter 1 -> 2 (the first drag): the absent drag id stays absent, the mission id stays.
  allowed = true;
  CareerProgress::AdvanceChapter(path, allowed);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 2);
  EXPECT_FALSE(GuardedPrefs::HasKey("DragCareerLevelID"));
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 1);
  EXPECT_EQ(Prefs::GetString("GameMode"), "DragCareer");
  EXPECT_EQ(GuardedPrefs::GetString("LevelTypeForManager"), "Drag");
  // The city scene creates the drag id as 0; the next drag chapter moves it to 1.
  GuardedPrefs::SetInt("DragCareerLevelID", 0);
  // Chapter 5 is the second drag, row 1, so entering it from chapter 4 takes the drag id from 0 to
  // 1.
  Prefs::SetInt("ChapterIndex", 4);
  allowed = true;
  CareerProgress::AdvanceChapter(path, allowed);
  EXPECT_EQ(GuardedPrefs::GetInt("DragCareerLevelID"), 1);
}

TEST_F(AdvanceTest, PassingAMissionChapterRecordsItsRowForTheSeasonFlags) {
  const auto& path = Path();
  // Walk the whole career; after each chapter "CareerLevelNum" is the last mission row passed.
  int lastRow = -1;
  for (int chapter = 0; chapter < LevelIndex::kChapters; ++chapter) {
    const auto& row = path.levels[static_cast<size_t>(chapter)];
    if (row.LevelType == "Mission") lastRow = row.Index;
    bool allowed = true;
    ASSERT_TRUE(CareerProgress::AdvanceChapter(path, allowed)) << chapter;
    if (lastRow < 0) EXPECT_FALSE(Prefs::HasKey("CareerLevelNum")) << chapter;
    else EXPECT_EQ(Prefs::GetInt("CareerLevelNum", -1), lastRow) << chapter;
  }
  // Chapter 83 is the last mission, row 49; chapter 84 is a drag and leaves the number as it was.
  EXPECT_EQ(Prefs::GetInt("CareerLevelNum"), 49);  // the last season-end row
  // A stored row is never lowered (a save edited back to an early chapter).
  Prefs::SetInt("ChapterIndex", 0);
  bool allowed = true;
  CareerProgress::AdvanceChapter(path, allowed);
  EXPECT_EQ(Prefs::GetInt("CareerLevelNum"), 49);
}

TEST_F(AdvanceTest, ClearedFlagOrLastChapterNeverReadsPastTheList) {
  const auto& path = Path();
  bool allowed = false;
  EXPECT_FALSE(CareerProgress::AdvanceChapter(path, allowed));
  EXPECT_FALSE(Prefs::HasKey("ChapterIndex"));
  // 84 is the last valid index. Winning it stores 85, the list's size, with no next row to look
  // up.
  Prefs::SetInt("ChapterIndex", 84);
  allowed = true;
  EXPECT_TRUE(CareerProgress::AdvanceChapter(path, allowed));
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 85);
  allowed = true;
  EXPECT_FALSE(CareerProgress::AdvanceChapter(path, allowed));  // complete: nothing matches
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 85);
}

// Negative values are raised to 0 before the step, so -1 leads to chapter 1; adding one to the raw
// value would give 0 and repeat the first chapter.
TEST_F(AdvanceTest, StoredChapterBelowZeroCountsAsTheFirst) {
  const auto& path = Path();
  for (const int stored : {-1, -40, INT_MIN}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt("ChapterIndex", stored);
    EXPECT_EQ(CareerProgress::StoredChapter(), 0);
    bool allowed = true;
    EXPECT_TRUE(CareerProgress::AdvanceChapter(path, allowed));  // chapter 0 won: on to chapter 1
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 1);
  }
}

// One more than INT_MAX is undefined behaviour for a signed int, so each id has to stay at the
// limit while the chapter still advances. Both kinds are tried, since each has its own key.
TEST_F(AdvanceTest, LevelIdsStopAtTheLargestInt) {
  const auto& path = Path();
  GuardedPrefs::SetInt("CareerLevelID", INT_MAX);
  bool allowed = true;
  ASSERT_TRUE(CareerProgress::AdvanceChapter(path, allowed));  // chapter 0 -> 1, a mission
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), INT_MAX);
  GuardedPrefs::SetInt("DragCareerLevelID", INT_MAX);
  Prefs::SetInt("ChapterIndex", 1);
  allowed = true;
  ASSERT_TRUE(CareerProgress::AdvanceChapter(path, allowed));  // chapter 1 -> 2, a drag
  EXPECT_EQ(GuardedPrefs::GetInt("DragCareerLevelID"), INT_MAX);
}

}  // namespace
