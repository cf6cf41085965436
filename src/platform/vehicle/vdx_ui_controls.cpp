/*
 * Turns pointer presses on HUD objects into pedal values, a steering angle and gear shifts. Each
 * control attaches listeners to the PointerHandlers of its object in Awake and removes them in
 * OnDestroy. Pedals and the steering wheel work out `input` from their press state every frame in
 * Update, while a gear button acts at once on the active player vehicle.
 */
#include "platform/vehicle/vdx_ui_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"

namespace vehicle {
namespace {
// Reuses the handlers already on the object, so several components there can listen to the same
// presses.
ui::PointerHandlers* HandlersOf(engine::GameObject& o) {
  auto* h = o.GetComponent<ui::PointerHandlers>();
  return h ? h : o.AddComponent<ui::PointerHandlers>();
}
float MoveTowards(float v, float target, float step) { return v + std::clamp(target - v, -step, step); }
}  // namespace

// ---------------------------------------------------------------- pedal

void VDX_UIController::Awake() {
  handlers_ = HandlersOf(gameObject());
  down_ = handlers_->onPointerDown.AddListener([this] { OnPress(); });
  up_ = handlers_->onPointerUp.AddListener([this] { OnRelease(); });
}

void VDX_UIController::OnEnable() {
  pressing = false;
  input = 0;
}

void VDX_UIController::OnDisable() {
  pressing = false;
  input = 0;
}

void VDX_UIController::Update() {
  const auto& s = VDX_Settings::Instance();
  float target = pressing ? 1.f : 0.f;
  // An instant pedal jumps straight between 0 and 1; others ramp, and at a rate of 10 a 0.02 s
  // frame adds 0.2.
  if (instant) {
    input = target;
    return;
  }
  float rate = pressing ? s.UIButtonSensitivity : s.UIButtonGravity;
  input = MoveTowards(input, target, std::max(rate, 0.f) * time().deltaTime);
}

void VDX_UIController::OnDestroy() {
  // The listeners capture `this`, so they must go if the handlers outlive the control; the check
  // covers handlers destroyed first.
  if (handlers_ && handlers_->Alive()) {
    handlers_->onPointerDown.RemoveListener(down_);
    handlers_->onPointerUp.RemoveListener(up_);
  }
}

// ---------------------------------------------------------------- steering wheel

void VDX_UISteeringWheel::Awake() {
  handlers_ = HandlersOf(gameObject());
  down_ = handlers_->onPointerDown.AddListener([this] { OnPress(); });
  up_ = handlers_->onPointerUp.AddListener([this] { OnRelease(); });
}

void VDX_UISteeringWheel::OnEnable() {
  pressed = false;
  touchId_ = -1;
}

void VDX_UISteeringWheel::OnDisable() {
  pressed = false;
  touchId_ = -1;
  steeringWheelAngle = 0;
  input = 0;
}

void VDX_UISteeringWheel::SetAngle(float degrees) {
  // Turning beyond the stop is not stored up, so turning back moves the wheel at once.
  steeringWheelAngle = std::clamp(degrees, -maximumSteeringAngle, maximumSteeringAngle);
}

void VDX_UISteeringWheel::Drag() {
  // The wheel turns with the angle a finger sweeps around its centre.
  auto* rt = GetComponent<ui::RectTransform>();
  if (!rt) return;
  ui::Vec2 c = rt->WorldRect().center();
  const engine::Touch* t = nullptr;
  for (const auto& touch : engine::Input::Touches()) {
    // Only a finger that lands on the wheel is adopted, and it is followed by id even outside the
    // rectangle; other fingers do not turn the wheel.
    if (touchId_ < 0 && touch.phase == engine::Touch::Phase::Began && rt->Contains({touch.x, touch.y})) touchId_ = touch.id;
    if (touch.id == touchId_) t = &touch;
  }
  if (!t) return;
  float a = std::atan2(t->x - c.x, t->y - c.y) * engine::kRad2Deg;  // clockwise from straight up
  // The first frame of a touch only records its angle, so the wheel does not jump to where the
  // finger landed.
  if (t->phase != engine::Touch::Phase::Began) {
    float d = a - lastTouchAngle_;
    // Angles wrap at 180 degrees: going from 170 to -170 gives -340, corrected to a turn of +20
    // instead of nearly a full circle back.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    SetAngle(steeringWheelAngle + d);
  }
  lastTouchAngle_ = a;
  if (t->phase == engine::Touch::Phase::Ended) touchId_ = -1;
}

void VDX_UISteeringWheel::Update() {
  if (pressed) {
    Drag();
  } else {
    touchId_ = -1;
    // A released wheel returns to centre at wheelReleasedSpeed degrees per second, and `input`
    // follows it down.
    steeringWheelAngle = MoveTowards(steeringWheelAngle, 0, wheelReleasedSpeed * time().deltaTime);
  }
  // With a maximum of 180, an angle of 90 gives 0.5; a maximum of 0 gives 0 and avoids the
  // division.
  input = maximumSteeringAngle > 0 ? std::clamp(steeringWheelAngle / maximumSteeringAngle, -1.f, 1.f) : 0.f;
}

void VDX_UISteeringWheel::OnDestroy() {
  if (handlers_ && handlers_->Alive()) {
    handlers_->onPointerDown.RemoveListener(down_);
    handlers_->onPointerUp.RemoveListener(up_);
  }
}

// ---------------------------------------------------------------- gear buttons

void VDX_UIGearButton::Awake() {
  handlers_ = HandlersOf(gameObject());
  // Listens for the press, so the gear changes when the finger goes down and not when it lifts.
  click_ = handlers_->onPointerDown.AddListener([this] { OnClicked(); });
}

void VDX_UIGearButton::OnClicked() {
  auto* sm = VDX_SceneManager::Instance(world());
  VDX_CarController* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!car || !car->canControl) return;
  // A direction of 0 counts as a shift up.
  if (gearDirection >= 0) car->GearShiftUp();
  else car->GearShiftDown();
}

void VDX_UIGearButton::OnDestroy() {
  if (handlers_ && handlers_->Alive()) handlers_->onPointerDown.RemoveListener(click_);
}

}  // namespace vehicle
