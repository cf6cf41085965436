/*
 * Builds scene objects and UI widgets in code. The helpers stack: UiNode makes an object with a
 * rect, Panel adds an image to it, Icon and Label follow the same pattern, and the buttons and
 * sliders put their component beside an image on one object. Each maker returns what it made, so
 * the scene builder can go on setting it up.
 */
#include "scenes/authoring.h"

#include <memory>

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace scenes {

engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

// `o` must not be null, while Child accepts a null parent and returns null.
engine::GameObject* Hidden(engine::GameObject* o) {
  o->SetActive(false);
  return o;
}

engine::GameObject* Node(engine::World& w, engine::Transform* parent, const std::string& name) {
  return w.CreateObject(name, parent);
}

engine::GameObject* Canvas(engine::World& w, const std::string& name) {
  auto* o = w.CreateObject(name);
  o->AddComponent<ui::Canvas>();
  o->AddComponent<ui::RectTransform>()->StretchToParent();
  return o;
}

engine::GameObject* UiNode(engine::World& w, engine::GameObject* parent, const std::string& name, Box box) {
  auto* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* r = o->AddComponent<ui::RectTransform>();
  // With anchors and pivot all at 0,0 the position is the offset of the bottom-left corner from
  // the parent's: {100, 50, 200, 80} covers x 100 to 300 and y 50 to 130.
  r->anchorMin = r->anchorMax = r->pivot = {0, 0};
  r->anchoredPosition = {box.x, box.y};
  r->size = {box.w, box.h};
  return o;
}

ui::Image* Panel(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, engine::Color color) {
  auto* img = UiNode(w, parent, name, box)->AddComponent<ui::Image>();
  img->color = color;
  return img;
}

ui::Image* Icon(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& icon, Box box,
                engine::Color color) {
  auto* img = Panel(w, parent, name, box, color);
  img->sprite = icon;
  img->preserveAspect = true;
  // An icon laid over a button must not catch the pointer in its place.
  img->raycastTarget = false;
  return img;
}

ui::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, Box box,
                int fontSize, engine::Color color) {
  auto* t = UiNode(w, parent, name, box)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

ui::Text* FigureCaption(engine::World& w, engine::GameObject* figure, const std::string& name, const std::string& text, Box box,
                        int fontSize, engine::Color color) {
  auto* t = Label(w, figure, name, text, box, fontSize, color);
  t->alignment = ui::TextAnchor::MiddleRight;
  t->raycastTarget = false;
  return t;
}

ui::Button* MakeButton(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                       Box box, std::function<void()> onClick, engine::Color color) {
  auto* o = UiNode(w, parent, name, box);
  o->AddComponent<ui::Image>()->color = color;
  auto* b = o->AddComponent<ui::Button>();
  // An empty function is not added, so a button can be made first and given its handlers later.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  Label(w, o, name + "Text", caption, {0, 0, box.w, box.h}, 34);
  return b;
}

ui::Slider* MakeSlider(engine::World& w, engine::GameObject* parent, const std::string& name, Box box) {
  auto* o = UiNode(w, parent, name, box);
  o->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.12f, 0.8f};
  return o->AddComponent<ui::Slider>();
}

void SayWhyRefused(ui::Button* button, std::function<void()> why) {
  auto* finger = button->gameObject().AddComponent<ui::PointerHandlers>();
  // Judged at the press: what the click itself does may change the button.
  auto refused = std::make_shared<bool>(false);
  // Both handlers share the flag, which outlives this call. If a button is usable at the press and
  // its own click switches it off, the flag stays false and `why` is not run.
  finger->onPointerDown.AddListener([button, refused] { *refused = !button->IsInteractable(); });
  finger->onPointerClick.AddListener([refused, why = std::move(why)] {
    if (*refused) why();
  });
}

}  // namespace scenes
