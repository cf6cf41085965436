// The looks garage's data: the shipped wheel list and price table, and the checks made when they load.
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_PlayerCars.h"
#include "garage/appearance/GarageLooks.h"
#include "garage/appearance/KX_Wheels.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

TEST(LooksData, EveryShippedWheelHasASourceCarAndBothCurrenciesAreOnSale) {
  // Drops cached copies, so the shipped files are really loaded and checked here.
  engine::Resources::ClearCache();
  const auto* wheels = game::KX_Wheels::Instance();
  const auto* cars = game::KX_PlayerCars::Instance();
  ASSERT_NE(wheels, nullptr);
  ASSERT_NE(cars, nullptr);
  EXPECT_GE(wheels->Count(), 12);
  EXPECT_TRUE(wheels->CheckSources(*cars));
  // Each gold flag adds 0 or 1. A sum above 0 but below the number of wheels means that some sell
  // for gold and some do not.
  int gold = 0;
  for (const auto& w : wheels->wheels) gold += w.gold;
  EXPECT_GT(gold, 0);
  EXPECT_LT(gold, wheels->Count());
  // Every car of the list finds its own wheel by its key prefix (the model name).
  for (const auto& c : cars->cars) EXPECT_GE(wheels->StockWheel(c.playerCar), 0) << c.playerCar;
  const auto* looks = game::GarageLooks::Instance();
  ASSERT_NE(looks, nullptr);
  EXPECT_GE(looks->spoilers.size(), 3u);
}

// The part after "Wheel_" is matched against the display names, then against the models.
// "Car_Beta" is the display name of entry 1 and the model of entry 2, so the answer is 1;
// "Car_Alpha" is no display name and is found as the model of entry 0. No match gives -1.
TEST(LooksData, TheSourceCarIsFoundByDisplayNameFirstThenByModel) {
  game::KX_PlayerCars cars;
  cars.cars.push_back({"Alpha", "Car_Alpha", 0, true, 0, true, false});
  cars.cars.push_back({"Car_Beta", "Car_Gamma", 0, true, 0, true, false});
  cars.cars.push_back({"Beta", "Car_Beta", 0, true, 0, true, false});
  EXPECT_EQ(game::KX_Wheels::SourceCar("Wheel_Alpha", cars), 0);
  EXPECT_EQ(game::KX_Wheels::SourceCar("Wheel_Car_Alpha", cars), 0);
  EXPECT_EQ(game::KX_Wheels::SourceCar("Wheel_Car_Beta", cars), 1) << "the display name wins";
  EXPECT_EQ(game::KX_Wheels::SourceCar("Wheel_Nobody", cars), -1);
  game::KX_Wheels list;
  list.wheels.push_back({"Wheel_Nobody", false, 100, false, {}});
  engine::LogCapture log;
  // One wheel without a source car fails the whole check, and the log names the entry by its
  // index.
  EXPECT_FALSE(list.CheckSources(cars));
  EXPECT_TRUE(log.Contains("wheels[0].wheel"));
}

TEST(LooksData, BadFilesAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  } wheelRows[] = {
      {R"({"wheel": "Rim", "price": 5})", "wheels[0].wheel"},
      {R"({"wheel": "Wheel_A", "price": -5})", "wheels[0].price"},
      {R"({"wheel": "Wheel_A", "look": {"rim": "red"}})", "wheels[0].look.rim"},
      {R"({"wheel": "Wheel_A", "look": {"spokes": 40}})", "wheels[0].look.spokes"},
  };
  // A bad wheel row costs that wheel alone; a list with none left is refused.
  for (const auto& c : wheelRows) {
    SCOPED_TRACE(c.json);
    engine::JsonReader r("KX_Wheels.json");
    game::KX_Wheels list;
    engine::LogCapture log;
    // The bad row comes first and a good one follows. The reader must stay free of errors, the
    // list must shrink to Wheel_B alone, and the dropped row must be logged under its own index,
    // 0.
    ASSERT_TRUE(r.Parse(std::string(R"({"wheels": [)") + c.json + R"(, {"wheel": "Wheel_B"}]})", list));
    Validate(r, list);
    EXPECT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(list.wheels.size(), 1u);
    EXPECT_EQ(list.wheels[0].wheel, "Wheel_B");
    EXPECT_TRUE(log.Contains(std::string("KX_Wheels.json: field '") + c.field, engine::LogLevel::Error));
  }
  for (const char* json : {R"({"wheels": []})", R"({"wheels": [{"wheel": "Rim"}]})"}) {
    engine::JsonReader r("KX_Wheels.json");
    game::KX_Wheels list;
    // The refusal may come from parsing or from validating; either way the reader holds the
    // message.
    if (r.Parse(json, list)) Validate(r, list);
    EXPECT_NE(r.error().find("field 'wheels' must list at least one wheel"), std::string::npos) << json << " -> " << r.error();
  }
  {
    engine::JsonReader r("GarageLooks.json");
    game::GarageLooks g;
    engine::LogCapture log;
    ASSERT_TRUE(r.Parse(R"({"spoilers": [{"price": 10}, {"price": -3}, {"price": 30}]})", g));
    // The middle entry is dropped, so the spoiler priced 30 moves from index 2 to 1, while the log
    // still names the bad one by its place in the file.
    ASSERT_EQ(g.spoilers.size(), 2u);
    EXPECT_EQ(g.spoilers[1].price, 30);
    EXPECT_TRUE(log.Contains("field 'spoilers[1].price'", engine::LogLevel::Error));
  }
  // Unlike a bad list row, a bad single value refuses the whole file. A range also needs max above
  // min, so 5 to 5 fails. When both ends are out of bounds the minimum is the one named; with a
  // minimum of -8 the error moves on to the maximum.
  Case looksCases[] = {
      {R"({"paintPrice": -1})", "paintPrice"},
      {R"({"camber": {"min": 5, "max": 5}})", "camber.max"},
      // Ranges no wheel can stand are refused: the garage would sell every value inside them.
      {R"({"camber": {"min": -1e30, "max": 1e30}})", "camber.min"},
      {R"({"camber": {"min": -8, "max": 1e30}})", "camber.max"},
      {R"({"suspensionDistance": {"min": 0.05, "max": 1e30}})", "suspensionDistance.max"},
      {R"({"suspensionDistance": {"min": 0.01, "max": 0.3}})", "suspensionDistance.min"},
      {R"({"plateCharacterLimit": 0})", "plateCharacterLimit"},
  };
  for (const auto& c : looksCases) {
    engine::JsonReader r("GarageLooks.json");
    game::GarageLooks g;
    if (r.Parse(c.json, g)) Validate(r, g);
    EXPECT_NE(r.error().find(c.field), std::string::npos) << c.json << " -> " << r.error();
  }
}

}  // namespace
