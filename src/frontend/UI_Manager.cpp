/*
 * Switches the menu's main panels and, through SetEngine, the engine of the scene manager's active
 * vehicle, which Start asks to be off.
 */
#include "frontend/UI_Manager.h"

#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

void UI_Manager::Start() { SetEngine(false); }

void UI_Manager::TopPanelButton(int index) {
  if (index < 0 || index >= static_cast<int>(mainPanels.size())) {
    engine::Log::Warning("menu: no main panel {} (there are {})", index, mainPanels.size());
    return;
  }
  // The index is checked before this loop, so a bad one leaves the open panel as it was.
  for (auto& p : mainPanels) engine::Show(p, false);
  engine::Show(mainPanels[static_cast<size_t>(index)], true);
}

void UI_Manager::OnGarageButtonClicked() { SetEngine(false); }

void UI_Manager::OnMainMenuButtonClicked() { SetEngine(true); }

void UI_Manager::SetEngine(bool on) {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  // Without a manager or an active vehicle there is nothing to switch.
  if (!manager || !manager->activePlayerVehicle) return;
  vehicle::VDX_SceneManager::SetEngine(manager->activePlayerVehicle.get(), on);
}

}  // namespace game
