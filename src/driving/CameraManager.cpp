/*
 * Copies the showroom camera's pose to the second camera object and switches the orbit component.
 */
#include "driving/CameraManager.h"

#include "platform/engine/log.h"

namespace game {

void CameraManager::SetOriginalTransform() {
  // Returning here leaves the saved pose and the orbit as they were; a missing mainCM, in
  // contrast, still lets the orbit go off.
  if (!mainCam) {
    engine::Log::Warning("camera manager: no showroom camera");
    return;
  }
  originalPos = mainCam->transform().position();
  originalAng = mainCam->transform().eulerAngles();
  if (mainCM) mainCM->transform().SetPositionAndRotation(originalPos, engine::Quat::Euler(originalAng));
  SetOrbit(false);
}

void CameraManager::Back() { SetOrbit(true); }

void CameraManager::OrbitOff() { SetOrbit(false); }

void CameraManager::SetOrbit(bool on) {
  if (orbitCamera) orbitCamera->SetEnabled(on);
  else engine::Log::Warning("camera manager: no orbit camera to switch");
}

}  // namespace game
