/*
 * Runs a drag race as a chain of coroutines that hand over to each other through flags. Awake and
 * Start prepare the scene, PreRaceAnim waits for the cars and binds them, and Burnout ends by
 * setting burnoutCheck. Update answers that flag with StartRace, which runs the lights and
 * launches both cars. FixedUpdate writes the throttles by the same flags until StopForcing ends
 * that for good.
 */
#include "drag/DragModeController.h"

#include "drag/DragRules.h"
#include "drag/DragUiParts.h"
#include "driving/Emission.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace game {

using engine::Show;

vehicle::VDX_Settings& DragModeController::VDXSettings() {
  static vehicle::VDX_Settings* settings = &vehicle::VDX_Settings::Instance();
  return *settings;
}

bool DragModeController::IsDragMode(const std::string& gameMode) {
  return gameMode == "DragCareer" || gameMode == "QuickRace";
}

void DragModeController::Awake() {
  if (!IsDragMode(engine::Prefs::GetString("GameMode"))) {
    SetEnabled(false);
    // The settings object is shared, so manual gears left over from a drag race have to be undone
    // here.
    VDXSettings().useAutomaticGear = true;
    return;
  }
  if (camera)
    if (auto* cam = camera->GetComponent<vehicle::VDX_Camera>()) {
      cam->TPSMaximumFOV = kDragFov;
      cam->useOrbitInTPSCameraMode = false;
    }
  Show(roadObject, false);
  Show(waypointContainer, true);
  Show(finishPointRoad, true);
  VDXSettings().useAutomaticGear = false;
}

void DragModeController::Start() {
  VDXSettings().useAutomaticGear = false;
  Show(trafficPooling, false);  // no traffic in a drag race
  if (digitalRPM) world().Destroy(digitalRPM.get());
  for (auto& o : uiElements) {
    if (!o) continue;
    o->SetActive(false);
    drag::EnableImage(o.get(), false);
    drag::EnableChildImage(o.get(), 0, false);
  }
  for (auto& o : dragUiObjects) Show(o, false);
  Show(dragShiftUpButton, false);
  Show(gasButton, true);
  Show(dragPos, true);
  drag::SetNitrousUsable(drag_NoS.get(), false);  // usable from the first perfect shift on
  StartCoroutine(PreRaceAnim());
}

// Bind uses the manager, the player's car, the opponent and the player's start without null
// checks, so this must hold before it runs.
bool DragModeController::PlacementDone() const {
  const auto& w = world();
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  return manager && manager->activePlayerVehicle && w.FindWithTag("FinishPoint") && w.FindWithTag("DragCar") &&
         w.FindWithTag("SpawnLocationPlayer");
}

engine::Routine DragModeController::PreRaceAnim() {
  co_await engine::WaitSeconds(kBindDelay);
  // The opponent appears with the placement; on a long first frame it may come after this wait.
  if (!PlacementDone()) {
    engine::Log::Warning("drag race: the start placement is not done at {} s; waiting for it", kBindDelay);
    co_await engine::WaitUntil([this] { return PlacementDone(); });
  }
  Bind();
  StartCoroutine(Burnout());
}

void DragModeController::Bind() {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  player = manager->activePlayerVehicle;
  player->speed = 0;
  finishPoint = world().FindWithTag("FinishPoint");
  engine::GameObject* opponent = world().FindWithTag("DragCar");
  dragCar = opponent->GetComponent<vehicle::VDX_CarController>();
  if (!dragCar) engine::Log::Error("drag race: the object tagged DragCar '{}' has no car controller", opponent->name);
  const engine::Vec3 start = world().FindWithTag("SpawnLocationPlayer")->transform().position();
  // The velocities are cleared so that the car does not carry motion from its old place into the
  // burnout; its rotation is kept.
  if (auto* rb = player->rigid()) {
    rb->SetPose(start, rb->rotation());
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  } else {
    player->transform().SetPosition(start);
  }
  player->SetCanControl(true);
  bound_ = true;
}

engine::Routine DragModeController::Burnout() {
  if (auto* lights = player ? player->GetComponent<Emission>() : nullptr) {
    Show(lights->f_Light, true);
    Show(lights->r_Light, true);
  }
  if (player) {
    player->TCS = false;
    // Freezing z keeps the car on its start while the wheels turn. The hold outlasts the burnout:
    // StartRace lifts it only after the lights.
    if (auto* rb = player->rigid()) rb->SetConstraints(engine::FreezePositionZ);
  }
  co_await engine::WaitSeconds(kBurnoutSeconds);
  burnoutCheck = true;
}

