#include "frontend/ScaleButton.h"

#include <cmath>
#include <numbers>

#include "platform/engine/world.h"

namespace game {

void ScaleButton::Start() {
  // The pulse starts from whatever scale the element has the first time it is switched on.
  from_ = transform().localScale();
  scaleTo_ = {1.2f, 1.2f, 1.2f};
  elapsed_ = 0;
}

void ScaleButton::Update() {
  if (legSeconds <= 0) return;
  elapsed_ += time().deltaTime;
  double leg = std::fmod(elapsed_ / legSeconds, 2.0);
  double u = leg <= 1 ? leg : 2 - leg;  // up, then down, then up again
  float eased = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * u));  // in-out sine
  transform().SetLocalScale(engine::Lerp(from_, scaleTo_, eased));
}

}  // namespace game
