#pragma once
// Switches to the tunnel set of reflection probe and lights when the local player's car passes this zone, with the
// tunnel probe moved 400 m ahead of the car.
#include "platform/engine/component.h"

namespace game {

class ReflectionProbeTunnel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tunnelProbe;                // the tunnel reflection probe
  engine::Ref<engine::GameObject> cityProbe;                  // the city reflection probe
  engine::Ref<engine::GameObject> directionalLight;           // the scene's sun
  engine::Ref<engine::GameObject> directionalLightCarTunnel;  // the light used inside the tunnel

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
