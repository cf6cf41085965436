/*
 * Turns the object tree into a back-to-front list and answers pointer questions from it. DrawOrder
 * finds the root canvases, sorts them and flattens their subtrees; Hit walks that list from the
 * front, CoveredBy walks it onwards from one object. ClickObject uses no list: it acts on the
 * object it is given. The list is rebuilt on each call, so it reflects the tree as it is then.
 */
#include "platform/engine/ui/pointer.h"

#include <algorithm>

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/world.h"

namespace ui {
namespace {

// Root canvases below (and including) obj: the first enabled canvas on each path.
void FindCanvases(engine::GameObject& obj, std::vector<Canvas*>& out) {
  if (!obj.activeInHierarchy() || obj.destroyPending()) return;
  if (auto* c = obj.GetComponent<Canvas>(); c && c->enabled()) {
    out.push_back(c);
    // Stops here because Collect later walks the whole subtree; listing a nested canvas too would
    // add its objects twice.
    return;
  }
  for (auto* ch : obj.transform().children()) FindCanvases(ch->gameObject(), out);
}

void Collect(engine::GameObject& obj, std::vector<engine::GameObject*>& out) {
  if (!obj.activeInHierarchy() || obj.destroyPending()) return;
  // An object without a RectTransform is left out, but its children are still visited.
  if (obj.GetComponent<RectTransform>()) out.push_back(&obj);
  for (auto* ch : obj.transform().children()) Collect(ch->gameObject(), out);
}

bool Enabled(const engine::Component* c) { return c && c->enabled(); }

bool IsRaycastTarget(const engine::GameObject& obj) {
  bool target = false;
  for (auto* g : obj.GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget);
  target = target || Enabled(obj.GetComponent<Selectable>()) || Enabled(obj.GetComponent<PointerHandlers>());
  return target && GroupsBlockRaycasts(obj);
}

}  // namespace

std::vector<engine::GameObject*> DrawOrder(engine::World& w) {
  std::vector<Canvas*> canvases;
  for (auto* root : w.Roots()) FindCanvases(*root, canvases);
  // Stable, so canvases with equal sortingOrder keep the order in which the tree walk found them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<engine::GameObject*> out;
  for (auto* c : canvases) Collect(c->gameObject(), out);
  return out;
}

engine::GameObject* Hit(engine::World& w, Vec2 canvasPoint) {
  auto order = DrawOrder(w);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    engine::GameObject& obj = **it;
    if (!IsRaycastTarget(obj) || !obj.GetComponent<RectTransform>()->Contains(canvasPoint)) continue;
    // The first handler from the target upwards answers; a plain graphic with none above blocks.
    for (engine::Transform* t = &obj.transform(); t; t = t->parent()) {
      engine::GameObject& o = t->gameObject();
      auto* sel = o.GetComponent<Selectable>();
      auto* ph = o.GetComponent<PointerHandlers>();
      // A disabled handler is passed over and the search goes on upwards, while an enabled but
      // locked selectable ends it with null unless live pointer handlers share its object.
      if (!Enabled(sel) && !Enabled(ph)) continue;
      bool live = (sel && sel->IsInteractable()) || (ph && ph->isActiveAndEnabled());
      return live ? &o : nullptr;
    }
    return nullptr;
  }
  return nullptr;
}

engine::GameObject* CoveredBy(engine::World& w, const engine::GameObject& obj) {
  const auto* rect = obj.GetComponent<RectTransform>();
  if (!rect) return nullptr;
  const Vec2 centre = rect->WorldRect().center();
  auto order = DrawOrder(w);
  auto it = std::find(order.begin(), order.end(), &obj);
  if (it == order.end()) return nullptr;
  for (++it; it != order.end(); ++it) {
    engine::GameObject& o = **it;
    bool inside = false;
    // Children are drawn after their parent, so without this test a button's own icon would count
    // as covering it.
    for (const engine::Transform* t = &o.transform(); t && !inside; t = t->parent()) inside = &t->gameObject() == &obj;
    if (inside) continue;
    auto* image = o.GetComponent<Image>();
    // DrawColor includes group fades: an image of alpha 0.5 in a group at 0.08 ends at 0.04 and
    // does not count.
    if (image && image->enabled() && image->DrawColor().a > 0.05f && o.GetComponent<RectTransform>()->Contains(centre))
      return &o;
  }
  return nullptr;
}

bool ClickObject(engine::GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  // Held as Refs and tested again after each step, since a handler may destroy the components it
  // was called from.
  engine::Ref<PointerHandlers> ph(obj.GetComponent<PointerHandlers>());
  engine::Ref<Selectable> sel(obj.GetComponent<Selectable>());
  bool handlers = ph && ph->isActiveAndEnabled();
  bool widget = sel && sel->IsInteractable();
  if (!handlers && !widget) return false;

  if (handlers) {
    ph->PointerDown();
    if (ph) ph->PointerUp();
  }
  // Asked a second time because the pointer-down or pointer-up handlers may have locked the
  // widget.
  if (widget && sel && sel->IsInteractable()) {
    if (auto* b = dynamic_cast<Button*>(sel.get())) b->Click();
    else if (auto* t = dynamic_cast<Toggle*>(sel.get())) t->SetIsOn(!t->isOn());
    else if (auto* d = dynamic_cast<Dropdown*>(sel.get())) d->expanded() ? d->Hide() : d->Show();
    else if (auto* f = dynamic_cast<InputField*>(sel.get())) f->Focus();
  }
  if (handlers && ph) ph->PointerClick();
  return true;
}

}  // namespace ui
