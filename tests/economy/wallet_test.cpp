/*
 * Pins down the wallet calls of KX_API over stored preferences: the three balances, car ownership
 * and the best scores, then the reading and validation of the car list. The wallet tests run on a
 * four-row list placed in Resources, because ownership is looked up from row to model. Balance
 * tests also load a small scene, since a change has to reach the menu's labels when they exist and
 * do without them when they don't. The list tests feed JSON to the reader directly, except the one
 * that loads the shipped list.
 */
#include <gtest/gtest.h>

#include <climits>

#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/text.h"

using game::KX_API;
using game::KX_PlayerCars;
using engine::Prefs;

namespace {

// CarA appears twice on purpose, so that ownership by model can be told from ownership by row.
KX_PlayerCars FourCars() {
  KX_PlayerCars list;
  for (const char* model : {"CarA", "CarB", "CarA", "CarD"}) list.cars.push_back({"name", model, 0, false, 100, true, false});
  return list;
}

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::Put("KX_PlayerCars", FourCars()); }
  void TearDown() override { engine::Resources::ClearCache(); }
  // A menu scene (build index 0) with the three balance labels, or a race scene without them.
  void Scene(int index) {
    w.world().AddScene(0, "menu", [](engine::World& world) {
      for (const char* n : {"MainCashText", "MainGoldText", "MainKeyText"}) world.CreateObject(n)->AddComponent<ui::Text>();
    });
    w.world().AddScene(1, "city", [](engine::World& world) { world.CreateObject("Road"); });
    w.world().LoadSceneNow(index);
  }
  engine::testing::World w;
};

