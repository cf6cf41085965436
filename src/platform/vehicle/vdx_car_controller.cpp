/*
 * Simulates one car per fixed step: FixedUpdate takes the controls, measures the speed, lets a
 * still car sleep, then works out gear, nitrous, torques and driver aids, steps the wheels and
 * pushes the gathered force and torque into the rigid body once. The order matters: Drivetrain
 * writes each wheel's torques, steer angle and canPower flag, Aids reads them to set spin limits
 * and extra braking, and HeldClutch works within those limits before the wheels step. Gearbox runs
 * ahead of Drivetrain, so it decides on the clutch state and driven revs of the step before.
 * Update handles shift keys, lamps and wheel models.
 */
#include "platform/vehicle/vdx_car_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_light.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;
namespace dt = drivetrain;

namespace {
constexpr float kEfficiency = 0.9f;     // gearbox and final drive losses
constexpr int kParkSteps = 50;          // one second still before the car sleeps
constexpr float kLowSpeed = 2.0f;       // m/s, as in the tyre model
constexpr float kGearHold = 1.0f;       // s after a shift before the automatic box shifts down

float MoveTowards(float v, float target, float step) { return v + std::clamp(target - v, -step, step); }
// A NaN or infinite pedal counts as 0; a clamp alone would let NaN through into the torques.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

// Any wheel other than the two assigned front ones counts as rear, extra wheels included.
bool IsFront(const VDX_CarController& c, const VDX_WheelCollider* w) {
  return w == c.FrontLeftWheelCollider || w == c.FrontRightWheelCollider;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void VDX_CarController::Awake() {
  rigid_ = GetComponent<engine::Rigidbody>();
  if (!rigid_) engine::Log::Error("car '{}' has no rigid body; it will not drive", name());
  if (engineTorqueCurve.length() == 0) {
    // A car given only a peak torque gets a generic petrol curve under it.
    float peak = maxEngineTorque > 0 ? maxEngineTorque : 250.f;
    // Each pair is a fraction of the way from idle to maximum revs and a fraction of the peak.
    // With 1000 and 7000 rpm and a peak of 250, the third key lies at 4600 rpm with the full 250,
    // the last at 7000 rpm with 187.5.
    const float shape[][2] = {{0, 0.55f}, {0.3f, 0.82f}, {0.6f, 1.0f}, {0.85f, 0.92f}, {1.0f, 0.75f}};
    for (auto& k : shape) engineTorqueCurve.AddKey(minEngineRPM + (maxEngineRPM - minEngineRPM) * k[0], peak * k[1]);
    engineTorqueCurve.SmoothTangents();
  }
  SyncCurve();
  CollectWheels();
  totalGears = static_cast<int>(gears.size());
  // The steering helper compares headings from step to step; without this the first step would see
  // a turn that never happened.
  lastForward_ = transform().forward();
  if (auto* sm = VDX_SceneManager::Instance(world())) sm->Add(this);
  if (runEngineAtAwake) StartEngine();
}

void VDX_CarController::Start() {
  massSeen_ = -1;  // the first step sets the centre of mass and the springs' shares
}

void VDX_CarController::OnEnable() {
  stillSteps_ = 0;
  parked_ = false;
}

// Inputs that other code gave a car without an input source are left as they are.
void VDX_CarController::OnDisable() {
  // A hidden car forgets the controls, so it does not drive off when shown again.
  if (hadInputSource_) {
    SetInputs({});
    hadInputSource_ = false;
  }
}

void VDX_CarController::OnDestroy() {
  if (auto* sm = listedIn_.get()) sm->Remove(this);
}

// Keeps the assigned wheels only when all four are found on this car; one missing or foreign wheel
// drops them all and they are picked by position instead. With fewer than four wheels found, the
// four stay null and the wheels go into allWheelColliders only, where they count as rear.
void VDX_CarController::CollectWheels() {
  auto found = gameObject().GetComponentsInChildren<VDX_WheelCollider>(true);
  auto has = [&](VDX_WheelCollider* w) { return w && std::find(found.begin(), found.end(), w) != found.end(); };
  if (!has(FrontLeftWheelCollider) || !has(FrontRightWheelCollider) || !has(RearLeftWheelCollider) ||
      !has(RearRightWheelCollider)) {
    // Unassigned: the two foremost wheels are the front axle, the two rearmost the rear, left by x < 0.
    FrontLeftWheelCollider = FrontRightWheelCollider = RearLeftWheelCollider = RearRightWheelCollider = nullptr;
    if (found.size() >= 4) {
      std::vector<VDX_WheelCollider*> byZ = found;
      auto z = [&](VDX_WheelCollider* w) { return transform().InverseTransformPoint(w->transform().position()).z; };
      auto x = [&](VDX_WheelCollider* w) { return transform().InverseTransformPoint(w->transform().position()).x; };
      // Stable, so wheels at the same z keep the order they were found in and the pick is
      // repeatable.
      std::stable_sort(byZ.begin(), byZ.end(), [&](auto* a, auto* b) { return z(a) > z(b); });
      auto pair = [&](VDX_WheelCollider* a, VDX_WheelCollider* b, VDX_WheelCollider*& left, VDX_WheelCollider*& right) {
        if (x(a) <= x(b)) { left = a; right = b; } else { left = b; right = a; }
      };
      // With six wheels at z 2, 2, 0, 0, -2 and -2 the middle pair stays unassigned and joins the
      // list below as extra wheels.
      pair(byZ[0], byZ[1], FrontLeftWheelCollider, FrontRightWheelCollider);
      pair(byZ[byZ.size() - 1], byZ[byZ.size() - 2], RearLeftWheelCollider, RearRightWheelCollider);
    }
  }
  allWheelColliders.clear();
  for (auto* w : {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider})
    if (w) allWheelColliders.push_back(w);
  for (auto* w : found)
    if (std::find(allWheelColliders.begin(), allWheelColliders.end(), w) == allWheelColliders.end())
      allWheelColliders.push_back(w);
  for (auto* w : allWheelColliders) w->FindCar();
  // No real mass equals -1, so the next step works out the springs' shares for the new set of
  // wheels.
  massSeen_ = -1;
}

// ---------------------------------------------------------------- calls

void VDX_CarController::StartEngine() {
  engineRunning = true;
  // An engine still spinning down keeps its higher revs.
  if (engineRPM < minEngineRPM) engineRPM = minEngineRPM;
}

// The revs are not zeroed here; Drivetrain lets them run down at engineRevRate.
void VDX_CarController::KillEngine() { engineRunning = false; }

// Refused while a shift is running. From reverse it goes to first gear, which is index 0; in top
// gear nothing happens and no delay starts.
void VDX_CarController::GearShiftUp() {
  if (changingGear) return;
  if (direction < 0) {
    direction = 1;
    // Ends the pedal swap too, or the brake pedal would go on driving the car, now forwards.
    reverseByBrake_ = false;
    currentGear = 0;
  } else if (currentGear < static_cast<int>(gears.size()) - 1) {
    ++currentGear;
  } else {
    return;
  }
  changingGear = true;
  shiftTimer_ = gearShiftingDelay;
}

void VDX_CarController::GearShiftDown() {
  if (changingGear) return;
  if (direction > 0 && currentGear > 0) {
    --currentGear;
  } else if (direction > 0 && currentGear == 0 && speed < 5) {
    // Reverse is reached only from first gear and below 5 km/h. By this route the throttle drives
    // the car backwards, as the pedals are not swapped.
    direction = -1;
    reverseByBrake_ = false;
  } else {
    return;
  }
  changingGear = true;
  shiftTimer_ = gearShiftingDelay;
}

// Jumps to a forward gear without a shift delay. The index is clamped, so 9 on a five-speed box
// becomes 4.
void VDX_CarController::GearShiftTo(int gear) {
  if (gears.empty()) return;
  currentGear = std::clamp(gear, 0, static_cast<int>(gears.size()) - 1);
  direction = 1;
  reverseByBrake_ = false;
}

// Copies the values into the fields the step works on. Nothing is limited here; TakeInputs does
// that in the next step.
void VDX_CarController::SetInputs(const VDX_Inputs& in) {
  inputs = in;
  throttleInput = in.throttleInput;
  brakeInput = in.brakeInput;
  steerInput = in.steerInput;
  handbrakeInput = in.handbrakeInput;
  boostInput = in.boostInput;
}

bool VDX_CarController::AutomaticGear() const { return isPlayer_ ? VDX_Settings::Instance().useAutomaticGear : true; }

float VDX_CarController::EngineTorqueAt(float rpm) const {
  float peak = engineTorqueCurve.MaxValue();
  // A curve edited since the last step defines the torque by itself; otherwise maxEngineTorque scales it.
  float scale = engineTorqueCurve.version() == curveVersion_ && peak > 0 ? maxEngineTorque / peak : 1.f;
  // With a curve peaking at 250 and maxEngineTorque raised to 280, every point is scaled by 1.12.
  // Negative points count as 0.
  return std::max(engineTorqueCurve.Evaluate(rpm), 0.f) * std::max(scale, 0.f);
}

void VDX_CarController::SyncCurve() {
  if (engineTorqueCurve.version() == curveVersion_) return;
  curveVersion_ = engineTorqueCurve.version();
  curvePeak_ = engineTorqueCurve.MaxValue();
  // A new curve brings its own peak, so a maxEngineTorque set before the edit does not carry over.
  maxEngineTorque = curvePeak_;
}

// ---------------------------------------------------------------- step

void VDX_CarController::SetSprungMasses() {
  if (!rigid_) return;
  // Remembered so that FixedUpdate calls this again only after the mass or the COM marker's local
  // position has changed, or after massSeen_ was reset.
  massSeen_ = rigid_->mass;
  if (COM) {
    Vec3 local = transform().InverseTransformPoint(COM->transform().position());
    rigid_->SetCenterOfMass(local);
    comSeen_ = COM->transform().localPosition();
  }
  const Vec3 com = rigid_->centerOfMass();
  float frontZ = 0, rearZ = 0;
  int nf = 0, nr = 0;
  for (auto* w : allWheelColliders) {
    w->RefreshMount();
    if (IsFront(*this, w)) { frontZ += w->mountLocal().z; ++nf; }
    else { rearZ += w->mountLocal().z; ++nr; }
  }
  // With wheels on one axle only there is no lever to split the mass by, so it is shared evenly.
  if (nf == 0 || nr == 0) {
    for (auto* w : allWheelColliders) w->wheelCollider.sprungMass = rigid_->mass / static_cast<float>(allWheelColliders.size());
    return;
  }
  frontZ /= static_cast<float>(nf);
  rearZ /= static_cast<float>(nr);
  // The floor of 0.5 m keeps the division below, and the one for the wanted yaw rate in Aids, away
  // from zero.
  wheelbase_ = std::max(frontZ - rearZ, 0.5f);
  // The axle nearer the centre of mass carries more: with axles at z 1.4 and -1.2 and the centre
  // at 0.4, the front takes 1.6 / 2.6, about 62 percent. The clamp leaves each axle at least a
  // tenth.
  float frontShare = std::clamp((com.z - rearZ) / wheelbase_, 0.1f, 0.9f);
  for (auto* w : allWheelColliders) {
    float share = IsFront(*this, w) ? frontShare / static_cast<float>(nf) : (1 - frontShare) / static_cast<float>(nr);
    w->wheelCollider.sprungMass = rigid_->mass * share;
  }
}

void VDX_CarController::TakeInputs() {
  const bool source = HasInputSource();
  if (source) {
    SetInputs(VDX_InputManager::GetInputs(world()));
  } else if (hadInputSource_) {
    SetInputs({});  // control taken away: the player's last inputs do not stay on
  }
  hadInputSource_ = source;
  // Limited on every step, whatever the source, since SetInputs accepts any value.
  throttleInput = Clamp01(throttleInput);
  brakeInput = Clamp01(brakeInput);
  handbrakeInput = Clamp01(handbrakeInput);
  boostInput = Clamp01(boostInput);
  steerInput = std::isfinite(steerInput) ? std::clamp(steerInput, -1.f, 1.f) : 0.f;
}

// Wakes a parked car and marks it as settling, which stops TryPark from shelving it at once: it
// must stand still on its wheels for the full count again.
void VDX_CarController::Settle() {
  if (!parked_) return;
  parked_ = false;
  stillSteps_ = 0;
  settling_ = true;
  if (rigid_) rigid_->WakeUp();
}

// Returns true when the body sleeps and the rest of the step can be skipped. The handbrake is not
// part of idle, so a car held by it can still park.
bool VDX_CarController::TryPark() {
  const bool idle = throttleInput == 0 && brakeInput == 0 && steerInput == 0 && boostInput == 0;
  if (parked_) {
    // A body that something else has woken ends the parking just as a pedal does.
    if (idle && rigid_->IsSleeping()) return true;
    parked_ = false;
    stillSteps_ = 0;
    rigid_->WakeUp();
    return false;
  }
  bool still = idle && rigid_->velocity().SqrMagnitude() < 0.05f * 0.05f &&
               rigid_->angularVelocity().SqrMagnitude() < 0.05f * 0.05f && !rigid_->isKinematic();
  // A standing car nobody drives (a showroom copy: no control, engine off) stays where it was put at
  // once, ground or not; any other car first settles on its wheels for a second.
  const bool shelved = still && !canControl && !engineRunning && !settling_;
  // One wheel off the ground is enough to keep the count at 0.
  for (auto* w : allWheelColliders) still = still && w->isGrounded();
  if (!still && !shelved) {
    stillSteps_ = 0;
    return false;
  }
  // A shelved car skips the count; any other needs 50 still steps in a row, since a single moving
  // one starts it over.
  if (!shelved && ++stillSteps_ < kParkSteps) return false;
  parked_ = true;
  settling_ = false;
  // The wheels are not stepped while parked, so leftover spin would still be there when the car
  // wakes.
  for (auto* w : allWheelColliders) w->wheelCollider.angularVelocity = w->wheelCollider.rpm = 0;
  rigid_->Sleep();
  return true;
}

void VDX_CarController::Gearbox(float stepDt) {
  totalGears = static_cast<int>(gears.size());
  if (totalGears == 0) return;
  // Keeps the index valid when the gear list has become shorter.
  currentGear = std::clamp(currentGear, 0, totalGears - 1);
  sinceShift_ += stepDt;
  // Stands before the return for manual boxes, whose shifts have to run out as well.
  if (changingGear) {
    shiftTimer_ -= stepDt;
    if (shiftTimer_ <= 0) changingGear = false;
  }
  if (!AutomaticGear()) return;
  // The automatic player car backs up on the brake pedal from a stop, and drives off again on the gas.
  if (HasInputSource() && automaticReverse) {
    // One pedal must be more than half down and the other nearly free, so pressing both never
    // flips the direction. speed is signed km/h, so a car already rolling backwards qualifies too.
    if (direction > 0 && speed < 1 && brakeInput > 0.5f && throttleInput < 0.05f) {
      direction = -1;
      reverseByBrake_ = true;
      currentGear = 0;
    } else if (direction < 0 && speed > -1 && throttleInput > 0.5f && brakeInput < 0.05f) {
      // In reverse by brake the throttle acts as the brake, so holding it first slows the car to
      // under 1 km/h backwards and then drives it off forwards.
      direction = 1;
      reverseByBrake_ = false;
      currentGear = 0;
    }
  }
  if (changingGear || direction < 0 || !engineRunning) return;
  // Decided on the speed the wheels give the engine, not on a free-revving engine.
  const float rpm = locked_ ? engineRPM : std::min(engineRPM, drivenRpm_);
  // With the engine at 3000 rpm on a slipping clutch and the wheels giving 900, the choice is made
  // on 900.
  int s = dt::AutomaticShift(gears, currentGear, rpm, gearShiftUpRPM, gearShiftDownRPM);
  // Up only once the wheels carry the engine (a launch on a slipping clutch stays in first gear), and
  // no shift back down straight after a shift up.
  if ((s > 0 && locked_) || (s < 0 && sinceShift_ > kGearHold)) {
    currentGear += s;
    changingGear = true;
    shiftTimer_ = gearShiftingDelay;
    sinceShift_ = 0;
  }
}

void VDX_CarController::Nitrous(float stepDt) {
  const float pedal = reverseByBrake_ ? brakeInput : throttleInput;
  // Asks for the pedal that drives, which is the brake pedal in reverse by brake.
  boosting = useNOS && engineRunning && boostInput > 0.5f && pedal > 0.5f && NoS > 0;
  if (boosting) NoS -= NoSConsumption * stepDt;
  else if (NoSRegenerateTime > 0) NoS += NoSRegenerateTime * stepDt;
  // The tank runs from 0 to 100, and its use and refill are both per second.
  NoS = std::clamp(NoS, 0.f, 100.f);
}

void VDX_CarController::Drivetrain(float stepDt) {
  // In reverse by brake the pedals trade places: the brake drives and the throttle brakes.
  const float pedal = reverseByBrake_ ? brakeInput : throttleInput;
  const float brakePedal = reverseByBrake_ ? throttleInput : brakeInput;
  const float ratio = dt::TotalRatio(gears, currentGear, finalRatio);
  const float absSpeed = std::fabs(speed);

  // Driven wheels: their share of the torque and their mean spin.
  int poweredFront = 0, poweredRear = 0;
  for (auto* w : allWheelColliders) {
    bool front = IsFront(*this, w);
    // Written anew each step from driveType; Aids and HeldClutch rely on it later in the same
    // step.
    w->canPower = dt::AxleShare(driveType, front, biasedRearShare) > 0;
    if (w->canPower) (front ? poweredFront : poweredRear)++;
  }
  float spin = 0;
  int powered = 0;
  for (auto* w : allWheelColliders)
    if (w->canPower) {
      spin += w->wheelCollider.angularVelocity;
      ++powered;
    }
  spin = powered ? spin / static_cast<float>(powered) : 0.f;
  // Wheels turning against the chosen direction count as 0 rpm, so rolling back in first gear
  // never gives the engine negative revs. A mean spin of 30 rad/s through a total ratio of 10
  // gives about 2865 rpm.
  const float drivenRpm = std::max(spin * static_cast<float>(direction), 0.f) * ratio * dt::kRadPerSecToRpm;
  drivenRpm_ = drivenRpm;

  const bool clutchOpen = changingGear || !engineRunning || ratio <= 0;
  if (engineRunning) {
    engineRPM = dt::EngineRpm(engineRPM, drivenRpm, pedal, minEngineRPM, launchRPM, maxEngineRPM, engineRevRate, stepDt,
                              clutchOpen, locked_);
  } else {
    locked_ = false;
    engineRPM = MoveTowards(engineRPM, 0, engineRevRate * stepDt);
  }

  float torque = 0;
  if (engineRunning && !clutchOpen) {
    torque = EngineTorqueAt(engineRPM) * pedal;
    if (boosting) torque *= NoSTorqueMultiplier;
    // Stands after the boost, so nitrous cannot push the engine past its limit.
    if (engineRPM >= maxEngineRPM - 1) torque = 0;  // rev limiter
    torque *= dt::LimiterFactor(speed, maxSpeed);
    // Engine drag reaches the wheels only through a locked clutch. It grows with the revs and with
    // the lift of the pedal: at half the maximum revs and no pedal it is half of engineBraking
    // times the peak, and the torque turns negative.
    if (locked_ && pedal < 1) {
      float peak = std::max(maxEngineTorque, 0.f);
      torque -= engineBraking * peak * (engineRPM / std::max(maxEngineRPM, 1.f)) * (1 - pedal);
    }
  }
  wheelTorque_ = torque * ratio * kEfficiency;

  // Steering narrows with speed.
  float u = std::clamp(absSpeed / std::max(highspeedsteerAngleAtspeed, 1.f), 0.f, 1.f);
  // With 40 degrees at a standstill and 10 from 100 km/h on, 50 km/h gives 25.
  float lock = steerAngle + (highspeedsteerAngle - steerAngle) * u;

  // A full pull leaves only handbrakeGrip of the sideways grip, so the tail can slide. At 0.6 and
  // half a pull the factor is 0.8.
  const float handGrip = 1 + (std::clamp(handbrakeGrip, 0.f, 1.f) - 1) * handbrakeInput;
  // Engine inertia felt at the wheels grows with the square of the ratio: 0.2 through a ratio of
  // 10 counts as 20. On a slipping clutch the wheels do not carry it.
  const float inertia = locked_ ? engineInertia * ratio * ratio : 0.f;
  for (auto* w : allWheelColliders) {
    auto& p = w->wheelCollider;
    bool front = IsFront(*this, w);
    int onAxle = front ? poweredFront : poweredRear;
    // An axle's share is split over its own driven wheels: a share of 1 over two gives each 0.5.
    // An axle without any gets 0 and no division takes place.
    float share = w->canPower && onAxle ? dt::AxleShare(driveType, front, biasedRearShare) / static_cast<float>(onAxle) : 0.f;
    p.motorTorque = wheelTorque_ * share * static_cast<float>(direction) * w->powerMultiplier;
    w->extraInertiaShare_ = inertia * share;
    float b = w->canBrake ? brakePedal * brakeTorque * w->brakingMultiplier : 0.f;
    if (w->canHandbrake) b += handbrakeInput * handbrakeTorque * w->handbrakeMultiplier;
    // Overwritten, not added to, which also clears the braking the stability aid put on the wheel
    // in the step before.
    p.brakeTorque = b;
    p.steerAngle = w->canSteer ? steerInput * lock * w->steeringMultiplier : 0.f;
    w->sidewaysGripScale = w->canHandbrake ? handGrip : 1.f;
  }
}

void VDX_CarController::Aids() {
  ABSAct = TCSAct = ESPAct = false;
  underSteering = overSteering = false;
  const float v = speed / dt::kMsToKmh;
  for (auto* w : allWheelColliders) {
    auto& p = w->wheelCollider;
    // Opens the limits left from the step before; the aids below then narrow them.
    w->spinFloor = -1e9f;
    w->spinCeiling = 1e9f;
    const float r = std::max(p.radius, 0.01f);
    // Left out at 1 m/s and below, so the brakes can bring the wheels to a full stop. At 20 m/s
    // with a threshold of 0.1 and a radius of 0.3 m the wheel may not turn slower than 60 rad/s;
    // rolling freely it would turn at 66.7.
    if (ABS && p.brakeTorque > 0 && std::fabs(v) > 1 && p.isGrounded) {
      // Hold the braked wheel at the slip of best grip instead of letting it lock.
      if (v > 0) w->spinFloor = v * (1 - ABSThreshold) / r;
      else w->spinCeiling = v * (1 - ABSThreshold) / r;
      // The sign makes braking slip negative in both directions of travel. The flag comes on at 90
      // percent of the threshold because the limit holds the wheel at about the threshold itself.
      if (w->wheelSlipAmountForward * (v > 0 ? 1.f : -1.f) < -ABSThreshold * 0.9f) ABSAct = true;
    }
    if (TCS && w->canPower && p.motorTorque != 0 && p.isGrounded) {
      // Without the 2 m/s minimum the allowance at a standstill would be 0 and the wheels could
      // not start turning.
      float allowance = TCSThreshold * std::max(std::fabs(v), kLowSpeed);
      // The ceiling never drops below a floor set by the braking aid, so the range between them
      // stays valid.
      if (p.motorTorque > 0) w->spinCeiling = std::max((std::max(v, 0.f) + allowance) / r, w->spinFloor);
      else w->spinFloor = std::min((std::min(v, 0.f) - allowance) / r, w->spinCeiling);
      if (std::fabs(w->wheelSlipAmountForward) > TCSThreshold * 0.9f) TCSAct = true;
    }
  }
  // Needs both named axles, and leaves out speeds below 5 m/s, as the grip limit further down
  // divides by the speed.
  if (!ESP || !rigid_ || std::fabs(v) < 5 || !FrontLeftWheelCollider || !FrontRightWheelCollider ||
      !RearLeftWheelCollider || !RearRightWheelCollider)
    return;
  // Yaw rate the steering asks for against the one the car has: brake one wheel to close the gap.
  const Vec3 up = rigid_->rotation() * Vec3::Up();
  float steer = 0.5f * (FrontLeftWheelCollider->wheelCollider.steerAngle + FrontRightWheelCollider->wheelCollider.steerAngle);
  float wanted = v * std::tan(steer * engine::kDeg2Rad) / wheelbase_;
  // No more turn than the tyres can carry at this speed (lateral acceleration of grip times g).
  const auto& side = FrontLeftWheelCollider->wheelCollider.sidewaysFriction;
  // At 20 m/s, 5 degrees of steer and a 2.6 m wheelbase ask for about 0.67 rad/s; a grip of 1
  // carries only 9.81 / 20, so 0.49 is used.
  const float most = side.peakValue * side.stiffness * dt::kGravity / std::fabs(v);
  wanted = std::clamp(wanted, -most, most);
  float actual = Dot(rigid_->angularVelocity(), up);
  float error = actual - wanted;
  if (std::fabs(error) < ESPThreshold) return;
  // Grows from nothing at the threshold to full at twice the threshold: with 0.2, an error of 0.3
  // brakes at half strength.
  float amount = ESPStrength * brakeTorque * std::clamp((std::fabs(error) - ESPThreshold) / ESPThreshold, 0.f, 1.f);
  // When hardly any turn is asked for, the turn the car is making picks the side, as in a spin on
  // a straight.
  bool turningRight = (std::fabs(wanted) > 0.05f ? wanted : actual) > 0;
  if (std::fabs(actual) > std::fabs(wanted)) {
    overSteering = true;
    // Braking the outer front wheel pulls the nose out of the turn; the inner rear wheel, used
    // below, pulls it further in.
    auto* outerFront = turningRight ? FrontLeftWheelCollider : FrontRightWheelCollider;
    outerFront->wheelCollider.brakeTorque += amount;
  } else {
    underSteering = true;
    auto* innerRear = turningRight ? RearRightWheelCollider : RearLeftWheelCollider;
    innerRear->wheelCollider.brakeTorque += amount;
  }
  ESPAct = true;
}

// A body held along its heading never catches up with a slipping clutch, so the clutch grabs instead:
// on the throttle the driven wheels turn at least with the engine, and break loose against the ground.
void VDX_CarController::HeldClutch() {
  const int frozen = rigid_->constraints();
  if (!(frozen & engine::FreezePosition) || !engineRunning || changingGear) return;
  const float pedal = reverseByBrake_ ? brakeInput : throttleInput;
  const float ratio = dt::TotalRatio(gears, currentGear, finalRatio);
  if (pedal <= 0 || ratio <= 0) return;
  const Vec3 f = rigid_->rotation() * Vec3::Forward();
  // The part of the heading that lies along frozen world axes, from 0 to 1. With only z frozen, a
  // car pointing 30 degrees off z gives 0.75 and counts as held; at 60 degrees it gives 0.25 and
  // does not.
  const float held = (frozen & engine::FreezePositionX ? f.x * f.x : 0.f) + (frozen & engine::FreezePositionY ? f.y * f.y : 0.f) +
                     (frozen & engine::FreezePositionZ ? f.z * f.z : 0.f);
  if (held < 0.5f) return;
  // Engine revs turned back into wheel spin: 3000 rpm through a ratio of 10 is about 31.4 rad/s.
  const float omega = engineRPM / dt::kRadPerSecToRpm / ratio;
  for (auto* w : allWheelColliders) {
    if (!w->canPower || !w->isGrounded()) continue;
    // Raised no further than the ceiling, so the limit set by traction control still holds.
    if (direction > 0) w->spinFloor = std::max(w->spinFloor, std::min(omega, w->spinCeiling));
    else w->spinCeiling = std::min(w->spinCeiling, std::max(-omega, w->spinFloor));
  }
}

// Gathers its forces in body_, which FixedUpdate hands to the rigid body afterwards; only the
// steering helper sets the velocity directly.
void VDX_CarController::BodyForces() {
  const Quat rot = body_.rotation;
  const Vec3 up = rot * Vec3::Up();
  const Vec3 vel = body_.velocity;

  // Anti-roll bars: the more compressed side of an axle lifts the other.
  auto bar = [&](VDX_WheelCollider* l, VDX_WheelCollider* r, float stiffness) {
    if (!l || !r || stiffness <= 0) return;
    // With the right side 0.02 m more compressed and a stiffness of 10000, the body is pushed up
    // by 200 N on the right and down by 200 N on the left. A wheel in the air passes on no force.
    float f = (r->wheelCollider.compression - l->wheelCollider.compression) * stiffness;
    if (l->isGrounded()) body_.AddForceAt(up * -f, body_.position + rot * l->mountLocal());
    if (r->isGrounded()) body_.AddForceAt(up * f, body_.position + rot * r->mountLocal());
  };
  bar(FrontLeftWheelCollider, FrontRightWheelCollider, antiRollFront);
  bar(RearLeftWheelCollider, RearRightWheelCollider, antiRollRear);

  const float v = vel.Magnitude();
  // Works against the whole motion, sideways sliding included. Dividing by v leaves just the
  // direction, hence the guard against a near zero speed.
  if (v > 0.01f) body_.force += vel * (-dt::AirDrag(v, dragCoefficient * frontalArea) / v);
  body_.force += up * -dt::DownForce(downForce, speed);

  // Steering helper: the motion follows part of each turn of the heading while the wheels grip.
  Vec3 fwd = rot * Vec3::Forward();
  int grounded = 0;
  for (auto* w : allWheelColliders) grounded += w->isGrounded() ? 1 : 0;
  if (steeringHelper && grounded >= 2 && v > 3) {
    Vec3 a{lastForward_.x, 0, lastForward_.z}, b{fwd.x, 0, fwd.z};
    // A car pointing almost straight up or down has no usable heading on the ground plane.
    if (a.SqrMagnitude() > 1e-4f && b.SqrMagnitude() > 1e-4f) {
      a = a.Normalized();
      b = b.Normalized();
      float turn = std::atan2(Cross(a, b).y, Dot(a, b)) * engine::kRad2Deg;
      // At a strength of 0.3, a turn of 2 degrees swings the motion by 0.6. A jump of 10 degrees
      // or more within one step, as when a car is placed anew, is not followed.
      if (std::fabs(turn) < 10) rigid_->SetVelocity(Quat::AngleAxis(turn * steerHelperStrength, Vec3::Up()) * vel);
    }
  }
  // Stored even when the helper did not act, so the next comparison does not add up several steps
  // of turning.
  lastForward_ = fwd;
}

void VDX_CarController::FixedUpdate() {
  if (!rigid_ || !rigid_->isActiveAndEnabled()) return;
  const float stepDt = time().deltaTime;
  if (stepDt <= 0) return;
  for (auto* w : allWheelColliders) w->Prefetch();  // read all through the step
  SyncCurve();
  if (rigid_->mass != massSeen_ || (COM && COM->transform().localPosition() != comSeen_)) SetSprungMasses();
  TakeInputs();
  const Quat rot = rigid_->rotation();
  // Signed km/h along the heading: negative in reverse, and sliding sideways does not count.
  // Gearbox, Drivetrain and Aids all work from this value, so it is set ahead of them.
  speed = Dot(rigid_->velocity(), rot * Vec3::Forward()) * dt::kMsToKmh;
  // Leaves before anything is added to the sleeping body.
  if (TryPark()) return;
  Gearbox(stepDt);
  Nitrous(stepDt);
  Drivetrain(stepDt);
  Aids();
  HeldClutch();
  // The body as the step begins; the wheels and the body forces gather into it, pushed in once.
  body_.position = rigid_->position();
  body_.rotation = rot;
  body_.centerOfMass = rigid_->worldCenterOfMass();
  body_.velocity = rigid_->velocity();
  body_.angularVelocity = rigid_->angularVelocity();
  body_.constraints = rigid_->constraints();
  // Cleared on each step, or the last step's push would be applied again.
  body_.force = body_.torque = {};
  VDX_WheelCollider::StepAll(allWheelColliders, body_, *rigid_, stepDt);
  BodyForces();
  rigid_->AddForce(body_.force);
  rigid_->AddTorque(body_.torque);
  for (auto* w : allWheelColliders)
    if (w->isActiveAndEnabled()) w->SkidMarks();
}

void VDX_CarController::Update() {
  static const std::string kShiftUp = "ShiftUp", kShiftDown = "ShiftDown";
  // Presses are read per frame because a frame can pass without a fixed step, which would miss
  // them.
  if (HasInputSource() && !AutomaticGear() && shiftKeys) {
    if (engine::Input::Pressed(kShiftUp)) GearShiftUp();
    if (engine::Input::Pressed(kShiftDown)) GearShiftDown();
  }
  RefreshLamps();  // parked cars too: a showroom car shows its lamps
  if (parked_) return;
  for (auto* w : allWheelColliders) w->Prefetch();
  for (auto* w : allWheelColliders) w->UpdateModel();
}

void VDX_CarController::RefreshLamps() {
  // Gathers what the lamps depend on into one value, so an unchanged car costs a single comparison
  // per frame.
  const LampInputs now{lowBeamHeadLightsOn, highBeamHeadLightsOn, brakeInput > 0.1f, direction < 0, indicatorsOn,
                       headlightsColor};
  // Indicators blink on the clock: while they are on, every frame counts.
  if (now == lampInputs_ && VDX_CarLight::Edits() == lampEdits_ && indicatorsOn == VDX_IndicatorsOn::Off) return;
  lampInputs_ = now;
  lampEdits_ = VDX_CarLight::Edits();
  // References that have become empty are skipped, as are lamps that are switched off, detached or
  // not driven by the car.
  for (const auto& r : lamps_)
    if (VDX_CarLight* l = r.get(); l && l->driven_ && l->isActiveAndEnabled() && !l->detached()) l->Refresh();
}

}  // namespace vehicle
