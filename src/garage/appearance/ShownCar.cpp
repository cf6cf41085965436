/*
 * Finds the car on show, or parts of it, for the looks editors, and times their notices.
 */
#include "garage/appearance/ShownCar.h"

#include "driving/CarUpgradeSystemController.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

vehicle::VDX_CarController* ShownCar(engine::World& w, vehicle::VDX_SceneManager* sceneManager) {
  if (!sceneManager) sceneManager = vehicle::VDX_SceneManager::Find(w);
  if (sceneManager) {
    vehicle::VDX_CarController* car = sceneManager->activePlayerVehicle.get();
    // An active player vehicle that is hidden is passed over, and the scene search below takes its
    // place.
    if (car && car->gameObject().activeInHierarchy()) return car;
  }
  return w.FindObjectOfType<vehicle::VDX_CarController>();
}

engine::GameObject* ShownCarRoot(engine::World& w) {
  // Has no scene search of its own: ShownCarPart falls back to one when this gives null.
  vehicle::VDX_SceneManager* m = vehicle::VDX_SceneManager::Find(w);
  vehicle::VDX_CarController* car = m ? m->activePlayerVehicle.get() : nullptr;
  return car && car->gameObject().activeInHierarchy() ? &car->gameObject() : nullptr;
}

CarUpgradeSystemController* ShownCarUpgrades(engine::World& w, vehicle::VDX_SceneManager* sceneManager) {
  vehicle::VDX_CarController* car = ShownCar(w, sceneManager);
  return car ? car->gameObject().GetComponentInParent<CarUpgradeSystemController>() : nullptr;
}

// The notice is taken by value so that the routine holds its own reference across the wait, after
// the caller has returned.
engine::Routine ShowFor(engine::Ref<engine::GameObject> notice, double seconds) {
  engine::Show(notice, true);
  co_await engine::WaitSeconds(seconds);
  engine::Show(notice, false);
}

}  // namespace game
