/*
 * Turns the HUD's buttons, steering wheel or tilt into one VDX_Inputs per frame and joins it with
 * the desktop axes. Update first lets Layout show or hide controls when the settings have changed,
 * then reads the active controls and stores the result in `inputs`. GetInputs finds that component
 * through the shared g_current and takes the stronger value of each channel. Awake and OnEnable
 * set g_current, and OnDisable clears it.
 */
#include "platform/vehicle/vdx_mobile_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace vehicle {
namespace {
engine::Ref<VDX_MobileButtons> g_current;

// Accepts null because each control is optional, and calls SetActive only when the state really
// changes.
void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
template <typename T>
engine::GameObject* ObjectOf(const engine::Ref<T>& r) {
  return r ? &r->gameObject() : nullptr;
}
// An absent, hidden or disabled control reads as 0, so one that is hidden while held cannot keep
// the throttle or brake on.
template <typename T>
float InputOf(const engine::Ref<T>& r) {
  auto* c = r.get();
  return c && c->isActiveAndEnabled() ? c->input : 0.f;
}
// Moves by at most `step` and lands on the target without overshooting: from 0.9 towards 1 with
// step 0.16 gives 1. `step` must not be negative, since std::clamp needs its lower bound at or
// below the upper one.
float MoveTowards(float v, float target, float step) { return v + std::clamp(target - v, -step, step); }
}  // namespace

// Returns null when the remembered component is gone, belongs to another world or is disabled, so
// callers must be ready to do without on-screen controls.
VDX_MobileButtons* VDX_MobileButtons::Current(engine::World& world) {
  auto* m = g_current.get();
  return m && &m->world() == &world && m->isActiveAndEnabled() ? m : nullptr;
}

void VDX_MobileButtons::Awake() { g_current = this; }

void VDX_MobileButtons::OnEnable() {
  g_current = this;
  // -2 matches no control type, so Layout cannot return early and arranges the controls afresh
  // each time the component is enabled.
  shownType_ = -2;
  Layout();
}

void VDX_MobileButtons::OnDisable() {
  // Another instance may have taken over g_current since, and its registration must survive this
  // one being disabled.
  if (g_current.get() == this) g_current.Reset();
  inputs = {};
}

void VDX_MobileButtons::DisableButtons() {
  for (auto* o : {ObjectOf(gasButton), ObjectOf(leftButton), ObjectOf(rightButton), ObjectOf(brakeButton)})
    if (o && o->activeSelf()) o->SetActive(false);
  if (auto* o = ObjectOf(steeringWheel); o && o->activeSelf()) o->SetActive(false);
  if (auto* o = ObjectOf(handbrakeButton); o && o->activeSelf()) o->SetActive(false);
  // A career drag race is played with its nitrous button even without the other controls.
  if (engine::Prefs::GetString("GameMode") != "DragCareer") {
    if (auto* o = ObjectOf(NOSButton); o && o->activeSelf()) o->SetActive(false);
  }
  if (auto* o = ObjectOf(NOSButtonSteeringWheel); o && o->activeSelf()) o->SetActive(false);
  if (auto* o = joystick.get(); o && o->activeSelf()) o->SetActive(false);
}

// Tilt steering shows neither the arrows nor the wheel, but shares the plain nitrous button with
// the touch layout.
void VDX_MobileButtons::EnableButtons() {
  const auto type = VDX_Settings::Instance().controlType();
  const bool buttons = type == VDX_ControlType::TouchScreen;
  const bool wheel = type == VDX_ControlType::SteeringWheel;
  Show(ObjectOf(gasButton), true);
  Show(ObjectOf(brakeButton), true);
  Show(ObjectOf(handbrakeButton), true);
  Show(ObjectOf(leftButton), buttons);
  Show(ObjectOf(rightButton), buttons);
  Show(ObjectOf(steeringWheel), wheel);
  Show(ObjectOf(NOSButton), !wheel);
  Show(ObjectOf(NOSButtonSteeringWheel), wheel);
  Show(joystick.get(), false);
  Show(gearButtons.get(), true);
}

