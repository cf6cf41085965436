/*
 * Samples the active car's speed in a coroutine and shows or hides a button from it. Start hides
 * the button and launches Check, which waits, picks the car and hands over to the sampling loop; a
 * sample far enough from lastCheckedSpeed_ goes through CheckButtonState to ShowButton.
 * ResetButton stands apart from the sampling and needs only carController.
 */
#include "driving/CarRotReset.h"

#include <cmath>

#include "driving/KX_PlayerHandler.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

namespace {
constexpr float kResetX = -0.8f;      // lateral spot the car is put back on
constexpr float kResetLift = 3;       // m above where it was
}  // namespace

void CarRotReset::Start() {
  if (auto* b = yourButton.get()) {
    b->gameObject().SetActive(true);
    ShowButton(false);
  }
  const std::string mode = engine::Prefs::GetString("GameMode");
  if (mode != "DragCareer" && mode != "QuickRace") StartCoroutine(Check());
}

engine::Routine CarRotReset::Check() {
  co_await engine::WaitSeconds(1);
  vehicle::VDX_SceneManager* sm = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  carController = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!carController) engine::Log::Warning("flip reset: no active player car to watch yet");
  // The first kept sample is the speed at this moment, so a car still standing on the grid shows
  // no change and gets no button before it has moved.
  lastCheckedSpeed_ = Speed();
  StartSpeedCheck();
}

void CarRotReset::StartSpeedCheck() {
  if (!speedCheck_.IsRunning()) speedCheck_ = StartCoroutine(CheckSpeedPeriodically());
}

float CarRotReset::Speed() {
  if (!carController) {
    // A car registered after the first look is watched from then on.
    vehicle::VDX_SceneManager* sm = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
    if (sm) carController = sm->activePlayerVehicle.get();
  }
  // Backing up is moving too: the size of the speed counts, not its sign.
  return carController ? std::fabs(carController->speed) : 0.f;
}

engine::Routine CarRotReset::CheckSpeedPeriodically() {
  for (;;) {
    const float currentSpeed = Speed();
    // The kept sample moves only on a counted change, so slow braking adds up: from a kept 5, a
    // sample of 2.5 differs by 2.5 and is passed over, then 1.5 differs by 3.5 and offers the
    // button. With >= a full stop from a kept speed of exactly 3 counts too.
    if (std::fabs(currentSpeed - lastCheckedSpeed_) >= speedThreshold) {
      CheckButtonState(currentSpeed);
      lastCheckedSpeed_ = currentSpeed;
    }
    co_await engine::WaitSeconds(checkInterval_);
  }
}

void CarRotReset::CheckButtonState(float currentSpeed) {
  if (currentSpeed < speedThreshold) OnCarStoppedOrSlowDown();
  else OnCarStartedMoving();
}

void CarRotReset::OnCarStoppedOrSlowDown() {
  if (!isButtonActive_) ShowButton(true);
}

void CarRotReset::OnCarStartedMoving() {
  if (isButtonActive_) ShowButton(false);
}

void CarRotReset::ShowButton(bool offered) {
  // The flag is set before the null check, so isButtonActive() follows the car even without a
  // button.
  isButtonActive_ = offered;
  ui::Button* b = yourButton.get();
  if (!b) return;
  b->interactable = offered;
  if (auto* img = b->GetComponent<ui::Image>()) img->color = {1, 1, 1, offered ? 1.f : 0.f};
  if (b->transform().childCount() > 0)
    if (auto* icon = b->transform().GetChild(0)->gameObject().GetComponent<ui::Image>()) icon->SetEnabled(offered);
}

void CarRotReset::ResetButton() {
  vehicle::VDX_CarController* car = carController.get();
  if (!car) return;
  const engine::Vec3 p = car->transform().position();
  // Only x is fixed and z is kept: a car at (2.5, 0.4, 120) goes to (-0.8, 3.4, 120).
  const engine::Vec3 to{kResetX, p.y + kResetLift, p.z};
  if (auto* rb = car->rigid()) rb->SetPose(to, engine::Quat::Identity());
  else car->transform().SetPositionAndRotation(to, engine::Quat::Identity());
  // The jump is no distance driven.
  if (auto* run = car->GetComponent<KX_PlayerHandler>()) run->previousPosition = to;
}

}  // namespace game
