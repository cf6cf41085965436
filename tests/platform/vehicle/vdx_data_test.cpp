// The car data files, their checks, and the settings asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_settings.h"

namespace {

using namespace vehicle;

TEST(CarData, EveryListedCarHasAValidFileWithItsStatedPower) {
  const auto* list = game::KX_PlayerCars::Instance();
  ASSERT_NE(list, nullptr);
  // A car added to the list must change this number too, and take its place by power, as the loop
  // wants rising values.
  ASSERT_EQ(list->Count(), 12);
  float lastPower = 0;
  for (const auto& row : list->cars) {
    const VDX_CarData* s = VDX_CarData::Load(row.playerCar);
    ASSERT_NE(s, nullptr) << row.playerCar;
    EXPECT_EQ(s->displayName, row.vehicleName);
    // The stated power and the torque curve are separate data in the file, so they can drift
    // apart. Two per cent is allowed: 1.8 kW for a car of 90 kW.
    EXPECT_NEAR(s->CurvePowerKW(), s->powerKW, s->powerKW * 0.02f) << row.playerCar << ": the curve gives the stated power";
    EXPECT_GT(s->powerKW, lastPower) << row.playerCar << ": each car of the list is stronger than the one before";
    lastPower = s->powerKW;
    EXPECT_NE(s->body.style, engine::BodyStyle::Wedge) << row.playerCar << ": each car has a body style of its own";
    // The top gear must leave the rev limiter above the top speed, or the limiter would never be reached.
    float wheelRpm = s->topSpeed / 3.6f / s->wheelRadius * 9.5493f;
    // Top speed / 3.6 is metres a second, divided by the radius it is radians a second, and 9.5493
    // (60 / 2 pi) makes that rpm. At 180 km/h on a 0.3 m wheel: 50 / 0.3 * 9.5493 = about 1592 rpm
    // at the wheel, which top gear and final drive multiply into engine rpm.
    EXPECT_LT(wheelRpm * s->gears.back() * s->finalDrive, s->maxRPM) << row.playerCar;
  }
  // No null check is needed here: the loop has already ended the test if any car failed to load.
  // With the rising order, these two ends bound every car of the list.
  EXPECT_EQ(VDX_CarData::Load(list->cars.front().playerCar)->powerKW, 90);
  EXPECT_EQ(VDX_CarData::Load(list->cars.back().playerCar)->powerKW, 600);
}

TEST(CarData, BrokenFilesAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    // Text that must appear somewhere in the error. The driveType and gears cases carry a valid
    // two-point curve, so that the curve is not what gets refused.
    const char* field;
  } cases[] = {
      {R"({"mass": 0})", "mass"},
      {R"({"engine": {"torqueCurve": [{"rpm": 1000, "torque": 100}]}})", "engine.torqueCurve"},
      {R"({"engine": {"torqueCurve": [{"rpm": 3000, "torque": 100}, {"rpm": 2000, "torque": 120}]}})",
       "engine.torqueCurve[1].rpm"},
      {R"({"engine": {"torqueCurve": [{"rpm": 1, "torque": 1}, {"rpm": 2, "torque": 1}]}, "driveType": 5})", "driveType"},
      {R"({"engine": {"torqueCurve": [{"rpm": 1, "torque": 1}, {"rpm": 2, "torque": 1}]}, "gears": [3, 0]})", "gears[1]"},
      {R"({"body": {"size": [1, 2]}})", "size"},
      {R"({"body": {"color": "red"}})", "color"},
      {R"({"wheels": {"radius": "big"}})", "wheels.radius"},
      {R"({"body": {"style": "boat"}})", "style"},
  };
  for (const auto& c : cases) {
    engine::JsonReader r("car.json");
    VDX_CarData s;
    r.Parse(c.json, s);
    // Validate reports into the same reader, so it runs only after a clean parse; otherwise it
    // would judge a half-filled car on top of the parse error.
    if (r.ok()) Validate(r, s);
    EXPECT_FALSE(r.ok()) << c.json;
    EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
  }
}

// Gives each test an empty data directory of its own, so the test decides whether a settings asset
// exists.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = engine::Resources::DataDir();
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("vdx_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Resources::SetDataDir(dir);
  }
  void TearDown() override {
    // The old directory has to be back before Reload, or the settings would be read from the
    // temporary one and stay that way for later tests.
    engine::Resources::SetDataDir(saved);
    std::filesystem::remove_all(dir);
    VDX_Settings::Reload();
  }
  std::filesystem::path saved, dir;
};

TEST_F(SettingsFile, DefaultsWithoutTheAssetAndItsValuesWithIt) {
  // The settings outlive a single test, so without this the values loaded from the former
  // directory would still be in place.
  VDX_Settings::Reload();
  EXPECT_TRUE(VDX_Settings::Instance().useAutomaticGear);
  EXPECT_EQ(VDX_Settings::Instance().controllerType, 0);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Reload reads it.
  std::ofstream(dir / "VDX_Settings.json") << R"({"controllerType": 2, "useAutomaticGear": false, "gyroSensitivity": 3.5,
                                                  "dontUseSkidmarks": true})";
  VDX_Settings::Reload();
  const auto& s = VDX_Settings::Instance();
  EXPECT_EQ(s.controlType(), VDX_ControlType::SteeringWheel);
  EXPECT_FALSE(s.useAutomaticGear);
  EXPECT_FLOAT_EQ(s.gyroSensitivity, 3.5f);
  EXPECT_TRUE(s.dontUseSkidmarks);
  EXPECT_TRUE(s.mobileControllerEnabled) << "keys not in the file keep their defaults";
  // Changes made by the game last for the run, until reloaded.
  VDX_Settings::Instance().useAutomaticGear = true;
  EXPECT_TRUE(VDX_Settings::Instance().useAutomaticGear);
}

TEST_F(SettingsFile, ABrokenAssetFallsBackToTheDefaults) {
  // Valid JSON, but text where a number belongs, so the fault is in the field and not in the
  // syntax.
  std::ofstream(dir / "VDX_Settings.json") << R"({"controllerType": "wheel"})";
  engine::LogCapture log;
  VDX_Settings::Reload();
  EXPECT_EQ(VDX_Settings::Instance().controllerType, 0);
  EXPECT_TRUE(log.Contains("controllerType", engine::LogLevel::Error));
}

}  // namespace
