/*
 * Runs a separate timer for each side's label. Show puts the label at its base height and fills
 * the timer; Update counts it down, derives the height from what is left and hides the label at
 * zero. Both index the same arrays by side.
 */
#include "platform/template/near_miss_display.h"

#include <string>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace tmpl {

void NearMissDisplay::Show(int points, int side) {
  if (side != 0 && side != 1) return;
  auto& label = LabelOf(side);
  if (!label) return;
  const auto i = static_cast<size_t>(side);
  auto* rect = label->GetComponent<ui::RectTransform>();
  if (rect) {
    // The authored height is where every pass starts, also when one follows while the last still drifts.
    if (!hasBase_[i]) {
      // Read only once per side, because later the label may stand at a drifted height.
      baseY_[i] = rect->anchoredPosition.y;
      hasBase_[i] = true;
    }
    rect->anchoredPosition.y = baseY_[i];
  }
  label->SetText("+" + std::to_string(points));
  if (!label->gameObject().activeSelf()) label->gameObject().SetActive(true);
  remaining_[i] = showSeconds;
}

void NearMissDisplay::Update() {
  const float dt = time().deltaTime;
  for (int side = 0; side < 2; ++side) {
    const auto i = static_cast<size_t>(side);
    if (remaining_[i] <= 0) continue;
    auto& label = LabelOf(side);
    remaining_[i] -= dt;
    if (!label) continue;
    if (remaining_[i] <= 0) {
      remaining_[i] = 0;
      label->gameObject().SetActive(false);
      continue;
    }
    // Height follows from the time left, not from added steps: with 1 s, a rise of 60 and 0.25 s
    // left, the label is 45 above its base.
    if (auto* rect = label->GetComponent<ui::RectTransform>(); rect && hasBase_[i] && showSeconds > 0)
      rect->anchoredPosition.y = baseY_[i] + rise * (1 - remaining_[i] / showSeconds);
  }
}

}  // namespace tmpl
