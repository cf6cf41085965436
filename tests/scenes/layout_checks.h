#pragma once
// Checks of what a player sees on a panel: a figure with its caption beside it, widgets that stay clear of
// each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace layout_checks {

// The canvas rect of a named widget (empty when there is none).
inline ui::Rect RectOf(engine::World& w, const std::string& name) {
  auto* o = w.FindIncludingInactive(name);
  auto* r = o ? o->GetComponent<ui::RectTransform>() : nullptr;
  return r ? r->WorldRect() : ui::Rect{};
}

// The insides meet; rects that only share an edge do not.
inline bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// `caption` reads `text`, is shown with `figure` and sits on its line just left of it (room for a currency
// mark between).
inline ::testing::AssertionResult Captioned(engine::World& w, const std::string& figure, const std::string& caption,
                                            const std::string& text) {
  auto* f = w.FindIncludingInactive(figure);
  auto* c = w.FindIncludingInactive(caption);
  auto* label = c ? c->GetComponent<ui::Text>() : nullptr;
  if (!f || !label) return ::testing::AssertionFailure() << "no " << (f ? caption : figure);
  if (!f->activeInHierarchy()) return ::testing::AssertionFailure() << figure << " is not shown";
  if (!c->activeInHierarchy() || label->color.a <= 0) return ::testing::AssertionFailure() << caption << " is not shown";
  if (label->text != text) return ::testing::AssertionFailure() << caption << " reads '" << label->text << "'";
  const ui::Rect fr = RectOf(w, figure), cr = RectOf(w, caption);
  const float shared = std::min(fr.yMax(), cr.yMax()) - std::max(fr.y, cr.y);
  const float gap = fr.x - cr.xMax();
  if (shared < 0.5f * std::min(fr.height, cr.height) || gap < -20 || gap > 80)
    return ::testing::AssertionFailure() << caption << " is not beside " << figure << " (gap " << gap << ", shared height "
                                         << shared << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace layout_checks
