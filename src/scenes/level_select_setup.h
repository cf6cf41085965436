#pragma once
// The menu's career page: season pages of chapter buttons, the chapter info panel, the start button, the
// CAREER entry on the showroom with its way back, and the loading screen of the race start.
#include "platform/engine/world.h"

namespace game {
class KX_MainMenuHandler;
}

namespace scenes {

// Builds the level-select screen (hidden until CAREER is pressed) and the loading screen under `canvas`,
// and gives `handler` its showroom menu and loading screen.
void AddLevelSelect(engine::World& w, engine::GameObject* canvas, game::KX_MainMenuHandler* handler);

}  // namespace scenes
