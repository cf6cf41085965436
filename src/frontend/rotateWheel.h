#pragma once
// Spins its object about its own forward axis at a steady speed (game time: still while paused).
#include "platform/engine/component.h"

namespace game {

class rotateWheel : public engine::Component {
 public:
  int speed = 0;  // degrees per second

 protected:
  void Update() override;
};

}  // namespace game
