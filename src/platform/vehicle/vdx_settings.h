#pragma once
// The package's settings asset: how the player controls the car and which effects the wheels make.
// Loaded from the data asset "VDX_Settings" (defaults when the file is absent) as each scene starts, and
// changed in place by the scene's components for the rest of that scene.
#include "platform/engine/json_reader.h"

namespace vehicle {

// On-screen control layouts.
enum class VDX_ControlType { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

struct VDX_Settings {
  int controllerType = 0;             // = 0; VDX_ControlType: 0 touch buttons, 1 tilt, 2 steering wheel
  float UIButtonSensitivity = 10;     // = 10; how fast the steering buttons move the steering (per second)
  float UIButtonGravity = 10;         // = 10; how fast released buttons let the steering centre (per second)
  float gyroSensitivity = 2;          // = 2; tilt to steering gain
  bool useAutomaticGear = true;       // = true; the gearbox of the player's car (driverless cars are always automatic)
  bool mobileControllerEnabled = true;  // = true; on-screen controls in use
  bool useFixedWheelColliders = true;   // = true; wheel mass = car mass / 15 for a steadier ride
  bool dontUseSkidmarks = false;        // = false; no skid marks at all when true
  bool dontUseAnyParticleEffects = false;  // = false; no wheel smoke when true
  int skidmarkCapacity = 1024;          // = 1024; segments kept per scene before the oldest are reused

  // The scene's settings: loaded on first use, then shared and mutable.
  static VDX_Settings& Instance();
  // Back to the asset's values (each scene's start, tests, a restart in the same process).
  static void Reload();
  VDX_ControlType controlType() const;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_Settings& s);

}  // namespace vehicle
