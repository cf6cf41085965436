/*
 * Keeps the player's chosen view and pushes it to the chase camera, which does the following.
 * Input is read in Update and goes through SetMode, the one place that changes the mode and raises
 * the event. LateUpdate then corrects a chase camera that has drifted to another mode and copies
 * its field of view to the drawn camera.
 */
#include "platform/template/car_camera.h"

#include <string>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace tmpl {

using Chase = vehicle::VDX_Camera::CameraMode;

// Any value other than top or first person falls back to the third-person view.
vehicle::VDX_Camera::CameraMode CarCamera::ChaseMode(int mode) {
  switch (mode) {
    case Top: return Chase::TOP;
    case FirstPerson: return Chase::FPS;
    default: return Chase::TPS;
  }
}

void CarCamera::Awake() {
  if (!chaseCamera) chaseCamera = GetComponent<vehicle::VDX_Camera>();
  if (!chaseCamera) engine::Log::Error("car camera '{}' has no chase camera; it follows nothing", name());
  lens_ = GetComponent<engine::Camera>();
  if (!view) {
    // A camera on this very object is passed over, because that one is the lens and not the drawn
    // view.
    for (auto* c : gameObject().GetComponentsInChildren<engine::Camera>(true))
      if (&c->gameObject() != &gameObject()) {
        view = c;
        break;
      }
  }
  // Applies the starting mode directly, so onModeChanged is not raised for it.
  if (auto* chase = chaseCamera.get()) chase->ChangeCamera(ChaseMode(cameraMode));
}

void CarCamera::SetTarget(vehicle::VDX_CarController* car) {
  playerCar = car;
  if (auto* chase = chaseCamera.get()) chase->SetTarget(car);
}

// A refused mode changes nothing and raises nothing; setting the current mode again still raises
// the event.
void CarCamera::SetMode(int mode) {
  if (mode < Top || mode > FirstPerson) {
    engine::Log::Warning("car camera: mode {} is not 0 top, 1 third person or 2 first person; kept {}", mode, cameraMode);
    return;
  }
  cameraMode = mode;
  if (auto* chase = chaseCamera.get()) chase->ChangeCamera(ChaseMode(mode));
  onModeChanged.Raise(mode);
}

void CarCamera::Update() {
  static const std::string kCamera = "Camera";
  // Paused (time stands still): the view behind the pause panel stays as it was.
  if (engine::Input::Pressed(kCamera) && time().timeScale > 0) NextMode();
}

void CarCamera::LateUpdate() {
  auto* chase = chaseCamera.get();
  if (!chase) return;
  // The chase camera also reacts to the button by itself; this camera's mode is the one kept.
  if (chase->cameraMode != ChaseMode(cameraMode)) chase->ChangeCamera(ChaseMode(cameraMode));
  if (lens_ && view && lens_.get() != view.get()) view->fieldOfView = lens_->fieldOfView;
}

}  // namespace tmpl
