#pragma once
// Advances every enabled audio source at the end of each frame. One stateless instance serves all worlds:
// sources register themselves while enabled and hook it into their world, so nothing needs installing by
// hand; InstallAudio is there for code that wants it in place before the first source exists.
#include <vector>

#include "platform/engine/world.h"

namespace engine {

class AudioSource;

// Frame-end step moving the play position of every enabled source.
class AudioSystem : public System {
 public:
  static AudioSystem& Instance();
  // Moves the sources of w by the frame's unscaled time.
  void FrameEnd(World& w) override;

 private:
  friend class AudioSource;
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  std::vector<AudioSource*> sources_;
};

// Hooks the audio system into w (again is harmless).
void InstallAudio(World& w);

}  // namespace engine
