#pragma once
// Jitters the camera under the template's car camera more the faster the car goes, never in first person,
// and jolts it when the followed car hits traffic (the jolt fades within about half a second).
#include "platform/engine/component.h"
#include "platform/engine/event.h"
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

class KX_PlayerHandler;

class KX_CarCameraShake : public engine::Component {
 public:
  float maxShakeAmount = 0.1f;  // = 0.1 m of jitter at speedThreshold and above
  float minShakeAmount = 0;     // = 0 m at rest
  float speedThreshold = 100;   // = 100 m/s, where the jitter is largest
  float hitShakePerImpulse = 0.02f;  // = 0.02 m of jolt per unit of hit impulse (N s / 1000)
  float maxHitShake = 0.45f;    // = 0.45 m, the largest jolt

  // The jitter radius of the last frame (0 while not shaking).
  float currentAmount() const { return amount_; }
  // Adds a jolt for a hit of `impulse` (N s / 1000).
  void Jolt(float impulse);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<tmpl::CarCamera> carCamera_;
  engine::Ref<engine::Rigidbody> carRigid_;
  engine::Ref<vehicle::VDX_CarController> rigidOf_;  // the car carRigid_ was looked up on
  engine::Vec3 initialPosition_;
  float amount_ = 0;
  float jolt_ = 0;  // the hit's part of the radius, fading
  // Removed on disable and, as a world ends without callbacks, on destruction too.
  engine::Subscription<KX_PlayerHandler*, float> hit_;
};

}  // namespace game
