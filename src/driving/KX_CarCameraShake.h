#pragma once
// Jitters the camera under the template's car camera more the faster the car goes, never in first person.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Rigidbody;
}
namespace tmpl {
class CarCamera;
}
namespace vehicle {
class VDX_CarController;
}

namespace game {

class KX_CarCameraShake : public engine::Component {
 public:
  float maxShakeAmount = 0.1f;  // = 0.1 m of jitter at speedThreshold and above
  float minShakeAmount = 0;     // = 0 m at rest
  float speedThreshold = 100;   // = 100 m/s, where the jitter is largest

  // The jitter radius of the last frame (0 while not shaking).
  float currentAmount() const { return amount_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<tmpl::CarCamera> carCamera_;
  engine::Ref<engine::Rigidbody> carRigid_;
  engine::Ref<vehicle::VDX_CarController> rigidOf_;  // the car carRigid_ was looked up on
  engine::Vec3 initialPosition_;
  float amount_ = 0;
};

}  // namespace game
