#pragma once
// The scene's registry of cars: which one is the active player vehicle, every car in the order it came,
// spawning a car model as the player's, and the switches for control and engine.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace vehicle {

class VDX_CarController;
class VDX_Camera;

class VDX_SceneManager : public engine::Component {
 public:
  engine::Ref<VDX_CarController> activePlayerVehicle;  // = none; the car the player drives (or is shown)
  std::vector<VDX_CarController*> allVehicles;          // every car of the scene, in registration order
  engine::Ref<VDX_Camera> activePlayerCamera;           // = none; found in the scene when a car registers

  // The scene manager of `world`: the one in the scene, or a new object "VDX_SceneManager".
  static VDX_SceneManager* Instance(engine::World& world);
  // The scene manager of `world` if there is one (never creates).
  static VDX_SceneManager* Find(engine::World& world);
  // The same as Instance for the world running now; null outside a world.
  static VDX_SceneManager* Instance();

  // Builds the car model `prefab` at a pose; registered as the active player vehicle when asked, with
  // control and engine as given. Null (logged) for an unknown model or one without a car controller.
  static VDX_CarController* SpawnVehicle(engine::World& world, const std::string& prefab, engine::Vec3 position,
                                         engine::Quat rotation, bool registerAsPlayerVehicle, bool isControllable,
                                         bool isEngineRunning);
  // Makes `car` the active player vehicle with control and engine as given; the chase camera takes it
  // as its target. A null car is refused (logged).
  static void RegisterPlayerVehicle(VDX_CarController* car, bool isControllable = false, bool engineState = true);
  // No active player vehicle any more.
  static void DeRegisterPlayerVehicle(engine::World& world);
  static void SetControl(VDX_CarController* car, bool isControllable);
  static void SetEngine(VDX_CarController* car, bool engineState);
  // Sets the on-screen control type (0 touch buttons, 1 tilt, 2 steering wheel) in the settings.
  static void SetControlType(int type);
  // Switches the on-screen controls on or off in the settings.
  static void SetMobileController(bool enabled);

 protected:
  void OnDestroy() override;

 private:
  friend class VDX_CarController;
  void Add(VDX_CarController* car);
  void Remove(VDX_CarController* car);
};

}  // namespace vehicle
