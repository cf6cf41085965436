/*
 * Drives the garage's engine swap tab through its buttons and checks which engines a car is
 * offered, what they cost and what is stored. A test opens a car, then the tab, picks an engine,
 * and presses Buy or Select, which act on the engine picked last. The wallet is read through
 * KX_API, and the results are read from the store under keys made for the open car. The last test
 * needs no garage and checks the engine table's validation by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/KX_API.h"
#include "garage/performance/CarSwappableEngines.h"
#include "garage/performance/garage_rig.h"

using engine::Prefs;
using game::KX_API;

namespace {

class EngineSwapTest : public garagetest::GarageRig {
 protected:
  // Opens the car first, as the tab shows the engines of the car that is open.
  void OpenSwap(const std::string& model = "Car_KestrelHatch") {
    Open(model);
    Tab("EngineSwapTab");
  }
  // Call it with an id that has a row: the expectation reports a missing one but does not end the
  // function. The result refers into the shared table and is not a copy.
  const game::CarSwappableEngines::Engines& Row(const std::string& id) {
    const auto* row = game::CarSwappableEngines::instance()->Find(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
};

TEST_F(EngineSwapTest, OnlyTheEnginesTheCarAllowsAreOffered) {
  struct Case {
    const char* model;
    std::vector<std::string> allowed;
  };
  const Case cases[] = {{"Car_KestrelHatch", {"Inline4", "Inline5", "Flat4", "Rotary"}},
                        {"Car_NimbusZero", {"V8", "V10", "V12", "W16"}}};
  for (const Case& c : cases) {
    OpenSwap(c.model);
    // Goes through the full id list rather than the allowed one, so an engine offered by mistake
    // fails as well as one left out.
    for (const char* id : game::kEngineIds) {
      const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), id) != c.allowed.end();
      EXPECT_EQ(Shown(id), allowed) << c.model << " " << id;
    }
    // Clears the first car away before the next is opened, then puts back a ground plane for it to
    // stand on.
    drivingtest::ClearWorld(w);
    w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  }
}

TEST_F(EngineSwapTest, ButtonsShowTheTorqueFigureAndThePriceInTheCurrencyCharged) {
  OpenSwap("Car_NimbusZero");
  EXPECT_EQ(w.Text("V8MaxText"), "MAX " + std::to_string(Row("V8").maxTorque) + " HP");
  EXPECT_EQ(w.Text("V8CashText"), "28,000");
  EXPECT_TRUE(Shown("V8Cash"));
  EXPECT_FALSE(Shown("V8Gold"));
  EXPECT_TRUE(Shown("V10Gold")) << "a gold engine shows its price in gold";
  EXPECT_FALSE(Shown("V10Cash"));
  EXPECT_TRUE(Shown("V8Accent"));
  EXPECT_FALSE(Shown("V8Owned"));
  EXPECT_FALSE(Shown("V8Max"));
  // The bar's fill is the torque divided by a scale of 1300, so 650 would fill half of it.
  EXPECT_NEAR(FillOf("EngineTorqueSlider"), controller->maxEngineTorque / 1300.f, 1e-5f);
}

TEST_F(EngineSwapTest, BuyingSelectsAndEachEngineIsRecordedPerCar) {
  OpenSwap("Car_NimbusZero");
  const auto& v8 = Row("V8");
  const auto& v10 = Row("V10");
  ASSERT_FALSE(v8.gold);
  ASSERT_TRUE(v10.gold);
  // Cash one short: nothing happens, and no notice either.
  KX_API::AddCurrency(v8.amount - 1);
  ASSERT_TRUE(w.Click("V8"));
  // Picking an engine already previews its torque on the second bar, before anything is paid.
  EXPECT_NEAR(FillOf("EngineTorqueSliderIncrease"), static_cast<float>(v8.torque) / 1300.f, 1e-5f);
  EXPECT_TRUE(Shown("EngineBuyButton"));
  EXPECT_FALSE(Shown("EngineSelectButton"));
  ASSERT_TRUE(w.Click("EngineBuyButton"));
  EXPECT_EQ(KX_API::GetCurrency(), v8.amount - 1);
  EXPECT_FALSE(Prefs::HasKey(Key("V8")));
  // Enough cash: bought and selected at once.
  KX_API::AddCurrency(1);
  ASSERT_TRUE(w.Click("EngineBuyButton"));
  EXPECT_EQ(KX_API::GetCurrency(), 0);
  EXPECT_EQ(Int("V8"), 1);
  EXPECT_EQ(Int("V8Selected"), 1);
  // A purchase leaves an ownership flag, a selected flag and the name of the engine in use, along
  // with its torque.
  EXPECT_EQ(Prefs::GetString(Key("SelectedEngineName")), "V8");
  EXPECT_FLOAT_EQ(Float("SelectedEngineTorque"), static_cast<float>(v8.torque));
  EXPECT_FALSE(Interactable("EngineSelectButton"));
  // A gold engine whose price equals the gold balance leaves 0 and is never charged in cash.
  KX_API::AddCurrency(1000000);
  KX_API::AddGold(v10.amount);
  ASSERT_TRUE(w.Click("V10"));
  // The large cash balance is there to expose a charge in the wrong currency.
  ASSERT_TRUE(w.Click("EngineBuyButton"));
  EXPECT_EQ(KX_API::GetGold(), 0);
  EXPECT_EQ(KX_API::GetCurrency(), 1000000);
  // Selected flags are not cleared by a later choice, so both engines carry one now. The stored
  // name is what tells which engine is in use; do not rely on the flags for that.
  EXPECT_EQ(Int("V8Selected"), 1) << "earlier flags stay";
  EXPECT_EQ(Int("V10Selected"), 1);
  EXPECT_EQ(Prefs::GetString(Key("SelectedEngineName")), "V10");
  // The V8 is owned and no longer the one in use: it can be selected again, for nothing.
  ASSERT_TRUE(w.Click("V8"));
  EXPECT_FALSE(Shown("EngineBuyButton"));
  EXPECT_TRUE(Interactable("EngineSelectButton"));
  ASSERT_TRUE(w.Click("EngineSelectButton"));
  EXPECT_EQ(Prefs::GetString(Key("SelectedEngineName")), "V8");
  EXPECT_EQ(KX_API::GetCurrency(), 1000000);
}

TEST_F(EngineSwapTest, TheStockEngineIsAlwaysOwnedAndStoresTheStockTorque) {
  OpenSwap();
  // Read before any swap, as the figure that going back to the stock engine must store again.
  const float stock = Float("DefaultEngineTorque");
  EXPECT_FLOAT_EQ(stock, controller->maxEngineTorque);
  ASSERT_TRUE(w.Click("StockEngineButton"));
  EXPECT_FALSE(Shown("EngineBuyButton"));
  EXPECT_TRUE(Shown("EngineSelectButton"));
  EXPECT_FALSE(Interactable("EngineSelectButton")) << "the stock engine is the one in use";
  KX_API::AddCurrency(1000000);
  // Another engine has to be in use first, because Select is disabled for the one already in use.
  ASSERT_TRUE(w.Click("Inline5"));
  ASSERT_TRUE(w.Click("EngineBuyButton"));
  ASSERT_TRUE(w.Click("StockEngineButton"));
  ASSERT_TRUE(w.Click("EngineSelectButton"));
  EXPECT_EQ(Prefs::GetString(Key("SelectedEngineName")), "Stock");
  EXPECT_EQ(Int("StockSelected"), 1);
  EXPECT_FLOAT_EQ(Float("SelectedEngineTorque"), stock);
}

TEST_F(EngineSwapTest, EnginesTheCarDoesNotTakeOrWithoutARowAreNeverBought) {
  OpenSwap();  // the hatch takes no V8
  KX_API::AddCurrency(1000000);
  // The handler is called directly because the hatch shows no V8 button to click. The cash would
  // cover a purchase, so the refusal comes from the car and not from the price.
  swap->SwappableEngineButtons("V8");
  EXPECT_FALSE(Shown("EngineBuyButton"));
  swap->PurchaseButton();
  EXPECT_EQ(KX_API::GetCurrency(), 1000000);
  EXPECT_FALSE(Prefs::HasKey(Key("V8")));
  // An id without a table row offers neither Buy nor Select.
  swap->SwappableEngineButtons("Diesel");
  EXPECT_FALSE(Shown("EngineBuyButton"));
  EXPECT_FALSE(Shown("EngineSelectButton"));
}

TEST_F(EngineSwapTest, ThePreviewBarIsTheEngineTorqueOverTheScale) {
  game::CarSwappableEngines table;
  table.engines.push_back({"Big V8", "V8", 450, 480, true, false, 100});
  Open("Car_NimbusZero");
  // The table and the scale are replaced after the car is opened and before the tab is, so the tab
  // works with both. The swap keeps a pointer, so the local table must outlive the clicks.
  swap->carSwappableEngines = &table;
  screen->maxTorque = 600;
  Tab("EngineSwapTab");
  ASSERT_TRUE(w.Click("V8"));
  // 450 / 600 = 0.75; the row's other figure, 480, would give 0.8.
  EXPECT_FLOAT_EQ(FillOf("EngineTorqueSliderIncrease"), 0.75f);
  // A scale of 0 (unset) gives empty bars rather than a division by zero.
  screen->maxTorque = 0;
  // The tab is opened again so that the bars are worked out with the new scale.
  Tab("EngineSwapTab");
  EXPECT_FLOAT_EQ(FillOf("EngineTorqueSlider"), 0);
  ASSERT_TRUE(w.Click("V8"));
  EXPECT_FLOAT_EQ(FillOf("EngineTorqueSliderIncrease"), 0);
}

TEST(EngineTableTest, RowsNamingNoEngineOrWithBadFiguresAreRefused) {
  struct Case {
    game::CarSwappableEngines::Engines row;
    const char* field;
  };
  // Each row has a single bad value, and the error must name its path, index included, so that a
  // wrong entry can be found in the table.
  const Case bad[] = {{{"X", "V9", 450, 480, true, false, 100}, "engines[0].engineAlignment"},
                      {{"X", "V8", 0, 480, true, false, 100}, "engines[0].torque"},
                      {{"X", "V8", 450, 480, true, false, -1}, "engines[0].amount"}};
  for (const Case& c : bad) {
    game::CarSwappableEngines table;
    table.engines.push_back(c.row);
    engine::JsonReader rr("CarSwappableEngines.json");
    game::Validate(rr, table);
    EXPECT_NE(rr.error().find(c.field), std::string::npos) << rr.error();
  }
}

}  // namespace
