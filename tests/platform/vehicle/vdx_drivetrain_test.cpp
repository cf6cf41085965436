/*
 * Checks the drivetrain sums on plain numbers, without a world or a car: gear ratios, engine
 * speed, the split between the axles, automatic shifts, the speed limiter and the air forces.
 * Tables of cases go through one function at a time, and the messages name the case that failed.
 * EngineRpm takes the current engine speed and returns the next one, so its caller has to carry
 * the value from step to step. The tests of ratios and shifts share one six-speed gearbox.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/vehicle/vdx_drivetrain.h"

using namespace vehicle;
using namespace vehicle::drivetrain;

namespace {

// Indexed by gear from 0, which is first; the ratios fall towards top gear, number 5.
const std::vector<float> kGears{3.5f, 2.1f, 1.45f, 1.1f, 0.87f, 0.72f};

TEST(VdxDrivetrain, TotalRatioClampsTheGear) {
  struct Case {
    int gear;
    // Gears out of range take the nearest end: 9 gives 0.72 * 4 = 2.88 and -2 gives 3.5 * 4 = 14.
    float want;
  } cases[] = {{0, 3.5f * 4}, {3, 1.1f * 4}, {5, 0.72f * 4}, {9, 0.72f * 4}, {-2, 3.5f * 4}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(TotalRatio(kGears, c.gear, 4), c.want) << "gear " << c.gear;
  EXPECT_EQ(TotalRatio({}, 0, 4), 0);
}

TEST(VdxDrivetrain, EngineFollowsTheWheelsOnceTheClutchHasCaughtUp) {
  // A free engine moves at most 9000 * 0.02 = 180 rpm in a step, so 800 becomes 980. It stops at
  // its target: 4550 - 180 would be 4370, but the new gear asks for 4500. A locked one takes the
  // wheels' speed at once, up to the limiter.
  struct Case {
    const char* what;
    float current, driven, throttle;
    bool open;
    float want;
    bool locked;
  } cases[] = {
      {"wheels above the slip speed drive the engine", 2000, 5000, 1, false, 5000, true},
      {"launch at full throttle revs up at the rev rate", 800, 0, 1, false, 800 + 9000 * 0.02f, false},
      {"launch slip speed is reached and held", 3500, 100, 1, false, 3500, false},
      {"idle with no throttle", 2000, 0, 0, false, 2000 - 9000 * 0.02f, false},
      {"open clutch: falls toward the new gear's speed", 6500, 4500, 1, true, 6500 - 9000 * 0.02f, false},
      {"open clutch: and stops there", 4550, 4500, 1, true, 4500, false},
      {"open clutch with the wheels still: idle", 1500, 0, 1, true, 1500 - 9000 * 0.02f, false},
      {"never past the limiter", 6900, 9000, 1, false, 7000, true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the wanted value, so the check passes only if EngineRpm really
    // writes it.
    bool locked = !c.locked;
    float rpm = EngineRpm(c.current, c.driven, c.throttle, 800, 3500, 7000, 9000, 0.02f, c.open, locked);
    EXPECT_NEAR(rpm, c.want, 1e-2f) << c.what;
    EXPECT_EQ(locked, c.locked) << c.what;
  }
}

TEST(VdxDrivetrain, AxleSharesAddUpToOne) {
  struct Case {
    VDX_DriveType type;
    float front, rear;
  } cases[] = {{VDX_DriveType::FWD, 1, 0}, {VDX_DriveType::RWD, 0, 1}, {VDX_DriveType::AWD, 0.5f, 0.5f},
               {VDX_DriveType::BIASED, 0.3f, 0.7f}};
  for (const auto& c : cases) {
    // 0.7 is the rear share and counts for BIASED only, where the front gets the remaining 0.3.
    EXPECT_FLOAT_EQ(AxleShare(c.type, true, 0.7f), c.front);
    EXPECT_FLOAT_EQ(AxleShare(c.type, false, 0.7f), c.rear);
  }
}

TEST(VdxDrivetrain, AutomaticShiftsAtTheThresholdsWithHysteresis) {
  struct Case {
    const char* what;
    int gear;
    float rpm, down;
    // The result is a change of gear, 1, -1 or 0, and not a gear number. For the drop into first,
    // 0.92 of shift-up is 5980 rpm: 5667 passes, 6333 does not, since it would soon shift up
    // again.
    int want;
  } cases[] = {
      {"at the shift-up rpm", 0, 6500, 3500, 1},
      {"just below it", 0, 6499, 3500, 0},
      {"top gear never shifts up", 5, 7000, 3500, 0},
      {"below shift-down in a middle gear", 3, 3000, 3500, -1},
      {"second to first lands at 3400 * 3.5 / 2.1 = 5667, under 0.92 of shift-up", 1, 3400, 3500, -1},
      {"second to first would land at 6333, too near shift-up: hold", 1, 3800, 4000, 0},
      {"first gear never shifts down", 0, 900, 3500, 0},
      {"between the thresholds", 2, 5000, 3500, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AutomaticShift(kGears, c.gear, c.rpm, 6500, c.down), c.want) << c.what;
  EXPECT_EQ(AutomaticShift({3.0f}, 0, 9000, 6500, 3500), 0);
  // Gear 7 does not exist in a six-speed box; holding is right, as there is no ratio to read.
  EXPECT_EQ(AutomaticShift(kGears, 7, 9000, 6500, 3500), 0);
}

TEST(VdxDrivetrain, LimiterFadesToZeroAtTopSpeed) {
  struct Case {
    // The fade lies within the last km/h: 199 still has full drive, 199.7 half. Reversing counts
    // by its size, without the sign.
    float speed, want;
  } cases[] = {{0, 1}, {150, 1}, {199, 1}, {199.7f, 0.5f}, {200, 0}, {230, 0}, {-199.7f, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(LimiterFactor(c.speed, 200), c.want, 1e-4f) << c.speed;
  EXPECT_EQ(LimiterFactor(10, 0), 0);
}

TEST(VdxDrivetrain, AeroForcesGrowWithTheSquareOfSpeed) {
  // Half the air density of 1.225 times drag area times speed squared, in metres a second: 171.5 N
  // at 20.
  EXPECT_FLOAT_EQ(AirDrag(20, 0.7f), 0.5f * 1.225f * 0.7f * 400);
  EXPECT_FLOAT_EQ(AirDrag(40, 0.7f), 4 * AirDrag(20, 0.7f));
  EXPECT_FLOAT_EQ(AirDrag(-20, 0.7f), AirDrag(20, 0.7f));
  EXPECT_FLOAT_EQ(DownForce(300, 100), 300);
  // The first argument is the force at 100 km/h, so twice the speed gives 300 * 2 * 2 = 1200.
  EXPECT_FLOAT_EQ(DownForce(300, 200), 1200);
  EXPECT_FLOAT_EQ(DownForce(-5, 200), 0);
}

TEST(VdxDrivetrain, SlipRpmRunsFromIdleToLaunch) {
  EXPECT_FLOAT_EQ(SlipRpm(0, 800, 3500), 800);
  EXPECT_FLOAT_EQ(SlipRpm(1, 800, 3500), 3500);
  // Halfway between the two: 800 + 0.5 * 2700 = 2150. Throttle above 1 counts as 1.
  EXPECT_FLOAT_EQ(SlipRpm(0.5f, 800, 3500), 2150);
  EXPECT_FLOAT_EQ(SlipRpm(3, 800, 3500), 3500);
  EXPECT_FLOAT_EQ(SlipRpm(1, 800, 500), 800);  // a launch speed under idle means idle
}

}  // namespace
