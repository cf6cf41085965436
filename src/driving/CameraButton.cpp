/*
 * Has the active player car's interior match the camera mode, so the mode must change before this
 * runs; without a manager, car or interior nothing happens.
 */
#include "driving/CameraButton.h"

#include "driving/CarInterior.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

void CameraButton::OnClickedButton() {
  vehicle::VDX_SceneManager* sm = VDX_SceneManager ? VDX_SceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  vehicle::VDX_CarController* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (auto* interior = car ? car->GetComponent<CarInterior>() : nullptr) interior->InteriorCam();
}

}  // namespace game
