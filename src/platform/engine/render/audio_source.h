#pragma once
// A sound player on an object. Its play position advances once a frame (AudioSystem) by the unscaled
// time; the window reads the state and makes the sound.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/render/audio_clip.h"

namespace engine {

// Plays one clip (and one-shots) from its object.
class AudioSource : public Component {
 public:
  // A sound started by PlayOneShot, overlapping the main clip.
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;       // seconds played
    std::uint64_t id = 0;  // new ids tell the window to start a voice
  };

  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;    // = none
  float pitch = 1;                    // = 1; also the rate the play position moves at
  bool loop = false;                  // = false
  bool playOnAwake = true;            // = true: plays the clip when first enabled
  bool mute = false;                  // = false
  float spatialBlend = 0;             // = 0 (flat), 1 = fully positional
  bool ignoreListenerPause = false;   // = false; true keeps playing through the global pause (pause-menu music)
  bool ignoreListenerVolume = false;  // = false

  float volume() const { return volume_; }
  // Clamped to 0..1; NaN reads as 0.
  void SetVolume(float v);

  // Starts the clip from the beginning; refused (warning) without a clip or while inactive.
  void Play();
  // Stops the clip and every one-shot and rewinds.
  void Stop();
  void Pause();
  void UnPause();
  // Starts another sound over whatever plays; volumeScale multiplies the volume.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  // The main clip is playing and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Play position of the main clip, seconds.
  float time() const { return time_; }
  // Moves the play position, clamped to the clip.
  void SetTime(float t);
  // Something of the main clip can be heard: playing, not muted, not held by the global pause.
  bool audible() const;
  // volume x the global volume (unless ignored), 0 when muted.
  float effectiveVolume() const;
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Bumped by every Play(), so the window restarts its voice even when the time looks unchanged.
  std::uint64_t playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool HeldByListener() const;
  void Advance(float dt);
  float volume_ = 1;
  float time_ = 0;
  bool playing_ = false, paused_ = false, everEnabled_ = false;
  std::uint64_t playCount_ = 0, nextShotId_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
