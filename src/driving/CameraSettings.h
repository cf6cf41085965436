#pragma once
// Per-car values of the chase camera: how far behind, how high and how steeply it follows this car.
#include "platform/engine/component.h"

namespace game {

class CameraSettings : public engine::Component {
 public:
  float distance = 6;    // = 6 m behind the car
  float height = 2;      // = 2 m above it
  float pitchAngle = 8;  // = 8 degrees looking down

  // Hands the values to the car's camera profile, which the chase camera copies when it takes this car.
  void Apply();

 protected:
  void Awake() override { Apply(); }
};

}  // namespace game
