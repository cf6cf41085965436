// Cameras of a race scene: the chase camera rig "VDXCamera" with the template's car camera, its shake
// child and, below that, the drawn "Main Camera".
#include "driving/CameraButton.h"
#include "driving/KX_CarCameraShake.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/camera.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_camera.h"
#include "scenes/race_parts.h"

namespace scenes {

void AddRaceCameras(RaceScene& s) {
  engine::World& w = s.world;
  // The rig: the chase camera moves this object; its own camera is never drawn, it only carries the
  // chase camera's field of view, which the car camera hands to the main camera.
  auto* rig = w.CreateObject("VDXCamera");
  engine::Vec3 start{0, 3, -7};
  if (s.spawnLocation) start = s.spawnLocation->transform().position() + engine::Vec3{0, 2.5f, -6.5f};
  rig->transform().SetPositionAndRotation(start, engine::Quat::Euler(10, 0, 0));
  auto* chase = rig->AddComponent<vehicle::VDX_Camera>();
  // The chase camera's own button cycle (third person, first person, top) matches the car camera's.
  chase->useFirstPersonCamera = true;
  chase->useTopCamera = true;
  chase->useWheelCamera = false;
  rig->AddComponent<engine::Camera>()->SetEnabled(false);
  auto* carCamera = rig->AddComponent<tmpl::CarCamera>();
  carCamera->chaseCamera = chase;

  auto* shake = w.CreateObject("CameraShake", &rig->transform());
  shake->AddComponent<game::KX_CarCameraShake>();

  auto* main = w.CreateObject("Main Camera", &shake->transform());
  main->tag = "MainCamera";
  auto* view = main->AddComponent<engine::Camera>();
  view->farClipPlane = 1500;
  main->AddComponent<engine::AudioListener>();
  carCamera->view = view;

  // After every camera change the player car's interior follows the view.
  auto* button = rig->AddComponent<game::CameraButton>();
  engine::Ref<game::CameraButton> ref(button);
  carCamera->onModeChanged.Add([ref](int) {
    if (ref) ref->OnClickedButton();
  });
}

}  // namespace scenes
