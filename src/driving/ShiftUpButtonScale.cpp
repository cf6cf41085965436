/*
 * Update compares the button's pressed colour with its current x scale and starts a tween only
 * where the two disagree. White at scale 1 or tinted at 1.2 therefore starts nothing.
 */
#include "driving/ShiftUpButtonScale.h"

#include "platform/engine/ui/button.h"
#include "platform/widgets/scale_tween.h"

namespace game {
namespace {
// Exact white up to rounding: the drag HUD writes either white or its own tint.
bool IsWhite(const engine::Color& c) {
  const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
  // A squared distance over all four channels: the limit is a difference of about 0.00001, while
  // alpha 0.5 alone gives 0.25 and is not white.
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
}  // namespace

void ShiftUpButtonScale::Off() {
  scaleTo_ = {1, 1, 1};
  widgets::TweenScale(gameObject(), scaleTo_, kSeconds, widgets::Ease::InOutSine, widgets::Loop::Once);
}

void ShiftUpButtonScale::On() {
  scaleTo_ = {kGrownScale, kGrownScale, kGrownScale};
  widgets::TweenScale(gameObject(), scaleTo_, kSeconds, widgets::Ease::InOutSine, widgets::Loop::Once);
}

void ShiftUpButtonScale::Update() {
  auto* button = GetComponent<ui::Button>();
  if (!button) return;
  const float x = transform().localScale().x;
  if (IsWhite(button->colors.pressedColor)) {
    if (x > 1) Off();
  } else if (x < kGrownScale) {
    On();
  }
}

}  // namespace game
