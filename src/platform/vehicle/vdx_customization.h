#pragma once
// Garage changes of a car's wheels and lights, and their saved form: keys made of the name of the
// object that carries the car controller and a suffix ("_FrontCamber", "_RearCamber",
// "_FrontSuspensionsDistance", "_RearSuspensionsDistance", "_HeadlightsColor", "_WheelsSmokeColor").
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

namespace vehicle {

class VDX_CarController;

// Marks a wheel model mounted by ChangeWheels, so the next change removes it and nothing else.
class VDX_MountedWheel : public engine::Component {};

// Bounds of the stored camber (degrees) and suspension distances (m) that LoadStats applies.
struct VDX_StatRanges {
  float camberMin = -30, camberMax = 30;
  float distanceMin = 0, distanceMax = 1;
};

class VDX_Customization {
 public:
  // True for a car; logs "Vehicle is missing!" and refuses null.
  static bool CheckVehicle(const VDX_CarController* car);

  // Camber (degrees) of both front or both rear wheels.
  static void SetFrontCambers(VDX_CarController* car, float angle);
  static void SetRearCambers(VDX_CarController* car, float angle);
  // Suspension travel (m) of both front or both rear wheels; 0.01 or less is taken as 0.05.
  static void SetFrontSuspensionsDistances(VDX_CarController* car, float distance);
  static void SetRearSuspensionsDistances(VDX_CarController* car, float distance);
  // The car's present camber (degrees) and suspension travel (m) of its front or rear axle, as SaveStats stores them.
  static float FrontCamber(const VDX_CarController* car);
  static float RearCamber(const VDX_CarController* car);
  static float FrontTravel(const VDX_CarController* car);
  static float RearTravel(const VDX_CarController* car);
  static void SetHeadlightsColor(VDX_CarController* car, engine::Color color);
  static void SetSmokeColor(VDX_CarController* car, engine::Color color);

  // Stores the car's current camber, suspension distances, headlight and smoke colours under its keys.
  static void SaveStats(VDX_CarController* car);
  // Applies the stored keys to the car; absent keys leave the car's values as they are. A stored camber or
  // distance outside `held` (an edited save) is applied at the nearer end, logged.
  static void LoadStats(VDX_CarController* car, const VDX_StatRanges& held = {});

  // Mounts the wheel model `wheel` (a prefab) on every wheel of `vehicle`: the visual wheel's own mesh is
  // hidden and the copy mounted by an earlier change replaced. The copy is sized so that its largest
  // half-extent is the car's first wheel radius (stored once under "WheelRadius" + the car's name) and
  // widened by toWidth / fromWidth; left-hand wheels are mirrored. With applyRadius every wheel collider
  // gets that first radius back. A width of 0 or a model without bounds leaves that scale at 1 (logged).
  static void ChangeWheels(VDX_CarController* vehicle, const std::string& wheel, bool applyRadius, float fromWidth,
                           float toWidth);

  // Takes the mounted wheel models off again: the car's own wheel meshes show, at the first radius.
  static void RestoreWheels(VDX_CarController* vehicle);

  // Largest half-extent of the combined world bounds of every renderer in `model` and below it (0 for none).
  static float MaxBoundsExtent(engine::GameObject& model);

  // Colour as stored in a key ("r;g;b;a") and back; false (out untouched) for anything else.
  static std::string ColorToString(engine::Color c);
  static bool ColorFromString(const std::string& s, engine::Color& out);
};

}  // namespace vehicle
