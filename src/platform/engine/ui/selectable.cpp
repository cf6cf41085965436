#include "platform/engine/ui/selectable.h"

#include "platform/engine/ui/canvas.h"

namespace ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

engine::Color Selectable::CurrentColor() const {
  engine::Color c = colors.normalColor;
  if (!IsInteractable()) c = colors.disabledColor;
  else if (pressed_) c = colors.pressedColor;
  else if (highlighted_) c = colors.highlightedColor;
  else if (selected_) c = colors.selectedColor;
  return (c * colors.colorMultiplier).Clamped();
}

}  // namespace ui
