// The car on a flat road: acceleration, gearbox, top speed, brakes, steering, rollover, the torque
// curve, who shifts by itself, parking, and the same trajectory for the same inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/render/particle_system.h"
#include "vehicle_rig.h"

namespace {

using vehicletest::Rig;
using namespace vehicle;
using engine::Vec3;

// Every car of the list with the 0-100 km/h window its figures should give (stock, automatic, aids on).
struct Figures {
  const char* model;
  // Both ends are accepted. A car that never reaches 100 km/h keeps the time -1 and so misses the
  // lower end.
  double from, to;  // seconds
};
const Figures kCars[] = {
    {"Car_KestrelHatch", 8.0, 10.0}, {"Car_VantaCoupe", 7.5, 10.0}, {"Car_OrrinSedan", 7.5, 10.0},
    {"Car_BrambleGT", 6.0, 8.5},     {"Car_SableRS", 4.5, 7.0},     {"Car_CorvidTurbo", 4.0, 6.5},
    {"Car_HaldenS", 4.0, 6.5},       {"Car_MistralR", 4.0, 6.5},    {"Car_PikeEvo", 3.0, 5.0},
    {"Car_TamsinV8", 3.8, 6.0},      {"Car_AurexHyper", 2.5, 4.5},  {"Car_NimbusZero", 2.5, 4.0},
};

// gtest finds this overload by argument-dependent lookup and prints the model name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Figures& f, std::ostream* os) { *os << f.model; }

class CarOnRoad : public ::testing::TestWithParam<Figures> {};

// One full-throttle run gives every figure: the time to 100 km/h, the highest speed, the last gear
// and the number of downshifts.
TEST_P(CarOnRoad, AcceleratesShiftsUpAndHoldsItsTopSpeed) {
  Rig rig;
  VDX_CarController* car = rig.Spawn(GetParam().model);
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(car->speed, 0, 0.1f) << "settled at rest";
  double t100 = -1;
  float top = 0;
  int gear = 0, downshifts = 0;
  // A step is 0.02 s, so 50 steps make a second. The run lasts about 30 s even when top speed
  // comes early, which leaves time for an overshoot or a late downshift to show, and it gives up
  // after 120 s.
  for (int i = 1; i <= 120 * 50 && (top < car->maxSpeed - 0.8f || i < 30 * 50); ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
    // Latched at the first crossing. Since i starts at 1, it equals the steps already taken: a
    // crossing at i = 425 gives 8.5 s.
    if (t100 < 0 && car->speed >= 100) t100 = i * 0.02;
    top = std::max(top, car->speed);
    // Compared with the gear after the previous step, so a shift down that is undone later in the
    // run still counts.
    if (car->currentGear < gear) ++downshifts;
    gear = car->currentGear;
  }
  EXPECT_GE(t100, GetParam().from);
  EXPECT_LE(t100, GetParam().to);
  // Gears count from 0, so the last one is totalGears - 1 and the check allows one gear below it:
  // with totalGears at 6, gears 4 and 5 pass.
  EXPECT_GE(gear, car->totalGears - 2) << "an automatic box works up through the gears";
  EXPECT_EQ(downshifts, 0) << "full throttle on the flat never shifts down";
  EXPECT_GE(top, car->maxSpeed - 0.8f) << "reaches its top speed";
  EXPECT_LE(top, car->maxSpeed + 0.3f) << "and never passes it";
  EXPECT_LT(car->engineRPM, car->maxEngineRPM) << "top speed is the limiter's, not the rev limiter's";
}

// The model name becomes the end of the test's name, so it must be unique in the list and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryModel, CarOnRoad, ::testing::ValuesIn(kCars),
                         [](const auto& info) { return std::string(info.param.model); });

