#pragma once
// Post-processing of the camera's picture the window applies while this component is active and enabled:
// bloom, the glow that bright and emissive pixels spread around them.
#include "platform/engine/component.h"

namespace engine {

// Bloom settings (the quality level may still leave it out).
class PostProcessing : public Component {
 public:
  bool bloom = true;             // = true
  float bloomIntensity = 0.9f;   // = 0.9, strength of the glow added back
  float bloomThreshold = 0.72f;  // = 0.72, brightness (0..1 on screen) above which pixels glow
};

}  // namespace engine
