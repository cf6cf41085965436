/*
 * Turns presses, moves and lifts into widget actions and touch reports. Down records in the
 * pointer's slot what the press took, Move feeds the drags, and Up lets go and clicks if the
 * release lands on the same object. A lifted slot stays active until PublishTouches has reported
 * its end, which is what frees it. Between events objects are held through Refs and checked before
 * use, as a widget may vanish while pressed.
 */
#include "app/desktop/pointer_input.h"

#include <algorithm>

#include "app/desktop/ui_painter.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/toggle.h"

namespace desktop {
namespace {

// A disabled handler component counts as none, which sends FinishClick down its ClickObject path.
ui::PointerHandlers* Handlers(engine::GameObject& o) {
  auto* h = o.GetComponent<ui::PointerHandlers>();
  return h && h->isActiveAndEnabled() ? h : nullptr;
}

// The rest of a click after pointer-down and pointer-up were delivered at press and release: the widget's
// own action, then the click handlers (ClickObject does all of it at once for a widget without handlers).
void FinishClick(engine::GameObject& o) {
  // Held as a Ref because the widget's own action may destroy the handlers; it is tested again
  // before the click is delivered.
  engine::Ref<ui::PointerHandlers> ph(Handlers(o));
  if (!ph) {
    ui::ClickObject(o);
    return;
  }
  // A widget that is not interactable skips its own action, but its click handlers still run.
  if (auto* sel = o.GetComponent<ui::Selectable>(); sel && sel->IsInteractable()) {
    if (auto* b = dynamic_cast<ui::Button*>(sel)) b->Click();
    else if (auto* t = dynamic_cast<ui::Toggle*>(sel)) t->SetIsOn(!t->isOn());
    else if (auto* d = dynamic_cast<ui::Dropdown*>(sel)) d->expanded() ? d->Hide() : d->Show();
    else if (auto* f = dynamic_cast<ui::InputField*>(sel)) f->Focus();
  }
  if (ph) ph->PointerClick();
}

}  // namespace

void DragSlider(ui::Slider& s, ui::Vec2 p) {
  auto* rt = s.GetComponent<ui::RectTransform>();
  if (!rt || !s.IsInteractable()) return;
  ui::Rect r = rt->WorldRect();
  using D = ui::Slider::Direction;
  bool vertical = s.direction == D::BottomToTop || s.direction == D::TopToBottom;
  // With a rect at y 100 and height 200, a pointer at y 150 gives 0.25, which the flip below makes
  // 0.75 for TopToBottom. A rect without extent gives 0 instead of dividing by zero.
  float t = vertical ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
  if (s.direction == D::RightToLeft || s.direction == D::TopToBottom) t = 1 - t;
  s.SetNormalizedValue(std::clamp(t, 0.f, 1.f));
}

void PointerInput::Down(engine::World& w, int id, ui::Vec2 canvas, const UiPainter* painter) {
  if (id < 0 || id >= kMaxPointers) return;
  Pointer& p = pointers_[static_cast<size_t>(id)];
  // A second press without a lift in between lets go of the old widget without clicking it.
  if (p.active) Release(p);
  p = Pointer{};
  p.active = p.began = true;
  // Starting both at the press point makes the first reported delta count from there, not from the
  // slot's previous use.
  p.pos = p.published = canvas;

  // An open dropdown list takes the press: a row picks, anywhere else closes it.
  if (painter && !painter->dropdownRows().empty()) {
    p.consumed = true;
    if (const DropdownRow* row = painter->RowAt(canvas)) {
      // The row is only remembered here; Up sets the value if the release is on the same row.
      p.row = row->dropdown;
      p.rowIndex = row->index;
    } else if (auto* dd = painter->dropdownRows().front().dropdown.get()) {
      dd->Hide();
    }
    return;
  }
  engine::GameObject* target = ui::Hit(w, canvas);
  // Pressing anywhere but the field being typed into ends its editing.
  if (auto* focused = ui::InputField::Focused(w); focused && (!target || &focused->gameObject() != target)) focused->SubmitEdit();
  if (!target) return;
  p.pressed.Reset(target);
  if (auto* sel = target->GetComponent<ui::Selectable>()) sel->SetPressed(true);
  if (auto* ph = Handlers(*target)) ph->PointerDown();
  // The slider jumps to the press point at once, before any move.
  if (auto* s = target->GetComponent<ui::Slider>(); s && s->IsInteractable()) {
    p.dragging.Reset(s);
    DragSlider(*s, canvas);
  }
  // The picker is kept for dragging only if it accepts this point as the start of a drag.
  if (auto* c = target->GetComponent<ui::ColorPicker>(); c && c->BeginDrag(canvas)) p.picking.Reset(c);
}

void PointerInput::Move(engine::World&, int id, ui::Vec2 canvas) {
  if (id < 0 || id >= kMaxPointers || !pointers_[static_cast<size_t>(id)].active) return;
  Pointer& p = pointers_[static_cast<size_t>(id)];
  // The slot is lifted but not yet reported, so its final position must stay as it is.
  if (p.ended) return;
  p.pos = canvas;
  if (auto* s = p.dragging.get()) DragSlider(*s, canvas);
  if (auto* c = p.picking.get()) c->DragTo(canvas);
}

void PointerInput::Up(engine::World& w, int id, ui::Vec2 canvas, const UiPainter* painter) {
  if (id < 0 || id >= kMaxPointers || !pointers_[static_cast<size_t>(id)].active) return;
  Pointer& p = pointers_[static_cast<size_t>(id)];
  if (p.ended) return;
  p.pos = canvas;
  p.ended = true;
  if (p.consumed) {
    const DropdownRow* row = painter ? painter->RowAt(canvas) : nullptr;
    // Releasing on another row or off the list leaves the value alone and the list open.
    if (ui::Dropdown* dd = p.row.get(); dd && row && row->dropdown.get() == dd && row->index == p.rowIndex) {
      dd->SetValue(p.rowIndex);
      dd->Hide();
    }
    p.row.Reset();
    return;
  }
  // Copied first because Release clears the slot's Ref. It is resolved only afterwards, since a
  // pointer-up handler may have destroyed the object.
  engine::Ref<engine::GameObject> pressed = p.pressed;
  Release(p);
  if (engine::GameObject* o = pressed.get(); o && ui::Hit(w, canvas) == o) FinishClick(*o);
}

// Undoes what Down set up, without clicking. The active and ended flags are left to the caller.
void PointerInput::Release(Pointer& p) {
  if (engine::GameObject* o = p.pressed.get()) {
    if (auto* sel = o->GetComponent<ui::Selectable>()) sel->SetPressed(false);
    if (auto* ph = Handlers(*o)) ph->PointerUp();
  }
  p.pressed.Reset();
  p.dragging.Reset();
  if (auto* c = p.picking.get()) c->EndDrag();
  p.picking.Reset();
}

void PointerInput::Hover(engine::World& w, ui::Vec2 canvas) {
  engine::GameObject* now = ui::Hit(w, canvas);
  engine::GameObject* before = hovered_.get();
  if (now == before) return;
  if (before) {
    if (auto* sel = before->GetComponent<ui::Selectable>()) sel->SetHighlighted(false);
    if (auto* ph = Handlers(*before)) ph->PointerExit();
  }
  hovered_.Reset(now);
  if (now) {
    if (auto* sel = now->GetComponent<ui::Selectable>()) sel->SetHighlighted(true);
    if (auto* ph = Handlers(*now)) ph->PointerEnter();
  }
}

void PointerInput::CancelAll() {
  for (Pointer& p : pointers_)
    if (p.active && !p.ended) {
      Release(p);
      // Marked ended rather than inactive, so the end is still reported; a late Up then returns
      // early and neither clicks nor picks a row.
      p.ended = true;
    }
}

void PointerInput::PublishTouches() {
  touches_.clear();
  for (int i = 0; i < kMaxPointers; ++i) {
    Pointer& p = pointers_[static_cast<size_t>(i)];
    if (!p.active) continue;
    engine::Touch t;
    t.id = i;
    t.x = p.pos.x;
    t.y = p.pos.y;
    // Movement since the last report, however many moves came between: from 10 via 14 to 19 gives
    // 9.
    t.dx = p.pos.x - p.published.x;
    t.dy = p.pos.y - p.published.y;
    if (p.began) t.phase = engine::Touch::Phase::Began;  // a tap within one frame still begins before it ends
    else if (p.ended) t.phase = engine::Touch::Phase::Ended;
    else if (t.dx != 0 || t.dy != 0) t.phase = engine::Touch::Phase::Moved;
    else t.phase = engine::Touch::Phase::Stationary;
    touches_.push_back(t);
    // Only one flag is used up per call, so a tap within one frame reports Began now and Ended on
    // the next call, which then frees the slot.
    if (p.began) p.began = false;
    else if (p.ended) p.active = false;
    p.published = p.pos;
  }
  // An empty list is handed over only while Input still holds touches, to clear them.
  if (touches_.empty() && engine::Input::Touches().empty()) return;
  engine::Input::SetTouches(touches_);
}

int PointerInput::activeCount() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.active;
  return n;
}

}  // namespace desktop