// Speeds up to 100 km/h and returns the distance to a standstill under full brake.
struct Stop {
  float distance = 0;
  float drift = 0;  // sideways
  bool absActed = false;
};
// The caller sets the aids before the call, as the car is used as it comes. Position is taken only
// once the car has coasted back below 100 km/h, so both runs brake from nearly the same speed.
Stop BrakeFrom100(Rig& rig, VDX_CarController* car) {
  for (int i = 0; i < 30 * 50 && car->speed < 100.5f; ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
  }
  car->throttleInput = 0;
  // The run-up ends a little above 100 km/h by an amount that depends on the last step. Coasting
  // down removes that difference before the distance is measured.
  for (int i = 0; i < 5 * 50 && car->speed >= 100; ++i) rig.Steps(1);
  Vec3 p0 = car->transform().position();
  Stop s;
  // Ends at 0.05 and not at exactly 0, which a settling car might not report; the cap is 1000
  // steps, or 20 s.
  for (int i = 0; i < 1000 && car->speed > 0.05f; ++i) {
    car->brakeInput = 1;
    rig.Steps(1);
    s.absActed = s.absActed || car->ABSAct;
  }
  Vec3 p1 = car->transform().position();
  s.distance = (p1 - p0).Magnitude();
  // The car drives along +z, so its change in x is the sideways drift. The distance above is the
  // straight line between both points and includes it.
  s.drift = std::fabs(p1.x - p0.x);
  return s;
}

TEST(CarBrakes, StopFrom100InThirtyToSixtyMetresStraight) {
  for (const char* model : {"Car_KestrelHatch", "Car_OrrinSedan", "Car_MistralR", "Car_NimbusZero"}) {
    Stop withAbs, locked;
    {
      // Each run gets a rig and a car of its own, so the second does not start with the speed,
      // position or wheel state the first one left.
      Rig rig;
      withAbs = BrakeFrom100(rig, rig.Spawn(model));
    }
    {
      Rig rig;
      auto* car = rig.Spawn(model);
      car->ABS = false;
      locked = BrakeFrom100(rig, car);
    }
    for (const Stop& s : {withAbs, locked}) {
      EXPECT_GE(s.distance, 30) << model;
      EXPECT_LE(s.distance, 60) << model;
      EXPECT_LT(s.drift, 0.3f) << model;
    }
    EXPECT_TRUE(withAbs.absActed) << model;
    // The margin of 1 m keeps a chance difference between the two runs from passing as the effect
    // of ABS.
    EXPECT_LT(withAbs.distance, locked.distance - 1) << model << ": ABS keeps the grip a locking wheel loses";
  }
}

TEST(CarSteering, TurnsTowardTheSteeredSide) {
  struct Case {
    float steer, speed;
  } cases[] = {{-1, 30}, {1, 30}, {-0.5f, 90}, {0.5f, 90}, {0, 60}};
  for (const auto& c : cases) {
    Rig rig;
    auto* car = rig.Spawn("Car_OrrinSedan");
    // Brings the car to the case's speed in a straight line first, for at most 30 s, so that the
    // displacement measured below comes from the steered part alone.
    for (int i = 0; i < 30 * 50 && car->speed < c.speed; ++i) {
      car->throttleInput = 1;
      rig.Steps(1);
    }
    Vec3 p0 = car->transform().position();
    // 75 steps are 1.5 s of steady steering under light throttle.
    for (int i = 0; i < 75; ++i) {
      car->throttleInput = 0.4f;
      car->steerInput = c.steer;
      rig.Steps(1);
    }
    Vec3 d = car->transform().position() - p0;
    Vec3 heading = car->transform().forward();
    SCOPED_TRACE(::testing::Message() << "steer " << c.steer << " at " << c.speed);
    // The unsteered case is the control: the car must hold its line, with its heading within about
    // 2.6 degrees of +z.
    if (c.steer == 0) {
      EXPECT_LT(std::fabs(d.x), 0.2f);
      EXPECT_GT(heading.z, 0.999f);
    } else {
      // Multiplying by the steer makes left and right share one check, as two negatives give a
      // positive. It also scales the demand: at steer -0.5 the car must move more than 4 m to the
      // left, since -4 * -0.5 = 2.
      EXPECT_GT(d.x * c.steer, 2) << "moved to the steered side";
      EXPECT_GT(heading.x * c.steer, 0.2f) << "and faces that way";
    }
    // An up.y of 0.95 is a lean of about 18 degrees.
    EXPECT_GT(car->transform().up().y, 0.95f) << "on its wheels";
  }
}

