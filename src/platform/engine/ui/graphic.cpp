#include "platform/engine/ui/graphic.h"

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/selectable.h"

namespace ui {

engine::Color Graphic::DrawColor() const {
  engine::Color c = color;
  // The selectable tinting this graphic sits on it or on an ancestor (a button's own image, a toggle's background).
  for (const engine::Transform* t = &transform(); t; t = t->parent()) {
    bool found = false;
    for (auto* s : t->gameObject().GetComponents<Selectable>())
      if (s->enabled() && s->target() == this) {
        c = c * s->CurrentColor();
        found = true;
        break;
      }
    if (found) break;
  }
  c.a *= EffectiveAlpha(gameObject());
  return c.Clamped();
}

}  // namespace ui
