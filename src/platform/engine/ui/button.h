#pragma once
// A pressable widget that runs its click handlers.
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"

namespace ui {

// Pressable widget; the window calls Click() through ClickObject.
class Button : public Selectable {
 public:
  Signal<> onClick;  // handlers in the order added

  // Runs every click handler when interactable; true when it fired.
  bool Click();
};

}  // namespace ui