TEST(CarRollover, RollsWhenPushedHardSidewaysButNotWhenNudged) {
  struct Case {
    float force;  // N at roof height for 0.2 s
    bool rolls;
  } cases[] = {{5000, false}, {15000, false}, {40000, true}, {60000, true}};
  for (const auto& c : cases) {
    Rig rig;
    auto* car = rig.Spawn("Car_OrrinSedan");
    // Tracks the smallest up.y of the whole run, not the last one, so a car that rolls right over
    // and lands on its wheels still counts as rolled. 1 is the value when upright.
    float lowest = 1;
    for (int i = 0; i < 150; ++i) {
      // The force is added again in each of the first 10 steps. Its direction and point are
      // recomputed from the car's transform, so the push leans with the body.
      if (i < 10) car->rigid()->AddForceAtPosition(car->transform().right() * c.force, car->transform().TransformPoint({0, 1.3f, 0}));
      rig.Steps(1);
      lowest = std::min(lowest, car->transform().up().y);
    }
    if (c.rolls) {
      // up.y falls below 0 once the car has tilted by more than 90 degrees.
      EXPECT_LT(lowest, 0) << c.force << " N: goes past its side";
    } else {
      // 0.9 allows a lean of up to about 26 degrees while it rocks.
      EXPECT_GT(lowest, 0.9f) << c.force << " N: rocks and stays on its wheels";
    }
  }
}

TEST(CarEngine, CurveScaledByOnePointTwoScalesMaxTorque) {
  Rig rig;
  auto* car = rig.Spawn("Car_BrambleGT");
  const float stockMax = car->maxEngineTorque;
  // At the keys' own speeds (between them the kept tangents shape the curve).
  std::vector<float> rpms, stock;
  for (const auto& k : car->engineTorqueCurve.keys()) {
    rpms.push_back(k.time);
    stock.push_back(car->EngineTorqueAt(k.time));
  }
  // As the garage does it: each key removed and added back with 1.2 times its value.
  for (int i = 0; i < car->engineTorqueCurve.length(); ++i) {
    VDX_CurveKey k = car->engineTorqueCurve[i];
    // The key is copied before it is removed. Its time stays the same, so it sorts back to index i
    // and the loop meets each key once.
    car->engineTorqueCurve.RemoveKey(i);
    k.value *= 1.2f;
    car->engineTorqueCurve.AddKey(k);
  }
  // The checks come after a step, which gives the car the chance to take the edited curve into its
  // maximum.
  rig.Steps(1);
  EXPECT_NEAR(car->maxEngineTorque, 1.2f * stockMax, 1e-3f);
  for (size_t i = 0; i < stock.size(); ++i) EXPECT_NEAR(car->EngineTorqueAt(rpms[i]), 1.2f * stock[i], 0.05f) << rpms[i];
  // Setting the maximum alone scales the whole curve too.
  car->maxEngineTorque = stockMax;
  // The curve stands at 1.2 times stock here, so putting the stock maximum back must shrink it by
  // the same ratio: a key of 300 raised to 360 returns to 300.
  rig.Steps(1);
  for (size_t i = 0; i < stock.size(); ++i) EXPECT_NEAR(car->EngineTorqueAt(rpms[i]), stock[i], 0.05f) << rpms[i];
}

// Both cars are the same model under one setting, so what differs is who drives: the player
// through the input axes, the opponent through its own throttle field.
TEST(CarGearbox, DriverlessCarShiftsByItselfWhileThePlayerShiftsByHand) {
  Rig rig;
  VDX_Settings::Instance().useAutomaticGear = false;
  auto* player = rig.Spawn("Car_OrrinSedan", {-4, 0, 0}, false);
  auto* opponent = rig.Spawn("Car_OrrinSedan", {4, 0, 0});
  VDX_SceneManager::RegisterPlayerVehicle(player, true, true);
  engine::Input::Reset();
  engine::Input::SetAxis("Throttle", 1);
  int opponentTop = 0;
  for (int i = 0; i < 8 * 50; ++i) {
    opponent->throttleInput = 1;
    rig.Steps(1);
    // Records the highest gear reached, so the check does not depend on the gear the opponent
    // happens to be in at the end.
    opponentTop = std::max(opponentTop, opponent->currentGear);
  }
  EXPECT_TRUE(opponent->AutomaticGear());
  EXPECT_FALSE(player->AutomaticGear());
  EXPECT_GE(opponentTop, 2) << "the opponent shifted up on its own";
  EXPECT_EQ(player->currentGear, 0) << "the manual player car waits for the driver";
  // After 8 s at full throttle in the lowest gear the engine has nowhere left to go, which shows
  // that no shift came by itself.
  EXPECT_GT(player->engineRPM, player->maxEngineRPM - 200) << "on the limiter";
  EXPECT_FLOAT_EQ(player->throttleInput, 1) << "the keyboard's throttle reached the player car";
  engine::Input::Press("ShiftUp");
  // The press must last through a step to be seen. The second step, after the release, shows that
  // it is not counted again.
  rig.Steps(1);
  engine::Input::Release("ShiftUp");
  EXPECT_EQ(player->currentGear, 1);
  rig.Steps(1);
  EXPECT_EQ(player->currentGear, 1) << "one press, one shift";
  // The input state is static and outlives the rig, so a throttle left at 1 would reach the next
  // test that has a player car.
  engine::Input::Reset();
}

