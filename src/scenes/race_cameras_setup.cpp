// Cameras of a race scene: the chase camera rig "VDXCamera" with the template's car camera, its shake
// child and, below that, the drawn "Main Camera".
#include <array>

#include "driving/CameraButton.h"
#include "driving/KX_CarCameraShake.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/camera.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "scenes/race_parts.h"

namespace scenes {
namespace {

// Hands the race core's spawned player car to the car camera, and shows the end of the run from behind.
class CameraFollowsPlayer : public engine::Component {
 public:
  engine::Ref<tmpl::CarCamera> camera;

 protected:
  void OnEnable() override {
    using game::KX_GamePlayHandler;
    using game::KX_PlayerHandler;
    spawned_ = engine::Subscription<KX_PlayerHandler*>(KX_GamePlayHandler::OnPlayerSpawned, [this](KX_PlayerHandler* p) {
      if (p && camera) camera->SetTarget(p->GetComponent<vehicle::VDX_CarController>());
    });
    died_ = engine::Subscription<KX_PlayerHandler*, std::array<int, 4>>(
        KX_GamePlayHandler::OnPlayerDied, [this](KX_PlayerHandler* p, std::array<int, 4>) {
          tmpl::CarCamera* c = camera.get();
          if (p && c && c->playerCar && p->GetComponent<vehicle::VDX_CarController>() == c->playerCar.get())
            c->SetMode(tmpl::CarCamera::ThirdPerson);
        });
  }
  void OnDisable() override {
    spawned_.Reset();
    died_.Reset();
  }

 private:
  // Removed on disable and, as a world ends without callbacks, on destruction too.
  engine::Subscription<game::KX_PlayerHandler*> spawned_;
  engine::Subscription<game::KX_PlayerHandler*, std::array<int, 4>> died_;
};

}  // namespace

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
  rig->AddComponent<CameraFollowsPlayer>()->camera = carCamera;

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
