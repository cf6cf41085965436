/*
 * Reads the chase camera's mode and switches the car's models to match; nothing follows the mode
 * by itself, so InteriorCam must be called after each change.
 */
#include "driving/CarInterior.h"

#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"

namespace game {

namespace {
constexpr const char* kChaseCameraName = "VDXCamera";
}

void CarInterior::Start() {
  if (!cam) cam = world().Find(kChaseCameraName);
}

void CarInterior::InteriorCam() {
  if (!cam) cam = world().Find(kChaseCameraName);  // a showroom car woke before the scene's camera existed
  auto* chase = cam ? cam->GetComponent<vehicle::VDX_Camera>() : nullptr;
  // A missing camera counts as not first person, so the car falls back to its exterior.
  const bool inside = chase && chase->cameraMode == vehicle::VDX_Camera::CameraMode::FPS;
  if (carExterior) carExterior->SetActive(!inside);
  if (carInterior) carInterior->SetActive(inside);
  if (auto* r = body ? body->GetComponent<engine::Renderer>() : nullptr) r->SetEnabled(!inside);
}

}  // namespace game