TEST(CarInputs, ControlDecidesWhoWritesTheInputs) {
  Rig rig;
  auto* car = rig.Spawn("Car_KestrelHatch");
  engine::Input::Reset();
  engine::Input::SetAxis("Throttle", 0.7f);
  engine::Input::SetAxis("Steer", -0.25f);
  // Not the player's car: code's inputs stay whatever the keyboard does.
  car->throttleInput = 0.2f;
  rig.Steps(2);
  EXPECT_FLOAT_EQ(car->throttleInput, 0.2f);
  VDX_SceneManager::RegisterPlayerVehicle(car, true, true);
  rig.Steps(2);
  EXPECT_FLOAT_EQ(car->throttleInput, 0.7f);
  EXPECT_FLOAT_EQ(car->steerInput, -0.25f);
  EXPECT_FLOAT_EQ(car->inputs.throttleInput, 0.7f) << "the record mirrors what the controls gave";
  // Control taken away: the player's last inputs are dropped, and code may drive again.
  VDX_SceneManager::SetControl(car, false);
  // The axes still stand at 0.7 and -0.25 here, so the zeros below show that they are no longer
  // read.
  rig.Steps(1);
  EXPECT_EQ(car->throttleInput, 0);
  EXPECT_EQ(car->steerInput, 0);
  car->brakeInput = 1;
  rig.Steps(2);
  EXPECT_EQ(car->brakeInput, 1);
  // Out-of-range values from code are clamped before they act.
  car->throttleInput = 5;
  car->steerInput = -3;
  rig.Steps(1);
  EXPECT_EQ(car->throttleInput, 1);
  EXPECT_EQ(car->steerInput, -1);
  engine::Input::Reset();
}

// With the automatic box the held brake turns into reverse drive from a standstill, and the
// throttle brings the car back to forward. Speed is signed, so backing up reads as negative.
TEST(CarGearbox, AutomaticPlayerCarBacksUpOnTheBrake) {
  Rig rig;
  auto* car = rig.Spawn("Car_KestrelHatch");
  VDX_SceneManager::RegisterPlayerVehicle(car, true, true);
  engine::Input::Reset();
  engine::Input::SetAxis("Brake", 1);
  rig.Steps(3 * 50);
  EXPECT_EQ(car->direction, -1);
  EXPECT_LT(car->speed, -5) << "reversing";
  engine::Input::SetAxis("Brake", 0);
  engine::Input::SetAxis("Throttle", 1);
  // Four seconds have to cover stopping the backward roll, changing direction and getting past 5
  // km/h.
  rig.Steps(4 * 50);
  EXPECT_EQ(car->direction, 1);
  EXPECT_GT(car->speed, 5);
  engine::Input::Reset();
}

TEST(CarNitrous, BoostsOnlyWhenSwitchedOnAndUsesItUp) {
  struct Case {
    bool useNOS;
  } cases[] = {{false}, {true}};
  float reached[2] = {};
  for (int k = 0; k < 2; ++k) {
    Rig rig;
    auto* car = rig.Spawn("Car_BrambleGT");
    car->useNOS = cases[k].useNOS;
    car->NoSRegenerateTime = 0;
    for (int i = 0; i < 3 * 50; ++i) {
      car->throttleInput = 1;
      // Boost is asked for in both runs, so the switch is the one thing that differs.
      car->boostInput = 1;
      rig.Steps(1);
    }
    reached[k] = car->speed;
    if (cases[k].useNOS) {
      // The tank starts at 100 and the boost lasts 3 s, so NoSConsumption is an amount per second:
      // a value of 10 would leave 70.
      EXPECT_NEAR(car->NoS, 100 - 3 * car->NoSConsumption, 1.5f);
    } else {
      EXPECT_EQ(car->NoS, 100);
    }
  }
  EXPECT_GT(reached[1], reached[0] + 2) << "nitrous adds torque";
}

