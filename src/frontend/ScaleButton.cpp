#include "frontend/ScaleButton.h"

#include "platform/widgets/scale_tween.h"

namespace game {

void ScaleButton::Start() {
  // The pulse starts from whatever scale the element has the first time it is switched on.
  started_ = true;
  Pulse();
}

void ScaleButton::OnEnable() {
  if (started_) Pulse();
}

void ScaleButton::OnDisable() {
  if (auto* tween = GetComponent<widgets::ScaleTween>()) tween->Stop();
}

void ScaleButton::Pulse() {
  if (legSeconds > 0)
    widgets::TweenScale(gameObject(), {1.2f, 1.2f, 1.2f}, legSeconds, widgets::Ease::InOutSine, widgets::Loop::PingPong);
}

}  // namespace game
