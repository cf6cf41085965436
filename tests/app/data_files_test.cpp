// The game's own data files with one number made hostile: each load fails with the file and the field named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "drag/QuickRaceSettings.h"
#include "driving/UpgradeStages.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_PlayerCars.h"
#include "garage/appearance/GarageLooks.h"
#include "garage/appearance/KX_Wheels.h"
#include "garage/performance/CarSwappableEngines.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_test_support.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_car_data.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Works on a temporary copy of the data folder, so a spoiled file never reaches the real one. The
// loader is pointed back in TearDown, while dir_ still exists.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetDataDir replaces it; it is both the source of the copy and the value to
    // restore.
    saved_ = engine::Resources::DataDir();
    fs::copy(saved_, dir_.path() / "data", fs::copy_options::recursive);
    engine::Resources::SetDataDir(dir_.path() / "data");
  }
  void TearDown() override { engine::Resources::SetDataDir(saved_); }

  engine::test::TempDir dir_;
  fs::path saved_;
};

// Each case makes the same round: load the good file, spoil one field, load again, check the
// outcome and the log, restore the file.
TEST_F(DataFilesTest, EveryNumberIsCheckedForItsRange) {
  struct Case {
    const char* file;     // under the data folder, without ".json"
    const char* pointer;  // the field made bad
    json value;
    std::function<bool()> loads;
    const char* logged;
    // Left empty, it means one bad number must make the whole file fail.
    std::function<size_t()> rows = {};  // a list of independent rows: the file loads without the bad row
  };
  // These loaders reduce each kind of data to one question: does it give an object, or null
  // because the file was refused?
  const auto car = [] { return vehicle::VDX_CarData::Load("Car_KestrelHatch") != nullptr; };
  const auto cars = [] { return game::KX_PlayerCars::Instance() != nullptr; };
  const auto missions = [] { return game::LevelManager::instance() != nullptr; };
  const auto drags = [] { return game::Drag_LevelManager::Instance() != nullptr; };
  const auto rewards = [] { return game::SeasonReward::Instance() != nullptr; };
  const auto pool = [] { return game::MultiplayerDragRace::Instance() != nullptr; };
  const auto rules = [] {
    return engine::Resources::Load<game::KX_QuellmarkProperties>("KX_QuellmarkProperties") != nullptr;
  };
  const auto looks = [] { return game::GarageLooks::Instance() != nullptr; };
  const auto wheels = [] { return game::KX_Wheels::Instance() != nullptr; };
  const auto engines = [] {
    return engine::Resources::Load<game::CarSwappableEngines>("CarSwappableEngines") != nullptr;
  };
  const auto quick = [] { return game::QuickRaceSettings::Instance() != nullptr; };
  const auto stages = [] { return game::UpgradeStages::Instance() != nullptr; };
  // The row counters follow the pointer unchecked, so they may run only after the matching loader
  // has returned true.
  const auto carRows = [] { return game::KX_PlayerCars::Instance()->cars.size(); };
  const auto spoilerRows = [] { return game::GarageLooks::Instance()->spoilers.size(); };
  const auto wheelRows = [] { return game::KX_Wheels::Instance()->wheels.size(); };
  // Values are picked to hit different checks. 1e39 exceeds the largest float, about 3.4e38, while
  // 1e30 fits and fails on the range of mass instead. 18446744073709551615 is 2^64 - 1, too big
  // for a signed 64-bit number; -2147483648 still fits 32 bits and fails only for being below 0. A
  // pointer such as /cars/1/price shows up in the log as cars[1].price, both counting from 0.
  const Case cases[] = {
      {"cars/Car_KestrelHatch", "/engine/maxRPM", 5e8, car, "field 'engine.maxRPM' must be from 0 to 20000"},
      {"cars/Car_KestrelHatch", "/mass", 1e39, car, "field 'mass' is out of the float range"},
      {"cars/Car_KestrelHatch", "/mass", 1e30, car, "field 'mass' must be from 1 to 100000"},
      {"cars/Car_KestrelHatch", "/engine/torqueCurve/1/torque", -300, car, "field 'engine.torqueCurve[1].torque'"},
      {"cars/Car_KestrelHatch", "/gears/0", 1e9, car, "field 'gears[0]' must be from 0 to 50"},
      {"cars/Car_KestrelHatch", "/body/size", json::array({1, 1e7, 1}), car, "field 'body.size[1]'"},
      {"KX_PlayerCars", "/cars/1/price", json(18446744073709551615ull), cars, "field 'cars[1].price' is beyond the 64-bit", carRows},
      {"KX_PlayerCars", "/cars/1/price", -1, cars, "field 'cars[1].price' must be from 0 to 1000000000", carRows},
      {"LevelManager", "/levels/0/Amount", -2147483648LL, missions, "field 'levels[0].Amount' must be from 0"},
      {"LevelManager", "/levels/0/Timeleft", 1e6, missions, "field 'levels[0].Timeleft' must be from 0 to 3600"},
      {"Drag_LevelManager", "/drag_levels/0/Amount", 1e12, drags, "field 'drag_levels[0].Amount' is out of the 32-bit"},
      {"SeasonReward", "/rewards/0/mission/0", -3, rewards, "field 'rewards[0].mission[0]' must be from 0"},
      {"MultiplayerDragRace", "/cars/0/maxEngineTorque", 1e30, pool, "field 'cars[0].maxEngineTorque'"},
      {"KX_QuellmarkProperties", "/_totalNearMissMoneyMP", 2000000000, rules, "field '_totalNearMissMoneyMP'"},
      {"GarageLooks", "/spoilers/0/price", -1, looks, "field 'spoilers[0].price' must be from 0", spoilerRows},
      {"GarageLooks", "/paintPrice", json(18446744073709551615ull), looks, "field 'paintPrice' is beyond the 64-bit"},
      {"KX_Wheels", "/wheels/0/price", -500, wheels, "field 'wheels[0].price' must be from 0", wheelRows},
      {"CarSwappableEngines", "/engines/0/amount", -6000, engines, "field 'engines[0].amount' must be from 0"},
      {"QuickRaceSettings", "/probeTimeoutSeconds", 1e300, quick, "field 'probeTimeoutSeconds' must be from 0 to 86400"},
      {"UpgradeStages", "/Engine/5", 1e30, stages, "field 'Engine[5]' must be from 0.01 to 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    const fs::path file = dir_.path() / "data" / (std::string(c.file) + ".json");
    // Kept byte for byte, because several cases share a file and each must start from a good one.
    const std::string original = engine::test::ReadBytes(file);
    json j = json::parse(original);
    // Writing through a JSON pointer would create a missing field, so a misspelt pointer has to be
    // caught here, before the write.
    ASSERT_TRUE(j.contains(json::json_pointer(c.pointer))) << "no such field in the shipped file";
    // Without this the load could be answered by an object left from an earlier case.
    engine::Resources::ClearCache();
    ASSERT_TRUE(c.loads()) << "the shipped file must load";
    const size_t shippedRows = c.rows ? c.rows() : 0;
    j[json::json_pointer(c.pointer)] = c.value;
    engine::test::WriteBytes(file, j.dump());
    // The good object was loaded a moment ago; it must leave the cache or the spoiled file would
    // not be read.
    engine::Resources::ClearCache();
    // Starts after the good load, so the messages checked below come from the spoiled file.
    engine::LogCapture log;
    if (c.rows) {
      // Must stop the test on failure, since c.rows() would follow a null pointer next.
      ASSERT_TRUE(c.loads());
      EXPECT_EQ(c.rows(), shippedRows - 1) << "the bad row alone is dropped";
    } else {
      EXPECT_FALSE(c.loads());
    }
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    // filename() drops the folder: cars/Car_KestrelHatch is looked for as Car_KestrelHatch.json.
    EXPECT_TRUE(log.Contains(fs::path(c.file).filename().string() + ".json", engine::LogLevel::Error));
    engine::test::WriteBytes(file, original);
  }
}

// Sets maxRPM directly, past the limit of 20000 that loading enforces, so the scan itself must
// cope with any value. At 5e8 neighbouring floats lie 32 apart, so a counter raised by 1 would
// stand still and never reach the end.
TEST(CarDataTest, PowerScanEndsWhateverTheEngineSpeed) {
  vehicle::VDX_CarData d;
  d.torqueCurve = {{1000, 200}, {5000, 300}, {7000, 250}};
  for (const float maxRpm : {7000.f, 5e8f, 3e38f}) {
    SCOPED_TRACE(maxRpm);
    d.maxRPM = maxRpm;
    const float kw = d.CurvePowerKW();
    // The curve itself gives the floor: 300 Nm at 5000 rpm is about 157 kW and 250 Nm at 7000 rpm
    // about 183 kW. The upper bound catches a result that grows with maxRPM.
    EXPECT_GT(kw, 150.f);
    EXPECT_LT(kw, 1e4f);
  }
}

}  // namespace
