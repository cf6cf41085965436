#pragma once
// Plain pointer callbacks on any widget (press, release, click, enter, exit).
#include "platform/engine/component.h"
#include "platform/engine/ui/signal.h"

namespace ui {

// Handler lists for raw pointer events on an object.
class PointerHandlers : public engine::Component {
 public:
  Signal<> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;

  // Each raises its list; ignored (false) while the object is inactive or this component disabled.
  bool PointerDown() { return Raise(onPointerDown); }
  bool PointerUp() { return Raise(onPointerUp); }
  bool PointerClick() { return Raise(onPointerClick); }
  bool PointerEnter() { return Raise(onPointerEnter); }
  bool PointerExit() { return Raise(onPointerExit); }

 private:
  bool Raise(const Signal<>& s) {
    if (!isActiveAndEnabled()) return false;
    s.Invoke();
    return true;
  }
};

}  // namespace ui
