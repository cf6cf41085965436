// The traffic pool of a race scene: every traffic model two or three times as authored; in the city the
// settings panel rewrites the counts by the stored density before the pool fills. Placed on the lane markers.
#include "driving/KX_TrafficPooling.h"
#include "scenes/build.h"
#include "scenes/race_parts.h"

namespace scenes {

void AddTraffic(RaceScene& s) {
  RegisterTrafficModels();
  auto* pool = s.world.CreateObject("KX_TrafficPooling")->AddComponent<game::KX_TrafficPooling>();
  const auto models = TrafficModelNames();
  for (size_t i = 0; i < models.size(); ++i) pool->trafficCars.push_back({models[i], i < 2 ? 3 : 2});  // cars 3, van and bus 2
  for (auto* lane : s.lanes) pool->lines.emplace_back(lane);
}

}  // namespace scenes
