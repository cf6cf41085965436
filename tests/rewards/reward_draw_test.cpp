/*
 * Checks how a drawn number from 1 to 100 becomes a prize, and that the loaded reward tables suit
 * that process. The first tests pass fixed draw values to DrawByPosition() and DrawChest(), which
 * find a row, scale its amount by the season factors and fill a DrawResult owned by the caller.
 * The table tests then load the real tables and check that they cover every draw and keep their
 * rows in the order the picture indexes depend on. Last, malformed JSON must be refused with an
 * error that helps to find the bad entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "rewards/RewardDraw.h"

namespace game {
namespace {

CardSystemReward Cash(int amount, int min, int max) { return {true, false, amount, min, max}; }
CardSystemReward Gold(int amount, int min, int max) { return {false, true, amount, min, max}; }

// Gives all five seasons the same factors, so a test can look at scaling without the season
// mattering.
RewardMultiplier Flat(float cash, float gold) {
  RewardMultiplier m;
  for (int s = 1; s <= 5; ++s) m.seasons.push_back({s, cash, gold});
  return m;
}

TEST(RewardDraw, PositionFormPicksTheLastMatchingRowAndScalesInSinglePrecision) {
  struct Case {
    const char* what;
    std::vector<CardSystemReward> rows;
    float cashM, goldM;
    int p;
    int won;
    bool cash, gold;
    int amount, icon;
  };
  // Both ends of a range are inclusive: 50 belongs to the first row and 51 to the second, and the
  // last row holds the single value 100.
  const std::vector<CardSystemReward> tiled = {Cash(100, 1, 50), Cash(200, 51, 99), Gold(5, 100, 100)};
  // A cash picture index is the row itself, a gold one is the row minus the 8 passed in, so row 2
  // gives 2 - 8 = -6. It is negative only because these tables are shorter than a real one. A row
  // flagged as both applies both factors: 10 x 2 x 3 = 60. The 1.15 case needs single precision,
  // as the same product in double falls just below 115 and would truncate to 114.
  const Case cases[] = {
      {"lowest value", tiled, 1, 1, 1, 0, true, false, 100, 0},
      {"upper edge of a range", tiled, 1, 1, 50, 0, true, false, 100, 0},
      {"lower edge of the next", tiled, 1, 1, 51, 1, true, false, 200, 1},
      {"top value, gold picture is position - 8", tiled, 1, 1, 100, 2, false, true, 5, -6},
      {"overlap: the later row wins", {Cash(100, 1, 60), Gold(7, 40, 100)}, 1, 1, 50, 1, false, true, 7, -7},
      {"range starting at 0 holds 1", {Cash(10, 0, 5)}, 1, 1, 1, 0, true, false, 10, 0},
      {"range past 100 holds 100", {Cash(10, 90, 150)}, 1, 1, 100, 0, true, false, 10, 0},
      {"1.5 x 333 truncates to 499", {Cash(333, 1, 100)}, 1.5f, 1, 42, 0, true, false, 499, 0},
      {"0.5 x 25 truncates to 12", {Cash(25, 1, 100)}, 0.5f, 1, 42, 0, true, false, 12, 0},
      {"1.15 x 100 is exactly 115 in float", {Cash(100, 1, 100)}, 1.15f, 1, 42, 0, true, false, 115, 0},
      {"gold uses the gold factor", {Gold(40, 1, 100)}, 3, 1.25f, 42, 0, false, true, 50, -8},
      {"cash and gold: both factors, cash first", {{true, true, 10, 1, 100}}, 2, 3, 42, 0, true, true, 60, -8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RewardMultiplier m = Flat(c.cashM, c.goldM);
    DrawResult r;
    EXPECT_EQ(DrawByPosition(c.rows, &m, 2, 8, c.p, r), c.won);
    EXPECT_EQ(r.possibility, c.p);
    EXPECT_EQ(r.cash, c.cash);
    EXPECT_EQ(r.gold, c.gold);
    EXPECT_EQ(r.amount, c.amount);
    EXPECT_EQ(r.iconIndex, c.icon);
  }
}

// The result object is also an input: when no row holds the draw, the flags and amount of the
// previous draw stay in it while possibility still changes. Callers have to look at the returned
// -1 to tell a miss from a win.
TEST(RewardDraw, AGapKeepsThePreviousResult) {
  const std::vector<CardSystemReward> rows = {Cash(300, 1, 40), Gold(9, 61, 100)};
  const RewardMultiplier m = Flat(1, 1);
  DrawResult r;
  EXPECT_EQ(DrawByPosition(rows, &m, 1, 8, 50, r), -1);  // first draw in the gap: nothing flagged, 0
  EXPECT_FALSE(r.cash || r.gold);
  EXPECT_EQ(r.amount, 0);
  DrawByPosition(rows, &m, 1, 8, 10, r);
  EXPECT_EQ(DrawByPosition(rows, &m, 1, 8, 55, r), -1);
  EXPECT_TRUE(r.cash);
  EXPECT_EQ(r.amount, 300);
  EXPECT_EQ(r.possibility, 55);
}

TEST(RewardDraw, TheSeasonRowIsClampedToTheTable) {
  RewardMultiplier m;
  m.seasons = {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}};
  const std::vector<SpinTheWheelReward> rows = {{true, false, 100, 1, 100}};
  struct Case {
    int exp, amount;
  };
  // Levels outside the table use its nearest end: 0 is treated as season 1 and pays 100, 9 as
  // season 3 and pays 300.
  for (const Case c : {Case{0, 100}, Case{1, 100}, Case{2, 200}, Case{3, 300}, Case{9, 300}}) {
    SCOPED_TRACE(c.exp);
    DrawResult r;
    DrawByPosition(rows, &m, c.exp, 6, 7, r);
    EXPECT_EQ(r.amount, c.amount);
  }
  // With no season rows, or no table at all, there is nothing to clamp to and the base amount is
  // paid.
  const RewardMultiplier empty;
  DrawResult r;
  DrawByPosition(rows, &empty, 3, 6, 7, r);
  EXPECT_EQ(r.amount, 100);
  DrawByPosition(rows, nullptr, 3, 6, 7, r);
  EXPECT_EQ(r.amount, 100);
}

TEST(RewardDraw, ChestFormScalesByEverySeasonRowOfTheLevelAndNeverKeysAlone) {
  ChestSystemMultipliers m;
  // Level 2 appears twice on purpose. Cash is multiplied by 2 and then by 1.5, so 100 becomes 300;
  // gold by 4 and then by 1, so 10 becomes 40.
  m.seasons = {{2, 2, 4}, {3, 9, 9}, {2, 1.5f, 1}};
  struct Case {
    const char* what;
    ChestSystemReward row;
    int exp, amount;
  };
  // Here a level without a matching row leaves the amount alone, where the position form would
  // clamp to the nearest row. Keys take no factor of their own, but a row that also pays cash has
  // one shared amount, so its keys follow the cash: 10 x 2 x 1.5 = 30.
  const Case cases[] = {
      {"two season rows multiply in turn", {true, false, false, 100, 1, 100}, 2, 300},
      {"gold takes the gold factors", {false, true, false, 10, 1, 100}, 2, 40},
      {"no season row: base amount", {true, false, false, 100, 1, 100}, 5, 100},
      {"Exp absent (0): base amount", {true, false, false, 100, 1, 100}, 0, 100},
      {"keys alone stay at the base", {false, false, true, 5, 1, 100}, 2, 5},
      {"keys with cash take the cash amount", {true, false, true, 10, 1, 100}, 2, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawResult r;
    EXPECT_EQ(DrawChest({c.row}, &m, c.exp, 50, r), 0);
    EXPECT_EQ(r.amount, c.amount);
    EXPECT_EQ(r.key, c.row.key);
  }
  DrawResult r;
  EXPECT_EQ(DrawChest({}, &m, 2, 50, r), -1);
}

TEST(RewardDraw, DrawValuesCoverOneToHundredAndRepeatWithTheSeed) {
  engine::Random::Seed(7);
  std::set<int> seen;
  std::vector<int> first;
  // With 5000 draws each value comes up about 50 times on average, so a value that is never seen
  // points to a wrong range. The fixed seed keeps the outcome the same on each run.
  for (int i = 0; i < 5000; ++i) {
    const int p = DrawPossibility();
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 100);
    seen.insert(p);
    if (i < 20) first.push_back(p);
  }
  EXPECT_EQ(seen.size(), 100u);
  // Seeding again must replay the same sequence; the first 20 draws are compared.
  engine::Random::Seed(7);
  for (int v : first) EXPECT_EQ(DrawPossibility(), v);
}

TEST(RewardDraw, ScalingSaturatesInsteadOfWrapping) {
  // The product, 4000000000, doesn't fit in an int, so the result stops at the largest int and
  // can't turn into a negative prize.
  EXPECT_EQ(ScaleAmount(2000000000, 2.0f), 2147483647);
  EXPECT_EQ(ScaleAmount(7, 1.0f), 7);
  EXPECT_EQ(ScaleAmount(7, 0.0f), 0);
}

// Clears the resource cache before and after each test, so tables are loaded afresh here and none
// are left cached for later tests.
class RewardTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::ClearCache(); }
  void TearDown() override { engine::Resources::ClearCache(); }
  engine::testing::World w;
};

// Every value 1..100 picks a row, and the rows of each currency sit where the pictures expect them.
template <typename Row>
void ExpectLayout(const std::string& name, const std::vector<Row>& rows, int cashRows, int goldRows) {
  SCOPED_TRACE(name);
  for (int p = 1; p <= 100; ++p) {
    bool hit = false;
    // Overlapping ranges are allowed, since the draw settles them by position; only a gap is an
    // error, because it would leave a draw without a prize.
    for (const auto& row : rows) hit = hit || (row.possibilityMin <= p && p <= row.possibilityMax);
    EXPECT_TRUE(hit) << "no row holds " << p;
  }
  ASSERT_GE(static_cast<int>(rows.size()), cashRows + goldRows);
  // Cash rows have to come first and gold rows directly after them, because a gold picture index
  // is found by subtracting the number of cash rows. A row inserted in the wrong block would shift
  // the pictures of the rows behind it.
  for (int i = 0; i < cashRows; ++i) EXPECT_TRUE(rows[i].cash && !rows[i].gold) << "row " << i;
  for (int i = cashRows; i < cashRows + goldRows; ++i) EXPECT_TRUE(rows[i].gold && !rows[i].cash) << "row " << i;
}

TEST_F(RewardTablesTest, ShippedTablesTileTheDrawAndMatchThePictureLayout) {
  const auto* card = CardSystemParts::Instance();
  const auto* wiper = SpinTheWheelParts::Instance();
  ASSERT_TRUE(card && wiper);
  // Everything after the first 8 card rows, or the first 6 wiper rows, must be gold, so these two
  // tables have no room for key rows.
  ExpectLayout("card", card->parts, 8, static_cast<int>(card->parts.size()) - 8);
  ExpectLayout("wiper", wiper->parts, 6, static_cast<int>(wiper->parts.size()) - 6);
  struct Chest {
    const char* name;
    int cash, gold;
  };
  for (const Chest c : {Chest{"ChestSystemParts", 10, 5}, Chest{"SilverChestParts", 5, 4}, Chest{"GoldChestParts", 4, 4},
                        Chest{"TreatChestParts", 0, 8}}) {
    const auto* t = ChestSystemParts::Load(c.name);
    ASSERT_TRUE(t) << c.name;
    ExpectLayout(c.name, t->parts, c.cash, c.gold);
    // Whatever follows the cash and gold blocks must pay keys. Wood has 10 + 5 such rows, so its
    // keys start at row 15.
    for (size_t i = c.cash + c.gold; i < t->parts.size(); ++i) EXPECT_TRUE(t->parts[i].key) << c.name << " row " << i;
  }
  ASSERT_TRUE(RewardMultiplier::Instance());
  EXPECT_EQ(RewardMultiplier::Instance()->seasons.size(), 5u);
  ASSERT_TRUE(ChestSystemMultipliers::Instance());
}

TEST_F(RewardTablesTest, BadRowsAreRefusedNamingFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // In order: a row that pays nothing, a negative amount, a reversed range, a range that starts
  // above the highest draw, and a text where a flag belongs.
  const Case cases[] = {
      {R"({"parts":[{"cash":true,"amount":5,"possibilityMin":1,"possibilityMax":100},{"amount":5,"possibilityMin":1,"possibilityMax":9}]})",
       "parts[1]"},
      {R"({"parts":[{"cash":true,"amount":-5,"possibilityMin":1,"possibilityMax":100}]})", "parts[0].amount"},
      {R"({"parts":[{"cash":true,"amount":5,"possibilityMin":60,"possibilityMax":40}]})", "parts[0].possibilityMin"},
      {R"({"parts":[{"cash":true,"amount":5,"possibilityMin":101,"possibilityMax":140}]})", "parts[0].possibilityMin"},
      {R"({"parts":[{"cash":"yes","amount":5,"possibilityMin":1,"possibilityMax":100}]})", "parts[0].cash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    ChestSystemParts t;
    engine::JsonReader r("SilverChestParts.json");
    // Validation runs only on a table that parsed. Either stage may refuse the input, and both
    // report through the same reader, so the checks below don't depend on which one did.
    if (r.Parse(c.json, t)) Validate(r, t);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("SilverChestParts.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
  }
  // The single season here is written correctly; it is refused all the same, while the loaded
  // table checked above has five.
  RewardMultiplier m;
  engine::JsonReader r("RewardMultiplier.json");
  if (r.Parse(R"({"seasons":[{"season":1,"cashMultiplier":1,"goldMultiplier":1}]})", m)) Validate(r, m);
  EXPECT_NE(r.error().find("seasons"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace game