TEST(CarAids, TractionControlHoldsTheLaunchOnTheClutch) {
  struct Case {
    bool tcs;
  } cases[] = {{true}, {false}};
  float worstSlip[2] = {};
  for (int k = 0; k < 2; ++k) {
    Rig rig;
    auto* car = rig.Spawn("Car_MistralR");
    car->TCS = cases[k].tcs;
    bool acted = false;
    for (int i = 0; i < 50; ++i) {
      car->throttleInput = 1;
      rig.Steps(1);
      worstSlip[k] = std::max(worstSlip[k], car->RearLeftWheelCollider->wheelSlipAmountForward);
      acted = acted || car->TCSAct;
      // About half a second into the launch, while the clutch should still be slipping.
      if (i == 25 && cases[k].tcs) {
        EXPECT_NEAR(car->engineRPM, car->launchRPM, 1) << "the launch clutch holds the engine";
      }
    }
    EXPECT_EQ(acted, cases[k].tcs);
  }
  EXPECT_LT(worstSlip[0], 0.25f) << "held near the threshold of 0.2";
  EXPECT_GT(worstSlip[1], 2 * worstSlip[0]) << "without traction control the rear wheels spin up";
}

TEST(CarAids, StabilityControlBrakesAgainstASpin) {
  // A handbrake flick at speed makes the tail step out; ESP counters it, the car without spins further.
  float yawRate[2] = {};
  bool acted[2] = {};
  for (int k = 0; k < 2; ++k) {
    Rig rig;
    auto* car = rig.Spawn("Car_HaldenS");
    car->ESP = k == 0;
    // Off in both runs, so that the steering helper does not shape the yaw and the comparison
    // rests on ESP.
    car->steeringHelper = false;
    for (int i = 0; i < 30 * 50 && car->speed < 90; ++i) {
      car->throttleInput = 1;
      rig.Steps(1);
    }
    // The flick lasts 0.8 s, with the handbrake on for the first 0.3 s. ESP activity and yaw are
    // recorded here alone, not during the run-up.
    for (int i = 0; i < 40; ++i) {
      car->throttleInput = 0.5f;
      car->steerInput = 0.6f;
      car->handbrakeInput = i < 15 ? 1.f : 0.f;
      rig.Steps(1);
      acted[k] = acted[k] || car->ESPAct;
      yawRate[k] = std::max(yawRate[k], std::fabs(car->rigid()->angularVelocity().y));
    }
  }
  EXPECT_TRUE(acted[0]);
  EXPECT_FALSE(acted[1]);
  EXPECT_LT(yawRate[0], yawRate[1]);
}

