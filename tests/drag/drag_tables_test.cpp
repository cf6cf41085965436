/*
 * Checks the data tables behind the drag races: that the shipped files fit the career and one
 * another, that opponents exist for whatever torque the player can reach, and that malformed
 * tables are refused with a useful message. The shipped tables are read through their Instance
 * calls after the resource cache is cleared, while the malformed ones are built as text and passed
 * through the same parse and validate steps. The model test also creates opponents in a world to
 * compare them with their table rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "drag/DragTables.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/mission_setup.h"

using game::DragMode_Cars;
using game::Drag_LevelManager;
using game::MultiplayerDragRace;
using game::SeasonReward;

namespace {

// Engine stages multiply a car's stock torque by at most this much: the pool must cover that far.
constexpr float kEngineStageHeadroom = 1.5f;

class DragTablesTest : public ::testing::Test {
 protected:
  // Clearing the cache before each test keeps tables or car data loaded by an earlier test from
  // being reused.
  void SetUp() override { engine::Resources::ClearCache(); }
  engine::testing::World w;
};

TEST_F(DragTablesTest, ShippedTablesHaveTheCareerShapeAndRiseWithTheSeason) {
  const auto* cars = DragMode_Cars::Instance();
  const auto* levels = Drag_LevelManager::Instance();
  const auto* race = MultiplayerDragRace::Instance();
  const auto* seasons = SeasonReward::Instance();
  ASSERT_TRUE(cars && levels && race && seasons);
  // The 35 rows are 5 seasons of 7 races, matching the 5 reward rows.
  ASSERT_EQ(cars->cars.size(), 35u);
  ASSERT_EQ(levels->drag_levels.size(), 35u);
  ASSERT_EQ(seasons->rewards.size(), 5u);
  std::set<std::string> pool;
  for (const auto& c : race->cars) pool.insert(c.name);
  // The set drops duplicates, so equal sizes prove that no name occurs twice.
  EXPECT_EQ(pool.size(), race->cars.size());  // unique object names
  for (size_t i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pool.count(cars->cars[i].car)) << cars->cars[i].car;  // every opponent has a model
    EXPECT_TRUE(game::IsTrackId(cars->cars[i].spawnPoint));
    // Each race is compared with the one in the same place a season earlier, for example row 10
    // with row 3. Within a season the prize and the torque may go up or down.
    if (i >= 7) {
      EXPECT_GT(levels->drag_levels[i].Amount, levels->drag_levels[i - 7].Amount);
      EXPECT_GT(race->CarNamed(cars->cars[i].car)->maxEngineTorque, race->CarNamed(cars->cars[i - 7].car)->maxEngineTorque);
    }
  }
  for (size_t s = 1; s < seasons->rewards.size(); ++s) {
    EXPECT_GT(seasons->rewards[s].mission[0], seasons->rewards[s - 1].mission[0]);
    EXPECT_GT(seasons->rewards[s].drag[0], seasons->rewards[s - 1].drag[0]);
  }
  // Neighbouring matches may share a limit, but neither limit may fall as the series goes on.
  for (size_t m = 1; m < race->matches.size(); ++m) {
    EXPECT_GE(race->matches[m].difficultyMin, race->matches[m - 1].difficultyMin);
    EXPECT_GE(race->matches[m].difficultyMax, race->matches[m - 1].difficultyMax);
  }
  // The season ends are rows 6, 13, 20, 27 and 34.
  for (int row = 0; row < 35; ++row) EXPECT_EQ(Drag_LevelManager::IsSeasonEndRow(row), row % 7 == 6) << row;
}

TEST_F(DragTablesTest, EveryBandHoldsAPoolCarForEveryTorqueThePlayerCanReach) {
  const auto* race = MultiplayerDragRace::Instance();
  ASSERT_NE(race, nullptr);
  // The players' cars: stock peaks from their data files, up to the engine stages' headroom.
  float lo = 1e9f, hi = 0;
  for (const auto& f : std::filesystem::directory_iterator(engine::Resources::DataDir() / "cars")) {
    const auto* data = vehicle::VDX_CarData::Load(f.path().stem().string());
    ASSERT_NE(data, nullptr) << f.path();
    float peak = 0;
    for (const auto& k : data->torqueCurve) peak = std::max(peak, k.torque);
    lo = std::min(lo, peak);
    hi = std::max(hi, peak * kEngineStageHeadroom);
  }
  // With no car files the range would stay reversed and the loop below would pass without testing
  // anything.
  ASSERT_LT(lo, hi);
  for (size_t m = 0; m < race->matches.size(); ++m) {
    const auto& band = race->matches[m];
    for (float t = lo; t <= hi; t += 0.5f) {
      // A band is relative to the player's torque: limits of 0.9 and 1.1 at 200 N m accept pool
      // cars from 180 to 220. One such car is enough, and both ends count.
      const bool held = std::any_of(race->cars.begin(), race->cars.end(), [&](const auto& c) {
        return c.maxEngineTorque >= band.difficultyMin * t && c.maxEngineTorque <= band.difficultyMax * t;
      });
      if (!held) {
        ADD_FAILURE() << "match " << m << " holds no pool car for a player torque of " << t << " N m";
        // One report per match is enough; neighbouring torques would mostly repeat the same gap.
        break;
      }
    }
  }
}

TEST_F(DragTablesTest, OpponentModelsAreTaggedCarsAtThePoolTorque) {
  // The models must be registered before the prefab lookups below can find them.
  scenes::RegisterDragModels();
  const auto* race = MultiplayerDragRace::Instance();
  ASSERT_NE(race, nullptr);
  // The first, middle and last pool cars stand for the whole list, which saves creating every
  // model.
  for (size_t i : {size_t{0}, race->cars.size() / 2, race->cars.size() - 1}) {
    const auto& car = race->cars[i];
    SCOPED_TRACE(car.name);
    ASSERT_TRUE(engine::Resources::HasPrefab(car.name));
    auto* o = w->Instantiate(car.name, {0, 0.5f, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, car.name);
    // The race finds its opponent by this tag, so a model without it would never be picked up.
    EXPECT_EQ(o->tag, "DragCar");
    auto* controller = o->GetComponent<vehicle::VDX_CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NEAR(controller->maxEngineTorque, car.maxEngineTorque, 0.5f);
  }
}

TEST(TrackLengthTest, KnownIdsHaveTheirLengthAndOthersZero) {
  // Ids must match exactly: a lower-case first letter or a trailing space gives length 0, the
  // value for an unknown track.
  const std::pair<const char*, float> cases[] = {{"Road1_400", 400},      {"Road2_600", 600},     {"Road2_800", 800},
                                                 {"Highway2_1000", 1000}, {"Highway1_1500", 1500}, {"road1_400", 0},
                                                 {"", 0},                 {"Road1_400 ", 0}};
  for (const auto& [id, length] : cases) EXPECT_FLOAT_EQ(game::TrackLength(id), length) << id;
}

// A broken table is refused at load with the source and the field named.
template <typename T>
std::string ErrorOf(const std::string& file, const std::string& text) {
  engine::JsonReader r(file);
  T t;
  // Validation runs only on a table that parsed, so the message belongs to the first stage that
  // failed. A good table leaves it empty.
  if (r.Parse(text, t)) Validate(r, t);
  return r.error();
}

// Builds n rows that are alike except that row 3 takes the given spawn point. A bad id must
// therefore be reported as cars[3].spawnPoint, which shows that the index is counted from zero.
std::string DragRows(int n, const std::string& spawn = "Road1_400") {
  std::string rows;
  for (int i = 0; i < n; ++i)
    rows += std::string(i ? "," : "") + R"({"car":"DragAI_01","spawnPoint":")" + (i == 3 ? spawn : "Road1_400") + R"(","FakeName":"X"})";
  return R"({"cars":[)" + rows + "]}";
}

TEST(DragTablesValidationTest, BrokenTablesNameTheField) {
  struct Case {
    std::string error, expected;
  };
  // This match and the car below are valid on their own, so a case that uses them fails through
  // its other part. Listing the same car twice, for instance, must be reported at the second one,
  // cars[1].name.
  const std::string match = R"({"spawnPoint":"Road1_400","difficultyMin":0.9,"difficultyMax":1.1})";
  const std::string car = R"({"name":"A","model":"Car_VantaCoupe","maxEngineTorque":200})";
  // The limits are tried as well as the fields: 34 rows is one short, a minimum of 1.2 lies above
  // its maximum of 1.1, and a torque of 0 is refused.
  const Case cases[] = {
      {ErrorOf<DragMode_Cars>("DragMode_Cars.json", DragRows(34)), "must hold 35 rows"},
      {ErrorOf<DragMode_Cars>("DragMode_Cars.json", DragRows(35, "Road9_900")), "cars[3].spawnPoint"},
      {ErrorOf<Drag_LevelManager>("Drag_LevelManager.json", R"({"drag_levels":[{}]})"), "must hold 35 rows"},
      {ErrorOf<MultiplayerDragRace>("MultiplayerDragRace.json", R"({"matches":[],"cars":[)" + car + "]}"), "matches"},
      {ErrorOf<MultiplayerDragRace>("MultiplayerDragRace.json", R"({"matches":[)" + match + R"(],"cars":[)" + car + "," + car + "]}"),
       "cars[1].name"},
      {ErrorOf<MultiplayerDragRace>("MultiplayerDragRace.json",
                                    R"({"matches":[{"spawnPoint":"Road1_400","difficultyMin":1.2,"difficultyMax":1.1}],"cars":[)" + car + "]}"),
       "matches[0].difficultyMax"},
      {ErrorOf<MultiplayerDragRace>("MultiplayerDragRace.json",
                                    R"({"matches":[)" + match + R"(],"cars":[{"name":"A","model":"M","maxEngineTorque":0}]})"),
       "cars[0].maxEngineTorque"},
      {ErrorOf<SeasonReward>("SeasonReward.json", R"({"rewards":[{"mission":[1],"drag":[1]}]})"), "rewards"},
      {ErrorOf<SeasonReward>("SeasonReward.json",
                             R"({"rewards":[{"mission":[1],"drag":[1]},{"mission":[1],"drag":[]},{"mission":[1],"drag":[1]},)"
                             R"({"mission":[1],"drag":[1]},{"mission":[1],"drag":[1]}]})"),
       "rewards[1].drag"},
  };
  // Only parts of the message are compared, so its wording may change as long as the field and the
  // file name stay in it.
  for (const Case& k : cases) {
    EXPECT_NE(k.error.find(k.expected), std::string::npos) << k.error;
    EXPECT_NE(k.error.find(".json"), std::string::npos) << k.error;
  }
  // The counter-check: five complete reward rows must give no error, which shows that the refusals
  // above come from the broken parts and not from the way the text is read.
  EXPECT_EQ(ErrorOf<SeasonReward>("SeasonReward.json",
                                  R"({"rewards":[{"mission":[1],"drag":[1]},{"mission":[2],"drag":[2]},{"mission":[3],"drag":[3]},)"
                                  R"({"mission":[4],"drag":[4]},{"mission":[5],"drag":[5]}]})"),
            "");
}

}  // namespace
