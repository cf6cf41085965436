/*
 * Waits once, notes the active player car and writes the gas pedal's pressing flag a single time.
 * Nothing here polls the pedal afterwards, so later input can change the flag freely.
 */
#include "driving/GasTypeControl.h"

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace game {

void GasTypeControl::Start() { StartCoroutine(BindLater()); }

engine::Routine GasTypeControl::BindLater() {
  co_await engine::WaitSeconds(kDelay);
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Instance(world());
  player = manager->activePlayerVehicle;
  Check();
}

void GasTypeControl::Check() {
  auto* pedal = gasButton ? gasButton->GetComponent<vehicle::VDX_UIController>() : nullptr;
  if (!pedal) {
    engine::Log::Warning("automatic accelerator: no gas pedal control to hold");
    return;
  }
  // A missing key reads as 0 and clears the flag, so calling Check also lets go of a held pedal.
  pedal->pressing = engine::Prefs::GetInt("GasType", 0) != 0;
}

}  // namespace game
