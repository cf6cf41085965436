#include "platform/vehicle/vdx_drivetrain.h"

#include <algorithm>
#include <cmath>

namespace vehicle::drivetrain {

float TotalRatio(const std::vector<float>& gears, int gear, float finalRatio) {
  if (gears.empty()) return 0;
  int g = std::clamp(gear, 0, static_cast<int>(gears.size()) - 1);
  return gears[static_cast<std::size_t>(g)] * finalRatio;
}

float SlipRpm(float throttle, float idleRpm, float launchRpm) {
  float t = std::clamp(throttle, 0.f, 1.f);
  return idleRpm + (std::max(launchRpm, idleRpm) - idleRpm) * t;
}

float EngineRpm(float currentRpm, float drivenRpm, float throttle, float idleRpm, float launchRpm, float maxRpm,
                float revRate, float dt, bool clutchOpen, bool& locked) {
  // Clutch open (a shift): the engine falls or rises to the speed the wheels will ask of it in the new gear.
  float target = clutchOpen ? std::max(drivenRpm, idleRpm) : std::max(drivenRpm, SlipRpm(throttle, idleRpm, launchRpm));
  locked = !clutchOpen && drivenRpm >= SlipRpm(throttle, idleRpm, launchRpm);
  float rpm;
  if (locked) {
    rpm = drivenRpm;  // rigidly coupled: the engine turns with the wheels
  } else {
    float step = revRate * dt;
    rpm = currentRpm + std::clamp(target - currentRpm, -step, step);
  }
  return std::clamp(rpm, 0.f, maxRpm);
}

float AxleShare(VDX_DriveType type, bool frontAxle, float rearBias) {
  switch (type) {
    case VDX_DriveType::FWD: return frontAxle ? 1.f : 0.f;
    case VDX_DriveType::RWD: return frontAxle ? 0.f : 1.f;
    case VDX_DriveType::AWD: return 0.5f;
    case VDX_DriveType::BIASED: {
      float r = std::clamp(rearBias, 0.f, 1.f);
      return frontAxle ? 1.f - r : r;
    }
  }
  return 0;
}

int AutomaticShift(const std::vector<float>& gears, int gear, float engineRpm, float shiftUpRpm, float shiftDownRpm) {
  const int n = static_cast<int>(gears.size());
  if (n < 2 || gear < 0 || gear >= n) return 0;
  if (engineRpm >= shiftUpRpm && gear < n - 1) return 1;
  if (engineRpm < shiftDownRpm && gear > 0) {
    float cur = gears[static_cast<std::size_t>(gear)];
    float lower = gears[static_cast<std::size_t>(gear - 1)];
    float after = cur > 0 ? engineRpm * lower / cur : engineRpm;
    // Hysteresis: never shift down into a gear that would ask for the next shift up at once.
    if (after < shiftUpRpm * 0.92f) return -1;
  }
  return 0;
}

float LimiterFactor(float speedKmh, float maxSpeedKmh) {
  constexpr float kBand = 0.6f;  // km/h over which the torque fades out
  if (maxSpeedKmh <= 0) return 0;
  return std::clamp((maxSpeedKmh - std::fabs(speedKmh)) / kBand, 0.f, 1.f);
}

float AirDrag(float speedMs, float dragArea) { return 0.5f * kAirDensity * std::max(dragArea, 0.f) * speedMs * speedMs; }

float DownForce(float downForceAt100, float speedKmh) {
  float s = speedKmh / 100.f;
  return std::max(downForceAt100, 0.f) * s * s;
}

}  // namespace vehicle::drivetrain
