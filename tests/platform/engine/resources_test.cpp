/*
 * Writes small JSON files into a temporary data folder and loads them through Resources, then
 * checks how the data folder is located and how prefabs are built. Tuning and its ReadJson stand
 * for a typical data type: each field has a default, and a range where one applies. A file either
 * loads whole or gives null with an error naming the file and the problem. Loaded objects are
 * cached by name, so each case uses a name of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"

namespace {

struct Tuning {
  int laps = 3;
  float grip = 1;
  std::string name = "default";
  std::vector<int> gears;
  float speed = 100;
  std::vector<float> ratios;
};
// Chosen by the type of its last argument when Tuning is loaded. The extra numbers are the
// inclusive limits for a value, or for each element of a list.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, Tuning& t) {
  r.Field(j, "laps", t.laps);
  r.Field(j, "grip", t.grip);
  r.Field(j, "name", t.name);
  r.Field(j, "gears", t.gears);
  r.Field(j, "speed", t.speed, 0, 400);
  r.Field(j, "ratios", t.ratios, 0.1, 10);
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("st_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The data folder is a process-wide setting, so the old one is kept for TearDown to put back.
    saved = engine::Resources::DataDir();
    engine::Resources::SetDataDir(dir);
  }
  void TearDown() override {
    engine::Resources::SetDataDir(saved);
    std::filesystem::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
  std::filesystem::path dir, saved;
};

TEST_F(ResourcesTest, LoadsOnceKeepsDefaultsAndIgnoresUnknownKeys) {
  Write("Tuning", R"({"laps": 5, "gears": [1, 2, 3], "Laps": 9, "extra": true})");
  const Tuning* t = engine::Resources::Load<Tuning>("Tuning");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->laps, 5);  // keys are case-sensitive: "Laps" is not "laps"
  EXPECT_EQ(t->name, "default");
  EXPECT_EQ(t->gears, (std::vector<int>{1, 2, 3}));
  Write("Tuning", R"({"laps": 7})");
  // The same pointer comes back although the file now says 7.
  EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning"), t);  // cached: read once
}

TEST_F(ResourcesTest, BadFilesAreClearErrorsNotCrashes) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* logged;
  };
  // The integer rows guard against silent wrapping: 18446744073709551615 is 2^64 - 1 and would
  // turn into -1 as a signed 64-bit value. 99999999999 fits 64 bits but not 32. 1e39 is above the
  // largest float, about 3.4e38.
  const Case cases[] = {
      {"Missing", nullptr, "cannot read"},
      {"Garbage", "{laps: ", "not valid JSON"},
      {"WrongType", R"({"grip": "high"})", "field 'grip' must be a number"},
      {"WrongElement", R"({"gears": [1, "two"]})", "field 'gears[1]' must be an integer"},
      {"TooBig", R"({"laps": 99999999999})", "field 'laps' is out of the 32-bit range"},
      {"WrapsToMinusOne", R"({"laps": 18446744073709551615})", "field 'laps' is beyond the 64-bit integer range"},
      {"HugeWholeFloat", R"({"laps": 1e20})", "field 'laps' is beyond the 64-bit integer range"},
      {"FloatOverflow", R"({"grip": 1e39})", "field 'grip' is out of the float range"},
      {"BelowRange", R"({"speed": -1})", "field 'speed' must be from 0 to 400, is -1"},
      {"AboveRange", R"({"speed": 5e8})", "field 'speed' must be from 0 to 400, is 500000000"},
      {"ElementOutOfRange", R"({"ratios": [1.5, 0.01]})", "field 'ratios[1]' must be from 0.1 to 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) Write(c.name, c.text);
    engine::LogCapture log;
    // One bad field rejects the whole file; no object with some fields filled in is returned.
    EXPECT_EQ(engine::Resources::Load<Tuning>(c.name), nullptr);
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.name, engine::LogLevel::Error));
  }
}

TEST(DataDirTest, FoundFromTheProgramOrTheEnvironmentNotTheSourceTree) {
  ::unsetenv("STREETTUNER_ASSETS");
  const std::filesystem::path found = engine::Resources::LocateDataDir();
  EXPECT_TRUE(std::filesystem::exists(found / "KX_PlayerCars.json")) << found;
  // Beside the test program (the build tree's link), not a path compiled in.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The expected folder is beside the program's own folder: a program at /b/tests/t finds
  // /b/assets/data.
  EXPECT_EQ(found, exe.parent_path() / "assets" / "data");
  ::setenv("STREETTUNER_ASSETS", "/opt/elsewhere", 1);
  // The variable names the assets folder and "data" is added to it. An explicit setting is
  // returned without requiring the folder to exist.
  EXPECT_EQ(engine::Resources::LocateDataDir(), std::filesystem::path("/opt/elsewhere/data"));
  ::unsetenv("STREETTUNER_ASSETS");
}

TEST(PrefabTest, InstantiateRunsAwakeAfterTheBuilderAtThePose) {
  struct Probe : engine::Component {
    int speed = 0;
    // Starts at -1 so that the failures differ: -1 means Awake never ran, 0 means it ran before
    // the builder set speed.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  engine::testing::World w;
  engine::Resources::RegisterPrefab("ProbeCar", [](engine::World& world) {
    auto* o = world.CreateObject("ProbeCar");
    o->AddComponent<Probe>()->speed = 42;  // a field set by the builder is there in Awake
    world.CreateObject("Wheel", &o->transform());
    return o;
  });
  auto* car = w->Instantiate("ProbeCar", {1, 2, 3}, engine::Quat::Euler(0, 90, 0));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<Probe>()->seenInAwake, 42);
  EXPECT_NEAR(car->transform().position().z, 3, 1e-5);
  // The wheel made by the builder stays attached to the instance.
  EXPECT_EQ(car->transform().childCount(), 1);
  engine::LogCapture log;
  EXPECT_EQ(w->Instantiate("NoSuchPrefab"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchPrefab", engine::LogLevel::Error));
}

}  // namespace