void DragModeController::Update() {
  const float dt = time().deltaTime;
  if (startCheck) {
    if (!stopped_) SetGasPressing(true);
    // startCheck is not cleared after the finish, so the clock runs on; DragMode_Finish copies
    // raceTimer at the line.
    raceTimer += dt;
    if (timeText) timeText->SetText(drag::RaceClock(raceTimer));
  }
  if (burnoutCheck) StartCoroutine(StartRace());
  if (trafficLightCheck) {
    startTime -= dt;
    count = static_cast<int>(startTime);
    ApplyLights(count);
  }
}

engine::Routine DragModeController::StartRace() {
  vehicle::VDX_SceneManager::SetControlType(0);
  // Cleared before the first wait; otherwise Update would start another StartRace on the next
  // frame.
  burnoutCheck = false;
  for (auto& o : dragUiObjects) Show(o, true);
  startThrottleInput = true;
  Show(gasButton, true);
  drag::EnableImage(gasButton.get(), false);  // it keeps working, unseen
  drag::EnableChildImage(gasButton.get(), 0, false);
  SetGasPressing(true);
  if (player) player->throttleInput = kPlayerThrottle;
  Show(timerTrafficLights, true);
  trafficLightCheck = true;
  co_await engine::WaitSeconds(kLightSeconds);

  dragCarCheck = true;
  trafficLightCheck = false;
  if (auto* car = dragCar.get()) {
    const int wheels = car->wheelCount();
    if (wheels < 4) engine::Log::Warning("drag race: the opponent has {} wheels; steering is switched off on those", wheels);
    // With no steering on its first four wheels and its yaw set to 0, the opponent runs straight
    // along z, the axis on which the finish is judged.
    for (int i = 0; i < 4 && i < wheels; ++i) car->allWheelColliders[static_cast<size_t>(i)]->canSteer = false;
    const engine::Vec3 e = car->transform().eulerAngles();
    const engine::Quat facing = engine::Quat::Euler(e.x, 0, e.z);
    if (auto* rb = car->rigid()) rb->SetPose(rb->position(), facing);
    else car->transform().SetRotation(facing);
  }
  // The player's throttle is already forced during the lights; lifting the hold is what lets the
  // car go.
  if (player)
    if (auto* rb = player->rigid()) rb->SetConstraints(engine::None);
  startCheck = true;
  Show(dragShiftUpButton, true);
}

void DragModeController::FixedUpdate() {
  // Leaving the inputs alone from here on keeps full throttle from being written over the braking
  // that DragMode_Finish applies.
  if (stopped_) return;
  if (auto* car = dragCar.get()) {
    car->throttleInput = dragCarCheck ? 1.f : kOpponentIdleThrottle;
    car->brakeInput = dragCarCheck ? 0.f : 1.f;
  }
  if (startThrottleInput) {
    if (player) player->throttleInput = kPlayerThrottle;
    SetGasPressing(true);
  }
}

void DragModeController::StopForcing() {
  stopped_ = true;
  startThrottleInput = false;
  SetGasPressing(false);
}

void DragModeController::SetGasPressing(bool on) {
  if (auto* pedal = gasButton ? gasButton->GetComponent<vehicle::VDX_UIController>() : nullptr) pedal->pressing = on;
}

void DragModeController::SetLight(int child, bool on) {
  auto* tree = timerTrafficLights.get();
  if (!tree) return;
  // ApplyLights passes 0 to 4, so only the upper bound is tested; a tree with fewer children logs
  // a warning and the race goes on.
  if (child >= tree->transform().childCount()) {
    engine::Log::Warning("drag race: the light tree has no lamp {}", child);
    return;
  }
  drag::EnableChildImage(tree, child, on);
}

// One lamp is lit at a time: 5 lights lamp 0, then 4 lights lamp 1 and puts out lamp 0. With
// startTime at 6, 1.5 s of countdown leave 4.5, which is cut to 4. Repeating a value sets the same
// lamps again, so Update can call this on every frame.
void DragModeController::ApplyLights(int countValue) {
  if (countValue < 0 || countValue > 5) return;
  if (countValue == 0) {
    SetLight(4, false);
    Show(timerTrafficLights, false);
    return;
  }
  const int on = 5 - countValue;
  SetLight(on, true);
  if (on > 0) SetLight(on - 1, false);
}

}  // namespace game
