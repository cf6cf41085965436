#include "frontend/KX_MainMenuHandler.h"
#include "platform/engine/world.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/settings_setup.h"

namespace scenes {

// The template's options menu: the settings panel, its component on an object that runs from the start.
bool BuildSettingsPage(MenuPage& p) {
  auto* handler = p.handler;
  auto* host = p.world.CreateObject("SettingsController");
  BuildSettingsPanel(p.world, host, p.page, [handler] {
    if (handler) handler->EnableMenu(handler->carSelectionMenu);
  });
  return true;
}

}  // namespace scenes