void VDX_MobileButtons::Layout() {
  const auto& s = VDX_Settings::Instance();
  int type = static_cast<int>(s.controlType());
  // Only a change of the settings lays the buttons out again, so a HUD that hides a control keeps it hidden.
  if (type == shownType_ && s.mobileControllerEnabled == shownEnabled_) return;
  shownType_ = type;
  shownEnabled_ = s.mobileControllerEnabled;
  if (s.mobileControllerEnabled) EnableButtons();
  else DisableButtons();
}

void VDX_MobileButtons::Update() {
  Layout();
  const auto& s = VDX_Settings::Instance();
  VDX_Inputs in;
  in.throttleInput = InputOf(gasButton);
  in.brakeInput = InputOf(brakeButton);
  in.handbrakeInput = InputOf(handbrakeButton);
  // EnableButtons shows only one of the two nitrous buttons; the hidden one reads 0, so the larger
  // value is that of the visible one.
  in.boostInput = std::max(InputOf(NOSButton), InputOf(NOSButtonSteeringWheel));
  switch (s.controlType()) {
    case VDX_ControlType::TouchScreen: {
      // Holding both arrows gives 0, which eases back to centre at the release rate just as
      // letting go does.
      float target = InputOf(rightButton) - InputOf(leftButton);
      float rate = std::fabs(target) > 0.01f ? s.UIButtonSensitivity : s.UIButtonGravity;
      // The rate is per second: at 10 with a frame of 0.02 s the steering moves 0.2, so full lock
      // takes five frames. Raising a negative rate to 0 keeps the step valid for MoveTowards.
      steer_ = MoveTowards(steer_, target, std::max(rate, 0.f) * time().deltaTime);
      in.steerInput = steer_;
      break;
    }
    case VDX_ControlType::Gyro:
      in.steerInput = std::clamp(engine::Input::Acceleration().x * s.gyroSensitivity, -1.f, 1.f);
      break;
    case VDX_ControlType::SteeringWheel:
      in.steerInput = InputOf(steeringWheel);
      break;
  }
  inputs = in;
}

// The desktop axes are read in either case; the on-screen values join them only when the settings
// enable them and this world has an active set of controls.
VDX_Inputs VDX_InputManager::GetInputs(engine::World& world) {
  static const std::string kThrottle = "Throttle", kBrake = "Brake", kSteer = "Steer", kHandbrake = "Handbrake",
                           kNitrous = "Nitrous";
  VDX_Inputs in;
  in.throttleInput = std::clamp(engine::Input::Axis(kThrottle), 0.f, 1.f);
  in.brakeInput = std::clamp(engine::Input::Axis(kBrake), 0.f, 1.f);
  in.steerInput = std::clamp(engine::Input::Axis(kSteer), -1.f, 1.f);
  in.handbrakeInput = std::clamp(engine::Input::Axis(kHandbrake), 0.f, 1.f);
  in.boostInput = std::clamp(engine::Input::Axis(kNitrous), 0.f, 1.f);
  if (!VDX_Settings::Instance().mobileControllerEnabled) return in;
  if (auto* mb = VDX_MobileButtons::Current(world)) {
    const VDX_Inputs& t = mb->inputs;
    in.throttleInput = std::max(in.throttleInput, t.throttleInput);
    in.brakeInput = std::max(in.brakeInput, t.brakeInput);
    in.handbrakeInput = std::max(in.handbrakeInput, t.handbrakeInput);
    in.boostInput = std::max(in.boostInput, t.boostInput);
    // Steering is signed, so strength is compared by magnitude: an axis at -0.4 beats a touch
    // value of 0.3, where a plain maximum would choose 0.3. On a tie the axis stays.
    if (std::fabs(t.steerInput) > std::fabs(in.steerInput)) in.steerInput = t.steerInput;
  }
  return in;
}

}  // namespace vehicle
