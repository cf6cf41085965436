#pragma once
// The engine's audio models through an SDL audio device. Without a device (none on the machine, or no
// audio driver at all) the game runs silent: nothing blocks, nothing fails.
#include <cstdint>

#include "app/desktop/audio_mixer.h"
#include "app/desktop/scene_cache.h"

namespace desktop {

// Sets the mixer's voices from every source of the cache: the main clip while it plays (held while
// paused or under the listener's pause, silent when muted) and each one-shot; positional sources fade
// with distance from the listener and pan to its side.
void FeedMixer(AudioMixer& mixer, const SceneCache& cache);

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput() { Close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device; false (logged once, as information) means silent.
  bool Open();
  bool isOpen() const { return device_ != 0; }  // a device is playing
  // Hands this frame's sounds to the mixer (under the device's lock when one is open).
  void Update(const SceneCache& cache);
  // Stops and closes the device (again is harmless).
  void Close();

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  AudioMixer mixer_;
  std::uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace desktop