// Missing keys must read as zero, not as an error or a leftover.
TEST_F(WalletTest, NewPlayerHasNothingAndNoBestScores) {
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  EXPECT_EQ(KX_API::GetGold(), 0);
  EXPECT_EQ(KX_API::GetKey(), 0);
  EXPECT_EQ(KX_API::GetHighScores(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(KX_API::UnlockedVehicles().empty());
}

TEST_F(WalletTest, BalancesMoveTheirOwnKeyEventAndMenuLabel) {
  Scene(0);
  struct Case {
    void (*add)(int);
    void (*consume)(int);
    const char* key;
    const char* label;
    engine::Event<>* event;
    // Cash and gold are grouped in thousands and padded to two digits, so -3 reads "-03"; keys are
    // printed plainly.
    const char* afterAdd;     // label after add(1234567)
    const char* afterSpend;   // label after consume(1234570)
  };
  const Case cases[] = {
      {KX_API::AddCurrency, KX_API::ConsumeCurrency, "Currency", "MainCashText", &KX_API::OnPlayerCoinsChanged, "1,234,567", "-03"},
      {KX_API::AddGold, KX_API::ConsumeGold, "Gold", "MainGoldText", &KX_API::OnPlayerGoldsChanged, "1,234,567", "-03"},
      {KX_API::AddKey, KX_API::ConsumeKey, "Key", "MainKeyText", &KX_API::OnPlayerKeysChanged, "1234567", "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    int raised = 0;
    // Declared after the counter it captures, so it is destroyed first at the end of each pass.
    engine::Subscription<> sub(*c.event, [&] { ++raised; });
    c.add(1234567);
    EXPECT_EQ(Prefs::GetInt(c.key), 1234567);
    EXPECT_EQ(w.Text(c.label), c.afterAdd);
    c.consume(1234570);  // no floor: callers test first
    EXPECT_EQ(Prefs::GetInt(c.key), -3);
    EXPECT_EQ(w.Text(c.label), c.afterSpend);
    // One event for the add and one for the spend.
    EXPECT_EQ(raised, 2);
  }
}

TEST_F(WalletTest, EarningOutsideTheMenuTouchesNoLabelAndSaturates) {
  Scene(1);
  KX_API::AddCurrency(500);
  EXPECT_EQ(KX_API::GetCurrency(), 500);
  // 500 + INT_MAX does not fit in an int, so the balance has to stop at INT_MAX.
  KX_API::AddCurrency(INT_MAX);
  EXPECT_EQ(KX_API::GetCurrency(), INT_MAX);  // not wrapped to a negative balance
  Prefs::SetInt("Gold", 250);
  // Spending has no lower bound here either: 250 - 300 is stored as -50.
  KX_API::ConsumeGold(300);
  EXPECT_EQ(KX_API::GetGold(), -50);
}

// Ownership is stored under the model name followed by "Owned". Unlocking row 0 therefore also
// gives row 2, and the list of owned rows comes back in row order whatever the order of unlocking.
TEST_F(WalletTest, OwnershipFollowsTheModelKey) {
  KX_API::UnlockVehice(3);
  KX_API::UnlockVehice(0);
  EXPECT_TRUE(Prefs::HasKey("CarAOwned"));
  EXPECT_EQ(KX_API::UnlockedVehicles(), (std::vector<int>{0, 2, 3}));  // rows 0 and 2 share a model
  // Unlocking again must not list a row twice.
  KX_API::UnlockVehice(0);
  EXPECT_EQ(KX_API::UnlockedVehicles(), (std::vector<int>{0, 2, 3}));
  KX_API::LockVehice(3);
  EXPECT_FALSE(KX_API::OwnedVehicle(3));
  // With four rows the valid indices are 0 to 3, so 4 is the first one past the end. Unlocking
  // outside the range has to leave the owned rows as they were.
  for (int outside : {-1, 4, 1000}) {
    KX_API::UnlockVehice(outside);
    EXPECT_FALSE(KX_API::OwnedVehicle(outside));
  }
  EXPECT_EQ(KX_API::UnlockedVehicles(), (std::vector<int>{0, 2}));
}

TEST_F(WalletTest, HighScoresUseTheFourKindKeysInOrder) {
  KX_API::SaveHighScores({10, 20, 30, 40});
  EXPECT_EQ(Prefs::GetInt("bestScoreOneWay"), 10);
  EXPECT_EQ(Prefs::GetInt("bestScoreTwoWay"), 20);
  EXPECT_EQ(Prefs::GetInt("bestScoreTimeAttack"), 30);
  EXPECT_EQ(Prefs::GetInt("bestScoreBomb"), 40);
  EXPECT_EQ(KX_API::GetHighScores(), (std::array<int, 4>{10, 20, 30, 40}));
}

TEST(CarListTest, ShippedListIsValidAndStartsWithAFreeCar) {
  // Drops any list another test put in, so that Instance has to load the shipped one.
  engine::Resources::ClearCache();
  const auto* list = KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->Count(), 10);
  // The menu falls back to car 0 when the stored choice is invalid, so that row must cost nothing.
  EXPECT_LT(list->cars[0].price, 1);
  EXPECT_EQ(list->cars[0].tier, 0);
  for (const auto& row : list->cars) {
    EXPECT_GE(row.tier, 0);
    // The season level stops at 5, so a car of a higher tier could never be unlocked.
    EXPECT_LE(row.tier, 5);
  }
}

// One bad row costs that car alone, named; a file with no good row, or no JSON, is refused.
TEST(CarListTest, BadRowIsDroppedAloneNamingTheField) {
  struct Case {
    const char* badRow;
    const char* logged;
  };
  // The cases are a wrong type, an integer one past the largest unsigned 64-bit value, a number
  // too large for a double, and a row without its model.
  const Case cases[] = {
      {R"({"playerCar":"A","price":"cheap"})", "KX_PlayerCars.json: field 'cars[1].price' must be an integer"},
      {R"({"playerCar":"A","price":18446744073709551616})", "field 'cars[1].price' is beyond the 64-bit"},
      {R"({"playerCar":"A","price":1e400})", "field 'cars[1].price'"},
      {R"({"vehicleName":"x"})", "field 'cars[1].playerCar' must name a car model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badRow);
    engine::JsonReader r("KX_PlayerCars.json");
    KX_PlayerCars list;
    engine::LogCapture log;
    // The bad row sits between two good ones, hence index 1 in the messages. Once it is dropped,
    // "Last" moves from index 2 to 1.
    ASSERT_TRUE(r.Parse(std::string(R"({"cars":[{"playerCar":"First"},)") + c.badRow + R"(,{"playerCar":"Last"}]})", list));
    Validate(r, list);
    // A dropped row is reported in the log only; the reader itself stays without an error.
    EXPECT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.cars[0].playerCar, "First");
    EXPECT_EQ(list.cars[1].playerCar, "Last");
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("dropped", engine::LogLevel::Error));
  }
  engine::JsonReader r2("KX_PlayerCars.json");
  KX_PlayerCars list;
  EXPECT_FALSE(r2.Parse("{not json", list));
  KX_PlayerCars empty;
  engine::JsonReader r3("KX_PlayerCars.json");
  // The only row is dropped here, which leaves an empty list, and that is an error of the whole
  // file.
  r3.Parse(R"({"cars":[{"vehicleName":"x"}]})", empty);
  Validate(r3, empty);
  EXPECT_NE(r3.error().find("must list at least one car"), std::string::npos) << r3.error();
}

// A list past the bound is read up to it, naming the file; a plain list past it is refused.
TEST(CarListTest, ListsLongerThanTheBoundAreCutNamingTheFile) {
  nlohmann::json j;
  // Five rows over the bound of 10000 give the 10005 named in the message.
  for (size_t i = 0; i < engine::JsonReader::kMaxRows + 5; ++i) j["cars"].push_back({{"playerCar", "Car" + std::to_string(i)}});
  engine::JsonReader r("KX_PlayerCars.json");
  KX_PlayerCars list;
  engine::LogCapture log;
  ASSERT_TRUE(r.Parse(j.dump(), list));
  EXPECT_EQ(list.cars.size(), engine::JsonReader::kMaxRows);
  EXPECT_TRUE(log.Contains("KX_PlayerCars.json: field 'cars' lists 10005 rows; only the first 10000", engine::LogLevel::Error));
  std::vector<int> numbers;
  engine::JsonReader plain("Numbers.json");
  // One number too many is enough: a plain list is not cut, the parse fails.
  EXPECT_FALSE(plain.Parse(nlohmann::json(std::vector<int>(engine::JsonReader::kMaxRows + 1, 1)).dump(), numbers));
  EXPECT_NE(plain.error().find("Numbers.json"), std::string::npos) << plain.error();
}

}  // namespace
