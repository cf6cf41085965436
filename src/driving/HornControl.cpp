/*
 * Each frame the active car is looked up afresh, and the held state is passed to its flag through
 * car_ and written_.
 */
#include "driving/HornControl.h"

#include <string>

#include "platform/engine/input.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace game {

bool HornControl::Held() const {
  static const std::string kHorn = "Horn";
  return engine::Input::Held(kHorn) || (hornButton && hornButton->pressing);
}

void HornControl::Update() {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  vehicle::VDX_CarController* car = manager ? manager->activePlayerVehicle.get() : nullptr;
  const bool held = Held();
  if (car != car_.get()) {
    // The car given up keeps no horn on.
    if (car_ && written_) car_->highBeamHeadLightsOn = false;
    car_ = car;
    // A fresh car counts as unwritten, so a horn held across the change goes on for it in this
    // same frame.
    written_ = false;
  }
  // With nothing held, a fresh car's flag stays as found.
  if (!car || held == written_) return;
  car->highBeamHeadLightsOn = held;
  written_ = held;
}

}  // namespace game
