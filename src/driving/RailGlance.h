#pragma once
// Guard rails that turn a car along the road. A flat nose pressed square into a flat rail is a stable
// rest: the contact at the nose squares the car up and its tyres hold it, so full throttle only pins it.
// While the car drives its nose into a rail at a steep angle, the rail swings it about
// the touching corner of its nose towards the nearer way along the rail (the rail's own forward, the road's
// direction, when the car meets it square), until the tyres can drive it away along the rail.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Rigidbody;
}
namespace net {
class NetworkView;
}
namespace vehicle {
class VDX_CarController;
}

namespace game {

class RailGlance : public engine::Component {
 public:
  // Objects with this tag are rails; their forward axis runs along the road.
  static inline const std::string kRailTag = "GuardRail";

  float noseHeight = 0.6f;  // = 0.6 m above the car's origin, where the nose meets a rail
  float nose = 2.15f;       // = 2.15 m from the car's origin to the front of its body
  float halfWidth = 0.9f;   // = 0.9 m, half the body's width: where the nose's corners are
  float reach = 0.4f;       // = 0.4 m beyond the nose: a rail this close is touching it
  float turnRate = 2.5f;    // = 2.5 rad/s at full throttle
  float steepest = 0.14f;   // = 0.14: sine of the angle to the rail (8°) below which the tyres drive it along

  // Whether the rail turned the car in the last physics step.
  bool turning() const { return turning_; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  engine::Ref<vehicle::VDX_CarController> car_;
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<net::NetworkView> view_;  // a remote copy follows its owner's stream
  bool turning_ = false;
};

}  // namespace game
