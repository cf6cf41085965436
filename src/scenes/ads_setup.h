#pragma once
// The city's side of the ad hub: the scene's wiring object that hands the hub the pause menu, the
// mission controller and the drag finish.
#include "scenes/race_parts.h"

namespace scenes {

// Call after the race UI and the mission controller are built.
void AddAdsWiring(RaceScene& s);

}  // namespace scenes
