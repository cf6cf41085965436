#pragma once
// The settings panel of the menu and of the race scenes: four category pages of controls bound to
// `UI_Settings`.
#include <functional>

#include "platform/engine/world.h"

namespace game {
class UI_Settings;
class PauseMenu_UI;
}  // namespace game

namespace scenes {

// Builds the panel's controls under `parent` (1920x980) and its component on `host` (an object active from
// the scene's start); `back` runs after the panel's own back step.
game::UI_Settings* BuildSettingsPanel(engine::World& w, engine::GameObject* host, engine::GameObject* parent,
                                      std::function<void()> back);

// The race scene's settings: a SETTINGS button under the pause box opens the panel over the pause menu;
// its component runs from the scene's start so the traffic density reaches the pool before it fills.
void AddRaceSettings(engine::World& w, engine::GameObject* canvas, game::PauseMenu_UI* menu);

}  // namespace scenes
