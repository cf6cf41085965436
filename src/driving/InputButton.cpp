/*
 * A press sets the countdown and check; Update then holds the pedal on this object and runs the
 * time down.
 */
#include "driving/InputButton.h"

#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_ui_controls.h"

namespace game {

void InputButton::Awake() {
  handlers_ = GetComponent<ui::PointerHandlers>();
  if (!handlers_) handlers_ = gameObject().AddComponent<ui::PointerHandlers>();
  down_ = handlers_->onPointerDown.AddListener([this] { OnPointerDown(); });
}

void InputButton::OnDestroy() {
  // The handlers may be destroyed before this component, so the listener is taken off only while
  // they live.
  if (handlers_ && handlers_->Alive()) handlers_->onPointerDown.RemoveListener(down_);
}

void InputButton::OnPointerDown() {
  time = kHoldSeconds;
  check = true;
  // The drag HUD comes with the drag race; elsewhere the held pedal is all a press does.
  if (auto* hud = dragModeUI.get()) engine::SendMessage(*hud, kDragHudMessage);
}

void InputButton::Update() {
  auto* pedal = GetComponent<vehicle::VDX_UIController>();
  if (!check) {
    if (pedal) pedal->pressing = false;
    return;
  }
  if (pedal) pedal->pressing = true;
  time -= Component::time().deltaTime;
  // The frame that uses up the time still holds the pedal; the next Update lets it go.
  if (time <= 0) {
    time = 0;
    check = false;
  }
}

}  // namespace game
