#pragma once
// Grows the drag race's shift-up button while the drag HUD marks the shift window (it tints the
// button's pressed colour away from white) and shrinks it back afterwards.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace game {

class ShiftUpButtonScale : public engine::Component {
 public:
  static constexpr float kSeconds = 0.1f;    // = 0.1 s per animation, in-out sine
  static constexpr float kGrownScale = 1.2f;  // = 1.2 inside the shift window

  // Animates the button back to scale 1.
  void Off();
  // Animates the button up to scale 1.2.
  void On();

 protected:
  void Update() override;

 private:
  engine::Vec3 scaleTo_{1, 1, 1};
};

}  // namespace game
