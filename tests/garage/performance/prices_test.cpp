/*
 * Checks the pricing arithmetic alone, then the tables and factors that feed it. The first tests
 * call the game::pricing functions with hand-made factors and compare currency and whole amounts.
 * The table tests give a reader its JSON text and a source name, and the first Table() call parses
 * and checks the rows, marking each as priced or logging why not. The factor tests parse first and
 * then validate as a separate step. The last test loads the shipped data, so a bad edit to a price
 * file fails here as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "garage/performance/JSONReader.h"
#include "garage/performance/JSONReader_Drivetrain.h"
#include "garage/performance/StagePrice.h"
#include "garage/performance/TuningManager.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"

using game::TuningFactors;
using game::pricing::Currency;

namespace {

// One pricing input with its expected result. The fields run tier, popularity, stage factor, part
// factor, while StagePrice takes the stage and part factors before tier and popularity, so keep
// the two orders apart when adding a case.
struct StageCase {
  const char* what;
  float tier, popularity, stageFactor, partFactor, cash, gold, tuningMultiplier;
  int scheme, stage;
  Currency currency;
  int price;
};

TEST(GaragePrices, StagePriceFollowsTheFormulaInSinglePrecision) {
  // In the first row 1235.7 is cut to 1235, goes up to 1240 and times 1.25 gives 1550. Multiplying
  // before rounding would give 1544.6 and end at 1540, so the row pins the order of the steps.
  const StageCase cases[] = {
      {"nearest ten goes up at 5, before the last multiplier", 1, 1, 1, 1235.7f, 1, 1, 1.25f, 0, 1, Currency::Cash, 1550},
      {"nearest ten goes down below 5", 1, 1, 1, 1234, 1, 1, 1.25f, 0, 1, Currency::Cash, 1537},
      {"1234.9 is cut to 1234 first", 1, 1, 1, 1234.9f, 1, 1, 1, 0, 2, Currency::Cash, 1230},
      {"1235.0 rounds up", 1, 1, 1, 1235, 1, 1, 1, 0, 2, Currency::Cash, 1240},
      // 3 x ((1.3 x 3.5) x 0.7) x 1000 is 9555 in double but 9554.999 in float.
      {"single precision, in the documented order", 3, 1.3f, 3.5f, 0.7f, 1000, 2, 1, 0, 4, Currency::Cash, 9550},
      {"scheme 0: stage 5 is cash", 2, 1, 5, 100, 10, 1, 1, 0, 5, Currency::Cash, 10000},
      {"scheme 4: stage 3 is cash", 1, 1, 2, 100, 10, 1, 1, 4, 3, Currency::Cash, 2000},
      {"scheme 4: stage 4 is gold", 1, 1, 2, 100, 10, 1, 1, 4, 4, Currency::Gold, 200},
      {"scheme 5: stage 4 is cash", 1, 1, 2, 100, 10, 1, 1, 5, 4, Currency::Cash, 2000},
      {"scheme 5: stage 5 is gold", 1, 1, 2, 100, 10, 1, 1, 5, 5, Currency::Gold, 200},
      {"scheme 1 prices nothing", 1, 1, 2, 100, 10, 1, 1, 1, 1, Currency::None, 0},
      {"an amount past the int range saturates", 1e6f, 1e6f, 1, 1, 1, 1, 1, 0, 1, Currency::Cash, INT_MAX},
      {"a negative amount is cut toward zero", 1, 1, 1, -1236, 1, 1, 1, 0, 1, Currency::Cash, -1230},
  };
  for (const StageCase& c : cases) {
    TuningFactors f;
    f.cash = c.cash;
    f.gold = c.gold;
    f.tuningMultiplier = c.tuningMultiplier;
    auto p = game::pricing::StagePrice(f, c.stageFactor, c.partFactor, c.tier, c.popularity, c.scheme, c.stage);
    EXPECT_EQ(p.currency, c.currency) << c.what;
    // The amount is compared only when there is a currency, so the 0 in the scheme 1 row is a
    // filler and not an expectation.
    if (c.currency != Currency::None) {
      EXPECT_EQ(p.amount, c.price) << c.what;
    }
  }
}

// Cash and gold drive type prices come from drivetrainCash and drivetrainGold, and the factor of
// the type is applied after the rounding to ten. That is why 1537 and not a multiple of ten is
// expected.
TEST(GaragePrices, DriveTypePriceUsesItsOwnFactorsAndSchemes) {
  TuningFactors f;
  f.drivetrainCash = 823;
  f.drivetrainGold = 4;
  f.drivetrainMultiplier = 1;
  // 1.5 x 823 = 1234.5 -> 1234 -> 1230; x 1.25 = 1537.5 -> 1537.
  auto rwd = game::pricing::DrivetrainPrice(f, 1.25f, 1.5f, 0, 1);
  EXPECT_EQ(rwd.currency, Currency::Cash);
  EXPECT_EQ(rwd.amount, 1537);
  struct Case {
    int scheme;
    Currency fwd, rwd, awd;
  };
  // The columns are types 0, 1 and 2. Schemes 2 and 3 differ only in the middle one: rear-wheel
  // drive costs gold under 2 and cash under 3. Scheme 1 sells no type.
  const Case schemes[] = {{0, Currency::Cash, Currency::Cash, Currency::Cash},
                          {2, Currency::Cash, Currency::Gold, Currency::Gold},
                          {3, Currency::Cash, Currency::Cash, Currency::Gold},
                          {1, Currency::None, Currency::None, Currency::None}};
  for (const Case& c : schemes) {
    EXPECT_EQ(game::pricing::DrivetrainCurrency(c.scheme, 0), c.fwd) << "scheme " << c.scheme;
    EXPECT_EQ(game::pricing::DrivetrainCurrency(c.scheme, 1), c.rwd) << "scheme " << c.scheme;
    EXPECT_EQ(game::pricing::DrivetrainCurrency(c.scheme, 2), c.awd) << "scheme " << c.scheme;
  }
  // Gold: 1.5 x 4 = 6 -> 10 (nearest ten) -> x 2 (the AWD factor).
  auto awd = game::pricing::DrivetrainPrice(f, 2, 1.5f, 2, 2);
  EXPECT_EQ(awd.currency, Currency::Gold);
  EXPECT_EQ(awd.amount, 20);
}

// The limits matter because converting an out-of-range float or NaN to int is undefined in C++,
// and so is int overflow. INT_MAX ends in 7, so rounding it up would pass the range and it has to
// stay as it is. Negative values round up at the half: -1235 becomes -1230.
TEST(GaragePrices, NearestTenAndTruncationStayInRange) {
  EXPECT_EQ(game::pricing::NearestTen(1234), 1230);
  EXPECT_EQ(game::pricing::NearestTen(1235), 1240);
  EXPECT_EQ(game::pricing::NearestTen(-1235), -1230);
  EXPECT_EQ(game::pricing::NearestTen(INT_MAX), INT_MAX);
  EXPECT_EQ(game::pricing::Truncate(3e9f), INT_MAX);
  EXPECT_EQ(game::pricing::Truncate(-3e9f), INT_MIN);
  EXPECT_EQ(game::pricing::Truncate(-7.9f), -7);
  EXPECT_EQ(game::pricing::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
}

class PriceTableTest : public ::testing::Test {
 protected:
  // Makes a new reader for each call, so no rows parsed from an earlier text can remain. The text
  // is only assigned here; parsing waits for Table(). The source name is what the log messages are
  // expected to start with.
  game::JSONReader* Stage(const std::string& text) {
    auto* t = w->CreateObject("Table")->AddComponent<game::JSONReader>();
    t->textCarList = text;
    t->source = "UpgradePrices.json";
    return t;
  }
  engine::testing::World w;
};

TEST_F(PriceTableTest, StageRowsAreCheckedOnFirstUse) {
  engine::LogCapture log;
  auto* t = Stage(R"({"car": [
    {"Cars": "A", "Tier": "Tier 3", "Popularity": 1.5, "Index": 5},
    {"Cars": "B", "Tier": "Tier  3", "Popularity": 1, "Index": 0},
    {"Cars": "C", "Tier": "Tier 2 extra", "Popularity": 1, "Index": 4},
    {"Cars": "D", "Tier": "Tier 6", "Popularity": 1, "Index": 0},
    {"Cars": "E", "Tier": "Tier 1", "Index": 0},
    {"Cars": "F", "Tier": "Tier 1", "Popularity": -2, "Index": 0},
    {"Cars": "G", "Tier": "Tier 1", "Popularity": 1, "Index": 1},
    {"Cars": "H", "Tier": "Tier1", "Popularity": 1, "Index": 0},
    {"Cars": "I", "Tier": "Tier 1", "Popularity": 1, "Index": 0, "Colour": "red"}
  ]})");
  EXPECT_TRUE(t->myCarList.car.empty()) << "nothing is parsed before first use";
  const auto& rows = t->Table().car;
  // Refused rows stay in the list with priced false, so all nine are present and the index in a
  // log message matches the position in the text.
  ASSERT_EQ(rows.size(), 9u);
  const bool priced[] = {true, false, true, false, false, false, false, false, true};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].priced, priced[i]) << rows[i].Cars;
  EXPECT_EQ(game::JSONReader::TierWord(rows[2].Tier), "2");
  EXPECT_FLOAT_EQ(rows[0].Popularity, 1.5f);
  // Each refused row is named with the table and its position.
  EXPECT_TRUE(log.Contains("UpgradePrices.json: row car[1] ('B')"));
  EXPECT_TRUE(log.Contains("car[4] ('E'): Popularity is missing"));
  EXPECT_TRUE(log.Contains("car[6] ('G'): Index 1 names no scheme"));
  EXPECT_FALSE(log.Contains("car[0]"));
}

// A value of the wrong type empties the whole table, unlike a value that is merely out of range,
// which refuses its own row and leaves the others usable.
TEST_F(PriceTableTest, MalformedTablesKeepNoRowsAndSayWhy) {
  struct Case {
    const char* text;
    const char* logged;
  };
  const Case cases[] = {{"{\"car\": [", "not valid JSON"},
                        {R"({"car": [{"Cars": "A", "Popularity": "high"}]})", "car[0].Popularity"},
                        {"", "not valid JSON"}};
  for (const Case& c : cases) {
    // A fresh capture per case keeps a message logged for an earlier text from satisfying the
    // check of a later one.
    engine::LogCapture log;
    auto* t = Stage(c.text);
    EXPECT_TRUE(t->Table().car.empty()) << c.text;
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(log.Contains("UpgradePrices.json"));
  }
}

// The name key here is Car, not Cars, and the accepted schemes differ from the stage table's:
// index 4 is valid for stages but refused here, while index 3 is accepted.
TEST_F(PriceTableTest, DriveTypeRowsHaveTheirOwnNameKeyAndSchemes) {
  engine::LogCapture log;
  auto* t = w->CreateObject("Table")->AddComponent<game::JSONReader_Drivetrain>();
  t->source = "DrivetrainPrices.json";
  t->textCarList = R"({"car": [
    {"Car": "A", "Tier": "Tier 9", "Popularity": 2, "Index": 3},
    {"Cars": "B", "Popularity": 2, "Index": 0},
    {"Car": "C", "Popularity": 2, "Index": 4},
    {"Car": "D", "Index": 0}
  ]})";
  const auto& rows = t->Table().car;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].priced) << "a Tier key is ignored";
  EXPECT_EQ(rows[1].Car, "") << "the stage table's name key is not this table's";
  EXPECT_FALSE(rows[2].priced);
  EXPECT_FALSE(rows[3].priced);
  EXPECT_TRUE(log.Contains("DrivetrainPrices.json: row car[2] ('C'): Index 4 names no scheme"));
}

// Every refused case departs from the good text in one checked field, so the field named in the
// error can be tied to that change. The good text itself has a null field and must validate
// without error.
TEST(TuningFactorsTest, ShortStagesAndNonPositiveMultipliersAreRefused) {
  const std::string good =
      R"({"tuningMultiplier": 1, "drivetrainMultiplier": 1, "stages": [1, 2, 3, 4, 5], "tier1": 1})";
  struct Case {
    std::string text;
    const char* field;
  };
  const Case cases[] = {
      {good, nullptr},
      {R"({"tuningMultiplier": 1, "drivetrainMultiplier": 1, "stages": [1, 2, 3, 4]})", "stages"},
      {R"({"tuningMultiplier": 0, "drivetrainMultiplier": 1, "stages": [1, 2, 3, 4, 5]})", "tuningMultiplier"},
      {R"({"tuningMultiplier": 1, "drivetrainMultiplier": -1, "stages": [1, 2, 3, 4, 5]})", "drivetrainMultiplier"},
      {R"({"tuningMultiplier": 1, "drivetrainMultiplier": 1, "stages": [1, 2, 0, 4, 5]})", "stages[2]"},
  };
  for (const Case& c : cases) {
    game::TuningFactors f;
    engine::JsonReader r("TuningManager.json");
    // Parsing has to succeed even for the bad cases: four stages or a zero multiplier is
    // well-formed JSON, and the refusal comes from Validate.
    ASSERT_TRUE(r.Parse(c.text, f));
    // The unqualified call is resolved through the namespaces of its arguments, so it needs no
    // prefix although this test sits in an unnamed namespace.
    Validate(r, f);
    if (!c.field) {
      EXPECT_TRUE(r.ok()) << r.error();
      continue;
    }
    EXPECT_FALSE(r.ok()) << c.text;
    // The quotes are part of the search, so an error about 'stages[2]' cannot pass for one about
    // 'stages'.
    EXPECT_NE(r.error().find(std::string("'") + c.field + "'"), std::string::npos) << r.error();
  }
}

TEST(TuningFactorsTest, TheShippedFactorsAndTablesPriceEveryCar) {
  engine::testing::World w;
  // The cache is emptied before loading and again at the end, so texts cached by other tests are
  // not read here and these are not left for the next one.
  engine::Resources::ClearCache();
  auto* o = w->CreateObject("Prices");
  auto* f = o->AddComponent<game::TuningManager>();
  ASSERT_TRUE(f->LoadFrom("TuningManager"));
  EXPECT_TRUE(f->Usable());
  auto* stages = o->AddComponent<game::JSONReader>();
  ASSERT_TRUE(stages->LoadText("UpgradePrices"));
  auto* types = o->AddComponent<game::JSONReader_Drivetrain>();
  ASSERT_TRUE(types->LoadText("DrivetrainPrices"));
  // Both tables must list twelve cars and price every one. Adding a car means adding a row to each
  // file and raising both counts.
  EXPECT_EQ(stages->Table().car.size(), 12u);
  for (const auto& row : stages->Table().car) EXPECT_TRUE(row.priced) << row.Cars;
  EXPECT_EQ(types->Table().car.size(), 12u);
  for (const auto& row : types->Table().car) EXPECT_TRUE(row.priced) << row.Car;
  engine::Resources::ClearCache();
}

}  // namespace
