#include "scenes/ads_setup.h"

#include "career/LevelManager_City.h"
#include "driving/PauseMenu_UI.h"
#include "services/AdsVariables.h"

namespace scenes {

void AddAdsWiring(RaceScene& s) {
  auto* vars = s.world.CreateObject("AdsVariables")->AddComponent<game::AdsVariables>();
  vars->pauseMenu = s.world.FindObjectOfType<game::PauseMenu_UI>(true);
  vars->levelManager = s.world.FindObjectOfType<game::LevelManager_City>(true);
  // The drag finish (dragMode) is wired by the drag race's set-up, which comes later.
}

}  // namespace scenes
