#pragma once
// The menu's camera switch: puts the garage's second camera object on the showroom camera's pose and
// turns the showroom camera's orbit on and off.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace game {

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainCam;     // the showroom camera; carries the orbit camera
  engine::Ref<engine::GameObject> mainCM;      // the second camera object that takes the showroom camera's pose
  engine::Ref<engine::Component> orbitCamera;  // the orbit camera component on mainCam
  engine::Vec3 originalPos;                    // last copied position
  engine::Vec3 originalAng;                    // last copied Euler angles

  // Copies mainCam's pose to mainCM and turns the orbit off.
  void SetOriginalTransform();
  // Turns the orbit back on.
  void Back();
  // Turns the orbit off.
  void OrbitOff();

 private:
  void SetOrbit(bool on);
};

}  // namespace game
