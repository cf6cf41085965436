#pragma once
// Surroundings captured for shiny surfaces (car paint); the enabled flag switches it.
#include "platform/engine/component.h"

namespace engine {

// Baked once, or re-captured while running.
enum class ReflectionProbeMode { Baked, Realtime };

// Reflection capture point.
class ReflectionProbe : public Component {
 public:
  float intensity = 1;                              // = 1
  ReflectionProbeMode mode = ReflectionProbeMode::Baked;  // = Baked; Realtime re-captures every frame
};

}  // namespace engine
