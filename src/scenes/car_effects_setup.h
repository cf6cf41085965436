#pragma once
// The look of a race scene around the cars: the city and tunnel reflection probes and the zones at the
// tunnel's ends that switch probes and lights as the local player's car passes.
#include "scenes/race_parts.h"

namespace scenes {

// Adds the probes and wires the scene's "TunnelEnter"/"TunnelExit" zones and its two directional lights;
// pieces the scene lacks are logged and skipped.
void AddCarEffects(RaceScene& s);

}  // namespace scenes
