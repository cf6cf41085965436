#pragma once
// An element that, once switched on, pulses for ever between its own scale and 1.2 (the current chapter's
// button, the race clock in its last seconds).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace game {

class ScaleButton : public engine::Component {
 public:
  float legSeconds = 1;  // = 1 s of game time from one end of the pulse to the other

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 from_{1, 1, 1};
  engine::Vec3 scaleTo_{1, 1, 1};
  double elapsed_ = 0;
};

}  // namespace game
