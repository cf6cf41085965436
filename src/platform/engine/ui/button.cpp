/*
 * Fires the click handlers only while the button is interactable.
 */
#include "platform/engine/ui/button.h"

namespace ui {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace ui
