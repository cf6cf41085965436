#pragma once
// The player car's shadow object (a direct child of the car's root): 1 s after it starts it is put once at
// the height of the car's front-left wheel on the road.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace vehicle {
class VDX_CarController;
}

namespace game {

class Car_Shadow_Transform : public engine::Component {
 public:
  static constexpr double kSettleDelay = 1;  // = 1 s of game time before the height is taken

  engine::Ref<vehicle::VDX_CarController> player;  // the car, taken from the parent when the height is set
  float originalPosPlayerY = 0;                    // the height computed once
  float valuePos = 0;                              // unused, kept with the model
  engine::Vec3 valueAng;                           // unused, kept with the model

  // True once the height has been set.
  bool placed() const { return placed_; }

 protected:
  void Start() override;

 private:
  void Place();
  bool placed_ = false;
};

}  // namespace game
