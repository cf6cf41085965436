/*
 * Finds the active car's garage controller, or logs under the caller's name what is lacking and
 * gives null.
 */
#include "garage/performance/ActiveCar.h"

#include "driving/CarUpgradeSystemController.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

CarUpgradeSystemController* ActiveCarUpgrades(const engine::Ref<vehicle::VDX_SceneManager>& sceneManager,
                                              engine::World& world, const char* who) {
  vehicle::VDX_SceneManager* sm = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world);
  // Unlike ShownCar, this accepts a hidden vehicle and does not search the scene for another.
  vehicle::VDX_CarController* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!car) {
    engine::Log::Warning("{}: no active car; nothing shown", who);
    return nullptr;
  }
  // Looks on the car's own object, not its parents. An empty carName is refused because it serves
  // as the key prefix.
  auto* upgrades = car->GetComponent<CarUpgradeSystemController>();
  if (!upgrades || upgrades->carName.empty()) {
    engine::Log::Warning("{}: car '{}' has no garage controller with a key prefix; nothing shown", who, car->name());
    return nullptr;
  }
  return upgrades;
}

}  // namespace game
