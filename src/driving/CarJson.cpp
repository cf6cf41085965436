/*
 * Copies the matching table rows onto the active player car in one pass at enable time. OnEnable
 * looks up the car, its upgrade controller and the table in turn and leaves with a warning at the
 * first one missing; ApplyRows then writes the numbers. The upgrade controller's checked() flag
 * keeps the order: row first, stage factors second.
 */
#include "driving/CarJson.h"

#include "driving/CarUpgradeSystemController.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace game {

bool CarJson::ApplyRows(vehicle::VDX_CarController& car, const CarTest::CarList& table, const std::string& name) {
  bool matched = false;
  for (const CarTest::Car& row : table.car) {
    if (row.Cars != name) continue;
    matched = true;
    car.maxSpeed = static_cast<float>(row.MaxSpeed);
    car.brakeTorque = static_cast<float>(row.MaximumBrakeTorque);
    car.downForce = static_cast<float>(row.Downforce);
    // Only the front-left wheel takes the row's spring; its rest point stays.
    if (auto* fl = car.FrontLeftWheelCollider) {
      auto& spring = fl->wheelCollider.suspensionSpring;
      spring = {static_cast<float>(row.Spring), static_cast<float>(row.Damper), spring.targetPosition};
    }
  }
  return matched;
}

void CarJson::OnEnable() {
  vehicle::VDX_SceneManager* sm = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  vehicle::VDX_CarController* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!car) {
    engine::Log::Warning("physics table: no active player car; nothing applied");
    return;
  }
  auto* upgrades = car->GetComponent<CarUpgradeSystemController>();
  if (!upgrades) {
    engine::Log::Warning("physics table: car '{}' has no garage controller; nothing applied", car->name());
    return;
  }
  // Set before the checks below, so it names the car even when no row is applied.
  carName = upgrades->carName;
  // With a row brake torque of 2000 and a brake factor of 1.2 the car ends at 2400; a row written
  // after the factor would put it back to 2000.
  if (upgrades->checked()) {
    // Setting the row now would replace the stage factors already applied.
    engine::Log::Warning("physics table: '{}' already carries its garage choices; its row is not applied", carName);
    return;
  }
  if (!carList) {
    engine::Log::Warning("physics table: no table for '{}'; nothing applied", carName);
    return;
  }
  if (!ApplyRows(*car, carList->myCarList, carName)) engine::Log::Info("physics table: no row for '{}'", carName);
}

}  // namespace game