// Cars whose driven wheels used to grip a held body (all-wheel drive, a light front-wheel drive) and a
// strong rear-wheel drive: held along z at full throttle, each spins its driven wheels in place.
TEST(CarBurnout, FrozenAlongZTheDrivenWheelsSpinAndSmokeButTheCarStays) {
  for (const char* model : {"Car_SableRS", "Car_KestrelHatch", "Car_MistralR"}) {
    SCOPED_TRACE(model);
    Rig rig;
    auto* car = rig.Spawn(model);  // settled on its wheels first, as on the start line
    // Traction control would hold back the very wheelspin this test looks for.
    car->TCS = false;
    car->rigid()->SetConstraints(engine::FreezePositionZ);
    const float z0 = car->transform().position().z;
    for (int i = 0; i < 2 * 50; ++i) {
      car->throttleInput = 1;
      rig.Steps(1);
    }
    EXPECT_NEAR(car->transform().position().z, z0, 0.01f);
    EXPECT_GT(car->engineRPM, 3500);
    for (auto* w : car->allWheelColliders) {
      auto* smoke = w->GetComponentInChildren<engine::ParticleSystem>();
      ASSERT_NE(smoke, nullptr);
      // On an all-wheel drive car every wheel takes the first branch; the second covers the free
      // axle of the others, which stays still because the body does.
      if (w->canPower) {
        EXPECT_GT(w->wheelCollider.rpm, 200) << "the driven wheels spin in place";
        EXPECT_GT(w->totalSlip, 1) << "and slide";
        EXPECT_TRUE(smoke->emissionEnabled());
      } else {
        EXPECT_LT(std::fabs(w->wheelCollider.rpm), 5);
        EXPECT_FALSE(smoke->emissionEnabled());
      }
    }
    // Off the throttle the clutch no longer drags the held wheels round.
    car->throttleInput = 0;
    rig.Steps(50);
    for (auto* w : car->allWheelColliders) EXPECT_LT(std::fabs(w->wheelCollider.rpm), 5);
    car->throttleInput = 1;
    rig.Steps(50);
    car->rigid()->SetConstraints(engine::None);
    rig.Steps(15);
    // Adds one rear and one front wheel, so the check works whichever axle is driven. The release
    // comes with the wheels already spinning, and 0.3 s later they must still slide.
    EXPECT_GT(car->RearLeftWheelCollider->totalSlip + car->FrontLeftWheelCollider->totalSlip, 1)
        << "released, it launches on spinning wheels";
    rig.Steps(35);
    EXPECT_GT(car->transform().position().z, z0 + 1) << "released, it goes";
  }
}

// Held across its heading (a car facing +z frozen along x), a car grips and drives off as usual.
TEST(CarBurnout, HeldAcrossItsHeadingTheCarDrivesOff) {
  Rig rig;
  auto* car = rig.Spawn("Car_SableRS");
  car->TCS = false;
  car->rigid()->SetConstraints(engine::FreezePositionX);
  const float z0 = car->transform().position().z;
  for (int i = 0; i < 50; ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
  }
  EXPECT_GT(car->transform().position().z, z0 + 2);
  // The counterpart of the burnout, where a driven wheel's slip exceeds 1: a constraint across the
  // heading must not be taken for a car held in place.
  for (auto* w : car->allWheelColliders) EXPECT_LT(w->totalSlip, 0.35f);
}

TEST(CarParking, AShowroomCarSitsStillAndCostsNoWheelWork) {
  Rig rig;
  // As the showroom makes them: not the player's, no control, engine off, and even with no floor under it.
  auto* floating = rig.Spawn("Car_HaldenS", {30, 2, 0}, false);
  VDX_SceneManager::SetControl(floating, false);
  VDX_SceneManager::SetEngine(floating, false);
  auto* onRoad = rig.Spawn("Car_HaldenS", {0, 0, 0});
  VDX_SceneManager::SetControl(onRoad, false);
  VDX_SceneManager::SetEngine(onRoad, false);
  rig.Steps(2 * 50);
  for (auto* car : {floating, onRoad}) {
    EXPECT_TRUE(car->parked());
    EXPECT_TRUE(car->rigid()->IsSleeping());
  }
  // Taken once both cars are parked, so the settling of the first 2 s does not count as movement.
  Vec3 a = floating->transform().position(), b = onRoad->transform().position();
  rig.Steps(5 * 50);
  EXPECT_EQ(floating->transform().position(), a);
  EXPECT_EQ(onRoad->transform().position(), b);
  EXPECT_NEAR(b.y, 0, 0.02f) << "on its wheels";
  // Starting the engine alone keeps it parked (a showroom car idling); the throttle wakes it.
  VDX_SceneManager::SetEngine(onRoad, true);
  rig.Steps(10);
  EXPECT_TRUE(onRoad->parked());
  // Control is still off, so this write stands in for code driving the car; a throttle above zero
  // is what ends parking.
  onRoad->throttleInput = 1;
  rig.Steps(50);
  EXPECT_FALSE(onRoad->parked());
  EXPECT_GT(onRoad->speed, 5);
  // A deactivated car leaves the simulation.
  const int bodies = engine::PhysicsWorld::Of(rig.world()).bodyCount();
  floating->gameObject().SetActive(false);
  // Compared with the count just before, so whatever else the world holds does not matter.
  EXPECT_EQ(engine::PhysicsWorld::Of(rig.world()).bodyCount(), bodies - 1);
}

