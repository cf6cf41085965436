/*
 * Mounts wheels of the wheel list on the car this component belongs to. Initialize reads the
 * stored index after a physics step, while the shop passes its index directly; both end in
 * UpdateWheel. That finds the list row and the two widths and hands them to the vehicle package.
 * It stores no selection, which is up to the caller.
 */
#include "garage/appearance/KX_VehicleUpgrade_WheelManager.h"

#include "economy/KX_PlayerCars.h"
#include "garage/appearance/KX_Wheels.h"
#include "garage/appearance/WheelLength.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_customization.h"

namespace game {

vehicle::VDX_CarController* KX_VehicleUpgrade_WheelManager::CarController() {
  if (!car_) car_ = gameObject().GetComponentInParent<vehicle::VDX_CarController>();
  return car_.get();
}

std::string KX_VehicleUpgrade_WheelManager::RootName() const {
  // Climbs to the topmost object, so placing the car under another parent would change the prefix
  // and with it the keys read.
  const engine::Transform* t = &transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().name;
}

void KX_VehicleUpgrade_WheelManager::Initialize() { StartCoroutine(CheckWheel()); }

engine::Routine KX_VehicleUpgrade_WheelManager::CheckWheel() {
  co_await engine::NextFixedStep();
  // Row 0 is a valid wheel, so -1 marks "none stored" and the car keeps its present wheels.
  const int index = engine::Prefs::GetInt(RootName() + "Wheel", -1);
  if (index != -1) UpdateWheel(index);
}

void KX_VehicleUpgrade_WheelManager::UpdateWheel(int wheelIndex) {
  vehicle::VDX_CarController* car = CarController();
  if (!car) {
    engine::Log::Warning("wheel manager on '{}' has no car controller; wheel {} not mounted", RootName(), wheelIndex);
    return;
  }
  const KX_Wheels* list = KX_Wheels::Instance();
  const KX_Wheels::Wheels* row = list ? list->Row(wheelIndex) : nullptr;
  if (!row) {
    engine::Log::Warning("car '{}': wheel {} is not in the wheel list; its wheels stay", RootName(), wheelIndex);
    return;
  }
  // The width pair of this mount: the wheel's own car and the car it goes on.
  float from = 0;
  const KX_PlayerCars* cars = KX_PlayerCars::Instance();
  // A missing car list or source car leaves the width at 0, meaning unknown; the wheel is still
  // mounted.
  if (const int source = cars ? KX_Wheels::SourceCar(row->wheel, *cars) : -1; source >= 0)
    from = WheelLength::OfModel(cars->cars[static_cast<size_t>(source)].playerCar);
  const WheelLength* own = car->GetComponent<WheelLength>();
  if (!own) own = gameObject().GetComponentInParent<WheelLength>();
  const float to = own ? own->length : 0.f;
  vehicle::VDX_Customization::ChangeWheels(car, row->wheel, true, from, to);
}

}  // namespace game
