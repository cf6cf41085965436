#include "driving/ReflectionProbeTunnel.h"

#include "driving/local_player_car.h"
#include "driving/probe_sets.h"
#include "platform/engine/physics/collider.h"

namespace game {

namespace {
constexpr float kProbeAhead = 400;  // the tunnel probe sits this far ahead of the car
}

void ReflectionProbeTunnel::OnTriggerEnter(engine::Collider& other) {
  auto* car = other.gameObject().GetComponentInParent<vehicle::VDX_CarController>();
  if (!IsLocalPlayerCar(car)) return;  // traffic and the opponent change nothing
  if (auto* probe = tunnelProbe.get()) {
    const engine::Vec3 at = probe->transform().position();
    probe->transform().SetPosition({at.x, at.y, car->transform().position().z + kProbeAhead});
  }
  ShowProbeSet(tunnelProbe, cityProbe, directionalLight, directionalLightCarTunnel, true);
}

}  // namespace game
