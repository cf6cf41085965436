#pragma once
// Pieces of the rewards page, shared by its two files: the section screens and their palette.
#include <functional>
#include <string>

#include "platform/engine/color.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace ui {
class Text;
}

namespace scenes::rewards {

inline const engine::Color kSection{0.06f, 0.07f, 0.11f, 0.98f};
inline const engine::Color kCard{0.1f, 0.12f, 0.2f, 0.95f};
inline const engine::Color kGold{1.0f, 0.8f, 0.2f, 1};
inline const engine::Color kCash{0.45f, 0.95f, 0.45f, 1};
inline const engine::Color kKey{0.55f, 0.8f, 1.0f, 1};
inline const engine::Color kDim{0.7f, 0.72f, 0.78f, 1};
inline const engine::Color kGo{0.1f, 0.6f, 0.25f, 1};
inline const engine::Color kAd{0.75f, 0.35f, 0.1f, 1};
inline const engine::Color kDialog{0.14f, 0.17f, 0.28f, 1};
inline const engine::Color kInk{0.05f, 0.05f, 0.08f, 1};

// A section of the page: a full-page screen with its title and a BACK button to the page's hub.
struct Section {
  engine::GameObject* screen;
};
Section MakeSection(MenuPage& p, engine::GameObject* hub, const std::string& name, const std::string& title);
// A flat picture with a caption (icons, marks, reward pictures).
engine::GameObject* Picture(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                            Box box, engine::Color color, int fontSize = 30, engine::Color ink = kInk);

// A label of the menu's top bar by name ("MainCashText", "MainGoldText"), or null.
ui::Text* TopBarLabel(engine::World& w, const char* name);

// Section builders; each returns its screen (inactive).
engine::GameObject* BuildCalendar(MenuPage& p, engine::GameObject* hub, std::function<void()>& onOpen);
engine::GameObject* BuildChests(MenuPage& p, engine::GameObject* hub);
engine::GameObject* BuildWiper(MenuPage& p, engine::GameObject* hub, engine::GameObject* entry);
engine::GameObject* BuildAdList(MenuPage& p, engine::GameObject* hub);
engine::GameObject* BuildFollow(MenuPage& p, engine::GameObject* hub);
engine::GameObject* BuildMissions(MenuPage& p, engine::GameObject* hub, std::function<void()>& onOpen);
// The daily card over the main panel at the menu's start.
void BuildCard(MenuPage& p);

}  // namespace scenes::rewards
