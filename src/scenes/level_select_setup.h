#pragma once
// The menu's career page: season pages of chapter buttons, the chapter info panel, the start button, the
// CAREER entry on the showroom with its way back, and the loading screen of the race start.
#include "platform/engine/world.h"

namespace game {
class KX_MainMenuHandler;
}

namespace scenes {

// Builds the level-select screen under `parent` (hidden until CAREER on the handler's showroom menu is
// pressed); returns it.
engine::GameObject* AddLevelSelect(engine::World& w, engine::GameObject* parent, game::KX_MainMenuHandler* handler);
// The loading screen of the race start, over the whole canvas; gives `handler` its loading display.
void AddLoadingScreen(engine::World& w, engine::GameObject* canvas, game::KX_MainMenuHandler* handler);

}  // namespace scenes
