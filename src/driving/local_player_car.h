#pragma once
// Which car is this phone's: the scene's active player vehicle. Online the other player's copy carries the
// same model and tag, so the tag alone cannot tell them apart.
#include "platform/engine/component.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

// True when `car` is the active player vehicle of its world; false for none.
inline bool IsLocalPlayerCar(const vehicle::VDX_CarController* car) {
  if (!car) return false;
  auto* manager = vehicle::VDX_SceneManager::Find(car->world());
  return manager && manager->activePlayerVehicle.get() == car;
}

// True when the object (a collider, a smoke emitter, a shadow) is part of the local player's car.
inline bool IsOnLocalPlayerCar(engine::GameObject& o) {
  return IsLocalPlayerCar(o.GetComponentInParent<vehicle::VDX_CarController>());
}

}  // namespace game
