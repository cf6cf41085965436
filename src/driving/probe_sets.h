#pragma once
// The two sets of reflection probe and directional light the tunnel zones switch between; a missing object is
// skipped.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

inline void ShowProbeSet(const engine::Ref<engine::GameObject>& tunnelProbe, const engine::Ref<engine::GameObject>& cityProbe,
                         const engine::Ref<engine::GameObject>& sun, const engine::Ref<engine::GameObject>& tunnelLight,
                         bool inTunnel) {
  engine::Show(tunnelProbe, inTunnel);
  engine::Show(cityProbe, !inTunnel);
  engine::Show(sun, !inTunnel);
  engine::Show(tunnelLight, inTunnel);
}

}  // namespace game
