#include "driving/Headlights.h"

#include "driving/Emission.h"
#include "driving/PressingButton.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

void Headlights::OnClickedButton() {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Instance(world());
  auto* controller = manager->activePlayerVehicle.get();
  car = controller ? &controller->gameObject() : nullptr;
  auto* lamps = controller ? controller->GetComponent<Emission>() : nullptr;
  front_light = lamps ? lamps->f_Light.get() : nullptr;
  rear_light = lamps ? lamps->r_Light.get() : nullptr;
  if (!front_light || !rear_light) {
    engine::Log::Warning("headlights: the player car has no front or rear lamps");
    return;
  }
  auto* toggle = GetComponent<PressingButton>();
  const bool on = toggle && toggle->pressed;
  front_light->SetActive(on);
  rear_light->SetActive(on);
  // The car's own beam follows the lamps: a beam left on with the lamps off would be the wrong way round.
  controller->lowBeamHeadLightsOn = on;
}

}  // namespace game
