/*
 * Checks how a JSON table of physics values is parsed and written onto the player's car. CarTest
 * turns its text into rows when it wakes, and CarJson, once enabled, finds the rows named after
 * the active player car and sets that car's speed, downforce, brake and spring values. Order
 * matters throughout: the car is registered first, the row is applied next, and only then may the
 * first frame run, in which the garage upgrades multiply the values. The tests share stored
 * preferences and the resource cache, which TearDown clears after emptying the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "driving/CarJson.h"
#include "driving/CarTest.h"
#include "driving/CarUpgradeSystemController.h"
#include "driving/player_car_rig.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_wheel_collider.h"

using engine::Prefs;
using game::CarJson;
using game::CarTest;
using vehicle::VDX_CarController;

namespace {

// One player car, not yet at its first frame, registered as the active player car, and a table on a scene object.
class PhysicsTableTest : public ::testing::Test {
 protected:
  void SetUp() override { drivingtest::RegisterModels(); }
  void TearDown() override {
    drivingtest::ClearWorld(w);
    engine::Resources::ClearCache();
  }

  // Returns null if the model cannot be built or has no controller. No frame is run here, so the
  // caller decides whether the table comes before or after the car's first frame.
  VDX_CarController* Spawn(const std::string& model) {
    engine::GameObject* o = drivingtest::BuildPlayerCar(w.world(), model, {0, 5, 0});
    auto* car = o ? o->GetComponent<VDX_CarController>() : nullptr;
    if (car) vehicle::VDX_SceneManager::RegisterPlayerVehicle(car, false, true);
    return car;
  }
  // The table parses its text when it wakes.
  CarTest* Table(const std::string& text) {
    // The batch holds back waking until it closes on return, so the text is in place before it is
    // parsed and the caller gets a table with its rows ready.
    engine::World::Batch batch(w.world());
    auto* t = w->CreateObject("CarTest")->AddComponent<CarTest>();
    t->textCarList = text;
    return t;
  }
  // Enables the applier now, as a scene would.
  CarJson* Apply(CarTest* table) {
    // As with the table, waking waits for the batch to close, so carList is set by then. The row
    // has been applied when this returns, which is why tests read the car without running a frame.
    engine::World::Batch batch(w.world());
    auto* o = w->CreateObject("CarJson");
    auto* j = o->AddComponent<CarJson>();
    j->carList = table;
    return j;
  }

  engine::testing::World w;
};

TEST_F(PhysicsTableTest, ShippedTableHasOneRowPerCarMatchingItsModel) {
  CarTest::CarList table;
  ASSERT_TRUE(CarTest::Parse(CarTest::LoadText(), table));
  const auto* list = game::KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  // Equal sizes together with exactly one row for each listed car leave no room for duplicate or
  // stray rows.
  EXPECT_EQ(table.car.size(), list->cars.size());
  std::map<std::string, int> rows;
  for (const auto& r : table.car) ++rows[r.Cars];
  for (const auto& car : list->cars) {
    SCOPED_TRACE(car.playerCar);
    // Indexing the map adds a zero for a name it lacks, so a car without a row fails here as 0
    // against 1.
    EXPECT_EQ(rows[car.playerCar], 1);
    const vehicle::VDX_CarData* carData = vehicle::VDX_CarData::Load(car.playerCar);
    ASSERT_NE(carData, nullptr);
    for (const auto& r : table.car) {
      if (r.Cars != car.playerCar) continue;
      // Applied to the stock car, the row changes nothing.
      EXPECT_NEAR(r.MaxSpeed, carData->topSpeed, 0.5);
      // Half a unit of slack allows for rounding in the table: a stock value of 120.4 entered as
      // 120 still passes.
      EXPECT_NEAR(r.Downforce, carData->downForce, 0.5);
      EXPECT_NEAR(r.MaximumBrakeTorque, carData->brakeTorque, 0.5);
      EXPECT_NEAR(r.Spring, carData->spring, 0.5);
      EXPECT_NEAR(r.Damper, carData->damper, 0.5);
      EXPECT_EQ(r.Tiers, "Tier " + std::to_string(car.tier));
    }
  }
}

TEST_F(PhysicsTableTest, RowsMatchThePrefixExactlyAndTheLastMatchWins) {
  VDX_CarController* car = Spawn("Car_KestrelHatch");
  ASSERT_NE(car, nullptr);
  std::vector<vehicle::VDX_SuspensionSpring> before;
  // Copies taken before the table is applied, to compare each wheel with afterwards.
  for (auto* wc : car->allWheelColliders) before.push_back(wc->wheelCollider.suspensionSpring);
  ASSERT_EQ(before.size(), 4u);
  // The second row differs from the car's name only in case, so none of its 999s may appear. The
  // first and third both match, and the later one wins: top speed ends at 170, not 150. The
  // unknown "Colour" field is ignored.
  CarTest* table = Table(R"({"car": [
      {"Cars": "Car_KestrelHatch", "Tiers": "A", "MaxSpeed": 150, "Downforce": 100, "Spring": 30000, "Damper": 2000, "MaximumBrakeTorque": 900},
      {"Cars": "car_kestrelhatch", "MaxSpeed": 999, "Downforce": 999, "Spring": 999, "Damper": 999, "MaximumBrakeTorque": 999},
      {"Cars": "Car_KestrelHatch", "Tiers": "B", "MaxSpeed": 170, "Downforce": 250, "Spring": 41000, "Damper": 3300,
       "MaximumBrakeTorque": 1100, "Colour": "red"}
    ]})");
  CarJson* applier = Apply(table);
  EXPECT_EQ(applier->carName, "Car_KestrelHatch");
  EXPECT_FLOAT_EQ(car->maxSpeed, 170);
  EXPECT_FLOAT_EQ(car->downForce, 250);
  EXPECT_FLOAT_EQ(car->brakeTorque, 1100);
  // Only the front-left wheel takes the spring; its rest point stays.
  const auto& fl = car->FrontLeftWheelCollider->wheelCollider.suspensionSpring;
  EXPECT_FLOAT_EQ(fl.spring, 41000);
  EXPECT_FLOAT_EQ(fl.damper, 3300);
  EXPECT_FLOAT_EQ(fl.targetPosition, before[0].targetPosition);
  // Index 0 is the front-left wheel checked above; the other three must keep their own springs.
  for (size_t i = 1; i < 4; ++i) {
    const auto& s = car->allWheelColliders[i]->wheelCollider.suspensionSpring;
    EXPECT_FLOAT_EQ(s.spring, before[i].spring) << i;
    EXPECT_FLOAT_EQ(s.damper, before[i].damper) << i;
  }
}

TEST_F(PhysicsTableTest, MissingNumbersSetZeroAndNoRowChangesNothing) {
  struct Case {
    const char* text;
    float maxSpeed, brake;  // < 0: the car's own
  };
  // In the first case the row matches but names no brake torque, so the brake becomes 0 instead of
  // keeping the car's value. The other two have no row for this car and leave both values as they
  // were.
  const Case cases[] = {
      {R"({"car": [{"Cars": "Car_VantaCoupe", "MaxSpeed": 190}]})", 190, 0},
      {R"({"car": [{"Cars": "Car_Other", "MaxSpeed": 190, "MaximumBrakeTorque": 10}]})", -1, -1},
      {R"({"car": []})", -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    VDX_CarController* car = Spawn("Car_VantaCoupe");
    ASSERT_NE(car, nullptr);
    // Read before the table is applied, since a negative expectation is compared with these.
    const float top = car->maxSpeed, brake = car->brakeTorque;
    Apply(Table(k.text));
    EXPECT_FLOAT_EQ(car->maxSpeed, k.maxSpeed < 0 ? top : k.maxSpeed);
    EXPECT_FLOAT_EQ(car->brakeTorque, k.brake < 0 ? brake : k.brake);
    // The car is removed and a frame is run before the next round spawns the same model again.
    w->Destroy(&car->gameObject());
    w.Frames(1);
  }
}

TEST_F(PhysicsTableTest, BadTableTextGivesNoRows) {
  // A text that breaks off, a word where a number belongs, and a fraction where a whole number
  // belongs. One bad field is enough to lose the whole table, even though the car's name is valid.
  for (const char* text : {"{\"car\": [", R"({"car": [{"Cars": "Car_VantaCoupe", "MaxSpeed": "fast"}]})",
                           R"({"car": [{"Cars": "Car_VantaCoupe", "MaxSpeed": 200.5}]})"}) {
    SCOPED_TRACE(text);
    // Capturing starts before the table wakes, because the error is logged during parsing.
    engine::LogCapture log;
    engine::GameObject* o = nullptr;
    {
      // The inner scope closes the batch, so the text has been parsed before the checks below.
      engine::World::Batch batch(w.world());
      o = w->CreateObject("CarTest");
      o->AddComponent<CarTest>()->textCarList = text;
    }
    EXPECT_TRUE(o->GetComponent<CarTest>()->myCarList.car.empty());
    EXPECT_TRUE(log.Contains("physics table", engine::LogLevel::Error));
  }
}

// The table sets values outright: on a car that carries its garage choices it would undo them.
TEST_F(PhysicsTableTest, TableNeverUndoesTheGarage) {
  const std::string m = "Car_SableRS";
  Prefs::SetFloat(m + "ExhaustUpgradeMultiplier", 1.1f);
  Prefs::SetFloat(m + "BrakeUpgradeMultiplier", 1.2f);
  CarTest* table = Table(R"({"car": [{"Cars": "Car_SableRS", "MaxSpeed": 200, "Downforce": 300, "Spring": 50000,
                                     "Damper": 4000, "MaximumBrakeTorque": 1000}]})");

  // After the first frame: the row is refused.
  VDX_CarController* checked = Spawn(m);
  ASSERT_NE(checked, nullptr);
  // The first frame applies the garage stages, so the values read next already include them.
  w.Frames(1);
  const float top = checked->maxSpeed, brake = checked->brakeTorque;
  const float spring = checked->FrontLeftWheelCollider->wheelCollider.suspensionSpring.spring;
  engine::LogCapture log;
  Apply(table);
  EXPECT_FLOAT_EQ(checked->maxSpeed, top);
  EXPECT_FLOAT_EQ(checked->brakeTorque, brake);
  EXPECT_FLOAT_EQ(checked->FrontLeftWheelCollider->wheelCollider.suspensionSpring.spring, spring);
  EXPECT_TRUE(log.Contains("already carries its garage choices", engine::LogLevel::Warning));

  // Before the first frame: the row is the stock the stages then act on.
  Prefs::DeleteKey(m + "MaxTopSpeed");
  // Registered as the active car in place of the first one, which is still in the world, so the
  // applier now acts on this car.
  VDX_CarController* fresh = Spawn(m);
  ASSERT_NE(fresh, nullptr);
  Apply(table);
  w.Frames(1);
  // The stages multiply the table's values: 200 becomes 220 and 1000 becomes 1200.
  EXPECT_FLOAT_EQ(fresh->maxSpeed, 200 * 1.1f);
  EXPECT_FLOAT_EQ(fresh->brakeTorque, 1000 * 1.2f);
  // The stored top speed is the table's 200 without the 1.1, so the multiplier is not counted
  // twice when it is read back.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(m + "MaxTopSpeed"), 200);
}

TEST_F(PhysicsTableTest, NoActiveCarOrNoGarageControllerChangesNothing) {
  CarTest* table = Table(CarTest::LoadText());
  {
    engine::LogCapture log;
    // Nothing has been spawned yet, so the applier has no car to look for.
    Apply(table);
    EXPECT_TRUE(log.Contains("no active player car", engine::LogLevel::Warning));
  }
  // A bare car model without the game's parts.
  const auto* data = vehicle::VDX_CarData::Load("Car_PikeEvo");
  ASSERT_NE(data, nullptr);
  engine::GameObject* bare = w->Instantiate([data](engine::World& world) { return vehicle::BuildCar(world, "Car_PikeEvo", *data); },
                                            {0, 5, 0});
  ASSERT_NE(bare, nullptr);
  auto* car = bare->GetComponent<VDX_CarController>();
  vehicle::VDX_SceneManager::RegisterPlayerVehicle(car, false, true);
  // A marker value: if it is still there afterwards, the applier wrote no speed.
  car->maxSpeed = 123;
  engine::LogCapture log;
  Apply(table);
  EXPECT_FLOAT_EQ(car->maxSpeed, 123);
  EXPECT_TRUE(log.Contains("no garage controller", engine::LogLevel::Warning));
}

TEST_F(PhysicsTableTest, RaceScenesCarryNoTable) {
  w->AddScene(1, "City", scenes::BuildCity);
  w->AddScene(2, "HighwaySunny", scenes::BuildHighwaySunny);
  // An applier that came with a race scene would set the driven car's values outright, so neither
  // scene may contain one, nor a table for it.
  for (int scene : {1, 2}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(w->LoadSceneNow(scene));
    EXPECT_EQ(w->FindObjectOfType<CarJson>(true), nullptr);
    EXPECT_EQ(w->FindObjectOfType<CarTest>(true), nullptr);
  }
}

}  // namespace
