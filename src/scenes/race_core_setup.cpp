// The race core of a race scene: the component on "KX_GamePlayHandler" with the scene's spawn poses.
#include "driving/KX_GamePlayHandler.h"
#include "garage/appearance/GarageLooks.h"
#include "scenes/race_parts.h"

namespace scenes {

void AddRaceCore(RaceScene& s) {
  auto* obj = s.world.CreateObject("KX_GamePlayHandler");
  auto* core = obj->AddComponent<game::KX_GamePlayHandler>();
  core->spawnLocation = s.spawnLocation;
  core->heldStats = game::GarageLooks::HeldRanges();
  for (auto* p : s.spawnPoints) core->spawnPoints.emplace_back(p);
  // The city runs at night, so the player's headlights and the traffic's lamps show; the highway by day.
  core->dayOrNight = s.name == "HighwaySunny" ? game::KX_GamePlayHandler::DayOrNight::Day
                                              : game::KX_GamePlayHandler::DayOrNight::Night;
  core->mode = game::KX_GamePlayHandler::Mode::OneWay;  // the stored race kind replaces it at creation
  s.raceCore = obj;
}

}  // namespace scenes
