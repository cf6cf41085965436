#include "platform/engine/ui/canvas.h"

namespace ui {
namespace {
// Calls fn for every enabled group on obj and its ancestors; stops when fn returns false.
template <typename F>
void ForEachGroup(const engine::GameObject& obj, F&& fn) {
  for (const engine::Transform* t = &obj.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !fn(*g)) return;
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = a >= 0 ? (a <= 1 ? a : 1.f) : 0.f; }

float EffectiveAlpha(const engine::GameObject& obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha(); return true; });
  return a;
}

bool GroupsAllowInteraction(const engine::GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
  return ok;
}

bool GroupsBlockRaycasts(const engine::GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
  return ok;
}

}  // namespace ui
