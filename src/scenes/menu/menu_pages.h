#pragma once
// The menu's pages that each feature fills. The menu scene builds an empty, inactive page object for
// each and calls its builder; a builder that fills its page returns true, and only then does the menu
// show the entries that open it (a feature not built yet leaves no dead button).
#include "platform/engine/world.h"

namespace game {
class AdsVariables;
class KX_MainMenuHandler;
class UI_Manager;
}  // namespace game

namespace scenes {

// What a page builder gets: the world, the menu canvas, the menu handler, the panel switcher and its page.
struct MenuPage {
  engine::World& world;
  engine::GameObject* canvas;         // the 1920x1080 menu canvas
  game::KX_MainMenuHandler* handler;  // the showroom and the template menus
  game::UI_Manager* ui;               // the top bar's panel switcher
  engine::GameObject* page;           // the page to fill: 1920x980 below the top bar, inactive
};

// Each builder lives in its own file of this folder, owned by its feature.
bool BuildPerformancePage(MenuPage& p);  // garage: upgrades and engine swap (page_performance.cpp)
bool BuildLooksPage(MenuPage& p);        // garage: wheels, spoilers, paint, neon, camber, plate (page_looks.cpp)
bool BuildRewardsPage(MenuPage& p);      // calendar, chests, card, wiper, ad list, follow, missions (page_rewards.cpp)
bool BuildOnlinePage(MenuPage& p);       // the room lobby, opened by SetMultiplayer(true) (page_online.cpp)
bool BuildProfilePage(MenuPage& p);      // player name and statistics (page_profile.cpp)
bool BuildSettingsPage(MenuPage& p);     // the settings panel, the template's options menu (page_settings.cpp)
bool BuildQuickRacePage(MenuPage& p);    // quick-race matchmaking (page_quick_race.cpp)
// Hands the rewards page's ad-paid features (ad list, wiper, chests) to the menu's ad wiring (page_rewards.cpp).
void ConnectRewardsPage(MenuPage& p, game::AdsVariables& ads);
// Objects of the menu that are no page: ad hub, consent gate, outside services (menu_services.cpp).
void BuildMenuServices(MenuPage& p);

}  // namespace scenes
