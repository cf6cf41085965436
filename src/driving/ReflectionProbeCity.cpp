/*
 * Brings back the city probe and the sun, and hides the tunnel pair, once a collider of the local
 * player's car enters the trigger.
 */
#include "driving/ReflectionProbeCity.h"

#include "driving/local_player_car.h"
#include "driving/probe_sets.h"
#include "platform/engine/physics/collider.h"

namespace game {

void ReflectionProbeCity::OnTriggerEnter(engine::Collider& other) {
  if (!IsOnLocalPlayerCar(other.gameObject())) return;  // traffic and the opponent change nothing
  ShowProbeSet(tunnelProbe, cityProbe, directionalLight, directionalLightCarTunnel, false);
}

}  // namespace game
