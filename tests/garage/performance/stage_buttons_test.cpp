/*
 * Tests how a stage button turns the active car's table row and the tuning factors into a currency
 * and a price. The fixture builds two cars and simple factors, each test writes its own table, and
 * Show() makes one car the active one before Check() refreshes the button. With these factors a
 * cash price is popularity x stage x part factor x 100, so expected values can be worked out by
 * hand. Set the table text before the first Check(), since the reader parses it on first use.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/CarUpgradeSystemController.h"
#include "driving/player_car_rig.h"
#include "garage/performance/JSONReader.h"
#include "garage/performance/TuningManager.h"
#include "garage/performance/Upgrades_Part.h"
#include "platform/engine/ui/button.h"

namespace {

// Stage buttons with hand-set factors and a hand-written table, for two showroom cars.
class StageButtonTest : public drivingtest::CarOnGroundTest {
 protected:
  void SetUp() override {
    CarOnGroundTest::SetUp();
    // x_ grows by 5 for each car, which puts them at 5 and 10 so that they do not stand in one
    // another.
    for (const char* model : {"Car_KestrelHatch", "Car_VantaCoupe"}) {
      auto* car = drivingtest::BuildPlayerCar(w.world(), model, {x_ += 5, 0.6f, 0});
      cars.push_back(car->GetComponent<vehicle::VDX_CarController>());
    }
    auto* data = w->CreateObject("Prices");
    factors = data->AddComponent<game::TuningManager>();
    factors->tuningMultiplier = factors->drivetrainMultiplier = 1;
    // The factor of a stage equals its number, so a wrong stage lookup shows directly in the
    // price.
    factors->stages = {1, 2, 3, 4, 5};
    factors->tier1 = factors->tier2 = 1;
    factors->cash = 100;
    factors->gold = 1;
    factors->brake = factors->ecu = 1;
    table = data->AddComponent<game::JSONReader>();
    w.Frames(1);
  }
  // Builds a button of the given part type, wired to the shared table and factors. The money, gold
  // and price arguments are its authored state, the one it falls back to for a car without a row.
  template <typename T>
  T* Button(int stage, bool money = false, bool gold = false, int price = 0) {
    auto* o = w->CreateObject("Stage" + std::to_string(stage));
    o->AddComponent<ui::Button>();
    auto* b = o->AddComponent<T>();
    b->stage = stage;
    b->money = money;
    b->gold = gold;
    b->price = price;
    b->carList = table;
    b->tuningManager = factors;
    return b;
  }
  void Show(int car) { vehicle::VDX_SceneManager::RegisterPlayerVehicle(cars[static_cast<size_t>(car)], false, false); }

  std::vector<vehicle::VDX_CarController*> cars;
  game::TuningManager* factors = nullptr;
  game::JSONReader* table = nullptr;
  float x_ = 0;
};

TEST_F(StageButtonTest, ACarWithoutARowKeepsTheAuthoredPriceNotTheLastCars) {
  table->textCarList = R"({"car": [{"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 2, "Index": 0}]})";
  auto* b = Button<game::Upgrades_Brake>(2, false, false, 0);
  Show(0);
  b->Check();
  EXPECT_TRUE(b->money);
  EXPECT_EQ(b->price, 400);  // 1 x 2 x 2 x 1 x 100
  Show(1);
  b->Check();
  EXPECT_FALSE(b->money) << "the car has no row: the authored, unpriced state";
  EXPECT_FALSE(b->gold);
  EXPECT_EQ(b->price, 0);
}

// The second row differs from the car's name only in letter case; if it matched and won, stage 4
// would cost 3600. The first row would give 400. The third row, with popularity 3, gives 3 x 4 x
// 100 = 1200.
TEST_F(StageButtonTest, TheLastOfSeveralRowsDecidesAndNamesMatchExactly) {
  table->textCarList = R"({"car": [
    {"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 1, "Index": 0},
    {"Cars": "car_kestrelhatch", "Tier": "Tier 1", "Popularity": 9, "Index": 0},
    {"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 3, "Index": 5}
  ]})";
  auto* four = Button<game::Upgrades_Brake>(4);
  auto* five = Button<game::Upgrades_Brake>(5);
  Show(0);
  four->Check();
  five->Check();
  EXPECT_TRUE(four->money);
  EXPECT_EQ(four->price, 1200);
  EXPECT_TRUE(five->gold) << "scheme 5 of the later row: stage 5 in gold";
  EXPECT_EQ(five->price, 20);  // 3 x 5 x 1 = 15 -> 20
}

// A row that is found but cannot be priced clears the authored cash flag. This differs from a car
// with no row, which keeps its authored state.
TEST_F(StageButtonTest, ASchemeOutsideTheListOrABadRowSellsNothing) {
  table->textCarList = R"({"car": [
    {"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 1, "Index": 1},
    {"Cars": "Car_VantaCoupe", "Tier": "Tier 7", "Popularity": 1, "Index": 0}
  ]})";
  auto* b = Button<game::Upgrades_Brake>(1, true, false, 900);
  for (int car : {0, 1}) {
    Show(car);
    b->Check();
    EXPECT_FALSE(b->money) << car;
    EXPECT_FALSE(b->gold) << car;
    EXPECT_TRUE(b->GetComponent<ui::Button>()->interactable) << "the next stage can still be viewed";
  }
}

// The second car costs 200 because its popularity is 2; tier 2 has the same factor as tier 1 here.
TEST_F(StageButtonTest, TheEngineButtonIsPricedWhenEnabledAndOnEveryRefresh) {
  table->textCarList = R"({"car": [
    {"Cars": "Car_KestrelHatch", "Tier": "Tier 1", "Popularity": 1, "Index": 0},
    {"Cars": "Car_VantaCoupe", "Tier": "Tier 2", "Popularity": 2, "Index": 0}
  ]})";
  auto* b = Button<game::Upgrades_Engine>(1);
  Show(0);
  b->Check();
  EXPECT_EQ(b->price, 100);
  Show(1);
  b->Check();
  EXPECT_EQ(b->price, 200) << "a car switched in the showroom gets its own price at the refresh";
  factors->ecu = 3;
  // Enabling happens on the change from inactive to active, so the button is switched off first.
  // No Check() follows: 2 x 3 x 100 = 600 has to come from the enabling alone.
  b->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  EXPECT_EQ(b->price, 600) << "enabled: priced for the car of its last refresh";
}

}  // namespace
