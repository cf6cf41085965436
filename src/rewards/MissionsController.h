#pragma once
// The missions panel: refreshes every tile at once when it opens.
#include "platform/engine/component.h"

namespace game {

class MissionsController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> missionsObject;  // its children are the tiles

  // Refreshes every tile in child order and colours its collect button by state.
  void CheckMissions();
};

}  // namespace game
