#pragma once
// The drivetrain's arithmetic, kept free of components so each rule can be checked on its own: engine
// speed from the wheels, the launch clutch, torque shares per axle, the automatic gearbox's choice,
// resistances and the top-speed limiter. The car controller strings them together every fixed step.
#include <vector>

#include "platform/vehicle/vdx_curve.h"

namespace vehicle {

// Which axles the engine drives.
enum class VDX_DriveType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };

namespace drivetrain {

constexpr float kRadPerSecToRpm = 9.549296585513721f;  // 60 / 2 pi
constexpr float kMsToKmh = 3.6f;
constexpr float kAirDensity = 1.225f;  // kg/m³ at sea level
constexpr float kGravity = 9.81f;

// Ratio between engine and wheel for a 0-based gear (reverse uses the first gear's ratio); 0 without gears.
float TotalRatio(const std::vector<float>& gears, int gear, float finalRatio);

// Engine speed the launch clutch lets the engine hold with the wheels still slow: idle at no throttle,
// launchRpm at full.
float SlipRpm(float throttle, float idleRpm, float launchRpm);

// Engine speed this step: the wheels' speed through the gears once the clutch has caught up, the
// clutch's slip speed below it, and with the clutch open (a shift) heading for the new gear's speed;
// `revRate` limits how fast an engine off the clutch moves (rpm per second).
// Returns the new rpm; `locked` tells whether the wheels set it.
float EngineRpm(float currentRpm, float drivenRpm, float throttle, float idleRpm, float launchRpm, float maxRpm,
                float revRate, float dt, bool clutchOpen, bool& locked);

// Share of the drive torque for one axle (0..1) for a drive type; `rearBias` is the rear share of the biased type.
float AxleShare(VDX_DriveType type, bool frontAxle, float rearBias);

// The automatic gearbox: +1 to shift up, -1 to shift down, 0 to hold. Shifts up at the shift-up rpm, and
// down below the shift-down rpm only when the lower gear would not be over the shift-up rpm at once.
int AutomaticShift(const std::vector<float>& gears, int gear, float engineRpm, float shiftUpRpm, float shiftDownRpm);

// Torque factor of the top-speed limiter: 1 well below the top speed, falling to 0 at it (km/h).
float LimiterFactor(float speedKmh, float maxSpeedKmh);

// Air drag along the motion (N, always >= 0) for a speed in m/s.
float AirDrag(float speedMs, float dragArea);

// Down force (N) at a speed: `downForceAt100` at 100 km/h, growing with the square of the speed.
float DownForce(float downForceAt100, float speedKmh);

}  // namespace drivetrain
}  // namespace vehicle
