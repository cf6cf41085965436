#pragma once
// Marks the object the sound is heard from; its statics are the global volume and pause.
#include "platform/engine/component.h"

namespace engine {

// The ears (usually on the camera) plus the global volume and pause.
class AudioListener : public Component {
 public:
  // Global volume, 0..1 (= 1); NaN reads as 0.
  static float volume();
  static void SetVolume(float v);
  // Global pause (= off): sources stop advancing unless they ignore it.
  static bool pause();
  static void SetPause(bool v);
};

}  // namespace engine
