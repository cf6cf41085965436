#include "driving/Emission.h"

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace game {

void Emission::Awake() {
  // The showroom shows the same car models; there is nothing to light there.
  if (world().activeScene().buildIndex == 0) {
    SetEnabled(false);
    return;
  }
  if (!carController) carController = GetComponentInParent<vehicle::VDX_CarController>();
  engine::GameObject* pedal = world().Find("Brake");
  if (!pedal) pedal = world().FindIncludingInactive("Brake");
  brakeButton = pedal;
}

void Emission::Start() { gameMode_ = engine::Prefs::GetString("GameMode"); }

float Emission::BrakeInput() const {
  auto* car = carController.get();
  return car ? car->brakeInput : 0.f;
}

void Emission::SetLit(bool on) {
  auto* lamp = rearLight.get();
  if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
}

void Emission::Update() {
  if (!rearLight || world().activeScene().buildIndex == 0) return;
  // Only these modes sample the pedal; elsewhere the flag stays down and the light off.
  if (gameMode_ != "FreeDrive" && gameMode_ != "Career") return;
  auto* pedal = brakeButton.get();
  auto* control = pedal ? pedal->GetComponent<vehicle::VDX_UIController>() : nullptr;
  isPressed_ = control && control->pressing;
  RearLights();
}

void Emission::RearLights() { SetLit(BrakeInput() > 0 && isPressed_); }

void Emission::RearLightsMP() { SetLit(streamedBrake_ > 0); }

void Emission::OnSerializeView(net::Stream& stream) {
  if (stream.IsWriting()) {
    stream.SendNext(BrakeInput());
    return;
  }
  float value = 0;
  if (!stream.ReceiveNext(value)) return;
  streamedBrake_ = value;
  // The copy follows the owner's brake: lit while it is above 0, dark again once it is released.
  if (rearLight) RearLightsMP();
}

}  // namespace game