TEST(CarWheels, AWheelOrItsHolderMovedOnADrivingCarMovesItsMountAtTheNextStep) {
  Rig rig;
  auto* car = rig.Spawn("Car_KestrelHatch");
  ASSERT_NE(car, nullptr);
  car->throttleInput = 0.5f;
  rig.Steps(20);
  VDX_WheelCollider* w = car->allWheelColliders[0];
  engine::Transform& t = w->transform();
  engine::Transform* holder = t.parent();
  // The holder has to be an object between wheel and car: if it were the car itself, moving it
  // would move the whole body and leave the mount unchanged.
  ASSERT_TRUE(holder && holder != &car->transform());
  const Vec3 before = w->mountLocal();
  t.SetLocalPosition(t.localPosition() + Vec3{-0.1f, 0, 0});  // a wider track
  rig.Steps(1);
  EXPECT_NEAR(w->mountLocal().x, before.x - 0.1f, 1e-4f);
  holder->SetLocalPosition(holder->localPosition() + Vec3{0, 0.05f, 0});  // the whole axle raised
  rig.Steps(1);
  EXPECT_NEAR(w->mountLocal().y, before.y + 0.05f, 1e-4f);
  // A transform put in between counts from then on too.
  engine::Transform& spacer = rig.world().CreateObject("Spacer", &car->transform())->transform();
  holder->SetParent(&spacer, false);
  spacer.SetLocalPosition({0, 0.02f, 0});
  rig.Steps(1);
  // The holder keeps its own 0.05 under the new parent and the spacer adds 0.02, giving 0.07.
  EXPECT_NEAR(w->mountLocal().y, before.y + 0.07f, 1e-4f);
  // A second move of the spacer alone shows that it is followed from now on, not just read when it
  // was inserted: 0.05 + 0.04 = 0.09.
  spacer.SetLocalPosition({0, 0.04f, 0});
  rig.Steps(1);
  EXPECT_NEAR(w->mountLocal().y, before.y + 0.09f, 1e-4f);
  // The visual wheel takes a turned mount too.
  engine::GameObject* model = w->wheelModel.get();
  ASSERT_NE(model, nullptr);
  holder->SetLocalRotation(engine::Quat::Euler(0, 10, 0));
  rig.Steps(1);
  Vec3 at;
  engine::Quat turned;
  w->GetWorldPose(at, turned);
  // Compares where the two rotations point, because a quaternion and its negative are the same
  // rotation and their components could differ.
  EXPECT_LT((model->transform().rotation() * Vec3::Forward() - turned * Vec3::Forward()).Magnitude(), 1e-4f);
  EXPECT_LT((model->transform().position() - at).Magnitude(), 1e-4f);
}

// Scripted inputs for two cars that meet: positions every step.
std::vector<Vec3> Drive() {
  Rig rig;
  auto* a = rig.Spawn("Car_SableRS", {-3, 0, 0});
  auto* b = rig.Spawn("Car_CorvidTurbo", {3, 0, 12});
  std::vector<Vec3> path;
  for (int i = 0; i < 12 * 50; ++i) {
    a->throttleInput = i < 300 ? 1.f : 0.3f;
    // The weave repeats about every 314 steps, or 6.3 s, and grows from a tenth to 0.8 of full
    // lock after step 150.
    a->steerInput = std::sin(static_cast<float>(i) * 0.02f) * (i > 150 ? 0.8f : 0.1f);
    a->brakeInput = (i > 450 && i < 480) ? 1.f : 0.f;
    a->handbrakeInput = (i > 350 && i < 370) ? 1.f : 0.f;
    b->throttleInput = 0.6f;
    b->steerInput = -0.3f;
    rig.Steps(1);
    path.push_back(a->transform().position());
    path.push_back(b->transform().position());
  }
  return path;
}

TEST(CarDeterminism, SameInputsGiveTheSameTrajectory) {
  std::vector<Vec3> first = Drive(), second = Drive();
  ASSERT_EQ(first.size(), second.size());
  // Two entries make a step, so half the index names it: entry 7 is car b at step 3. The first
  // mismatch ends the test, as later ones would merely follow from it.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i / 2;
  // Two runs in which nothing moved would match as well, so car a must end more than 50 m from
  // where it was after the first step.
  EXPECT_GT((first[first.size() - 2] - first[0]).Magnitude(), 50) << "they really drove";
}

}  // namespace
