/*
 * Holds one set of vehicle settings for the whole process, filled from an optional asset on first
 * use and again on Reload. Instance hands out a reference to the same object each time, so a
 * change made by one caller is seen by the others until Reload overwrites it.
 */
#include "platform/vehicle/vdx_settings.h"

#include <filesystem>

#include "platform/engine/resources.h"

namespace vehicle {
namespace {
VDX_Settings Load() {
  // The asset is optional: a build without it runs on the defaults, and says so once.
  if (!std::filesystem::exists(engine::Resources::DataDir() / "VDX_Settings.json")) {
    static bool told = false;
    if (!told) engine::Log::Info("vehicle settings: no VDX_Settings asset, using the defaults");
    told = true;
    return {};
  }
  const VDX_Settings* s = engine::Resources::Load<VDX_Settings>("VDX_Settings");
  // Returns a copy, so later changes to the shared settings do not alter the loaded asset; a
  // failed load gives the defaults.
  return s ? *s : VDX_Settings{};
}
bool g_loaded = false;
}  // namespace

VDX_Settings& VDX_Settings::Instance() {
  static VDX_Settings s;
  if (!g_loaded) {
    // Assigns into the existing object, so references obtained before a Reload stay valid and show
    // the new values.
    s = Load();
    g_loaded = true;
  }
  return s;
}

void VDX_Settings::Reload() {
  g_loaded = false;
  Instance();
}

VDX_ControlType VDX_Settings::controlType() const {
  switch (controllerType) {
    case 1: return VDX_ControlType::Gyro;
    case 2: return VDX_ControlType::SteeringWheel;
    // Any number other than 1 or 2 falls back to touch buttons.
    default: return VDX_ControlType::TouchScreen;
  }
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_Settings& s) {
  r.Field(j, "controllerType", s.controllerType, 0, 2);
  r.Field(j, "UIButtonSensitivity", s.UIButtonSensitivity, 0, 1000);
  r.Field(j, "UIButtonGravity", s.UIButtonGravity, 0, 1000);
  r.Field(j, "gyroSensitivity", s.gyroSensitivity, 0, 1000);
  r.Field(j, "useAutomaticGear", s.useAutomaticGear);
  r.Field(j, "mobileControllerEnabled", s.mobileControllerEnabled);
  r.Field(j, "useFixedWheelColliders", s.useFixedWheelColliders);
  r.Field(j, "dontUseSkidmarks", s.dontUseSkidmarks);
  r.Field(j, "dontUseAnyParticleEffects", s.dontUseAnyParticleEffects);
  r.Field(j, "skidmarkCapacity", s.skidmarkCapacity, 0, 1000000);
}

}  // namespace vehicle
