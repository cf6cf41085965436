/*
 * Builds on the basic panel, label and button makers and adjusts what they return, so the HUDs
 * share one look and one press behaviour. Bars and captions let presses through to what lies
 * beneath them.
 */
#include "scenes/hud_parts.h"

#include "driving/ShiftUpButtonScale.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace scenes {

void CenterPivot(engine::GameObject* o) {
  auto* r = o->GetComponent<ui::RectTransform>();
  // Expects a pivot at the lower left corner: a 160 by 80 button at 1290, 214 moves to 1370, 254.
  // A second call would shift it by half its size again.
  r->anchoredPosition = r->anchoredPosition + r->size * 0.5f;
  r->pivot = {0.5f, 0.5f};
}

ui::Image* FillImage(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, engine::Color c,
                     ui::FillMethod method, float fill) {
  auto* i = Panel(w, parent, name, box, c);
  i->type = ui::ImageType::Filled;
  i->fillMethod = method;
  i->SetFillAmount(fill);
  i->raycastTarget = false;
  return i;
}

ui::Text* Caption(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, Box box,
                  int fontSize, engine::Color c) {
  auto* t = Label(w, parent, name, text, box, fontSize, c);
  t->bold = true;
  t->raycastTarget = false;
  return t;
}

ui::Button* ShiftButton(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                        Box box, engine::Color plate) {
  auto* button = MakeButton(w, parent, name, caption, box, nullptr, plate);
  button->colors.pressedColor = engine::Color::White;
  auto* o = ObjectOf(button);
  // The pivot is moved for the scaling component added next, which would otherwise grow the button
  // from its corner.
  CenterPivot(o);
  o->AddComponent<game::ShiftUpButtonScale>();
  return button;
}

}  // namespace scenes
