/*
 * Looks up the component on each call and keeps no state, so an unassigned object simply turns a
 * call into a no-op.
 */
#include "drag/DragUiParts.h"

#include "platform/engine/ui/image.h"

namespace game::drag {

ui::Image* ImageOf(engine::GameObject* o) { return o ? o->GetComponent<ui::Image>() : nullptr; }

// Unlike EnableChildImage, this returns null for a child that carries only a caption.
ui::Image* ChildImageOf(engine::GameObject* o, int index) {
  if (!o || index < 0 || index >= o->transform().childCount()) return nullptr;
  return o->transform().GetChild(index)->gameObject().GetComponent<ui::Image>();
}

void EnableImage(engine::GameObject* o, bool on) {
  if (auto* i = ImageOf(o)) i->SetEnabled(on);
}

void EnableChildImage(engine::GameObject* o, int index, bool on) {
  if (!o || index < 0 || index >= o->transform().childCount()) return;
  // A caption child counts as the child's image: hiding a control hides its text too.
  if (auto* g = o->transform().GetChild(index)->gameObject().GetComponent<ui::Graphic>()) g->SetEnabled(on);
}

void SetFill(const engine::Ref<engine::GameObject>& o, float fill) {
  if (auto* i = ImageOf(o.get())) i->SetFillAmount(fill);
}

// A result of 0 can mean an empty bar or a missing image; callers cannot tell them apart.
float FillOf(const engine::Ref<engine::GameObject>& o) {
  auto* i = ImageOf(o.get());
  return i ? i->fillAmount() : 0.f;
}

void SetColor(const engine::Ref<engine::GameObject>& o, engine::Color c) {
  if (auto* i = ImageOf(o.get())) i->color = c;
}

void SetNitrousUsable(engine::GameObject* button, bool usable) {
  if (!button) return;
  EnableChildImage(button, 0, usable);
  // A button with a single child has no count to show, and its icon and own image are still
  // switched.
  if (button->transform().childCount() > 1) {
    auto& count = button->transform().GetChild(1)->gameObject();
    // Comparing first keeps repeated calls with the same value from reaching SetActive.
    if (count.activeSelf() != usable) count.SetActive(usable);
  }
  EnableImage(button, usable);
}

// Only the alpha is scaled: 51 gives 51 / 255 = 0.2. Nothing is clamped, so the argument should
// stay within 0 to 255.
engine::Color Amber(float alpha255) { return {1, 0.7764706f, 0.28627452f, alpha255 / 255.f}; }

}  // namespace game::drag
