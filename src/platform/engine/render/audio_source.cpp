/*
 * Tracks playback of one main clip and a list of overlapping one-shots. Play, Pause and Stop only
 * change state; Advance moves the clocks, wraps or ends the main clip and drops finished
 * one-shots. Enabling registers the source with the audio system, and both disabling and
 * destruction unregister it.
 */
#include "platform/engine/render/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_system.h"

namespace engine {

AudioSource::~AudioSource() { AudioSystem::Instance().Unregister(this); }

void AudioSource::SetVolume(float v) { volume_ = v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; }

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("audio source on '{}' has no clip to play", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '{}' cannot play while disabled or inactive", name());
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

// Copying playing_ means pausing an idle source does nothing; a plain true would make Advance
// freeze its one-shots.
void AudioSource::Pause() { paused_ = playing_; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("audio source on '{}': one-shot without a clip ignored", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '{}' cannot play while disabled or inactive", name());
    return;
  }
  oneShots_.push_back({std::move(oneShot), volumeScale > 0 ? volumeScale : 0.f, 0, ++nextShotId_});
}

void AudioSource::SetTime(float t) {
  float len = clip ? std::max(clip->length, 0.f) : 0.f;
  time_ = t > 0 ? std::min(t, len) : 0.f;
}

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !ignoreListenerPause; }

bool AudioSource::audible() const { return isPlaying() && !mute && !HeldByListener(); }

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  return volume_ * (ignoreListenerVolume ? 1.f : AudioListener::volume());
}

void AudioSource::Advance(float dt) {
  if (paused_ || HeldByListener()) return;
  float step = dt * (pitch > 0 ? pitch : 0.f);
  if (playing_) {
    time_ += step;
    float len = clip ? clip->length : 0.f;
    if (time_ >= len) {
      if (loop && len > 0) {
        // fmod keeps the overshoot: with length 2, a time of 2.25 becomes 0.25, and a step longer
        // than the clip still lands inside it. The len > 0 test avoids a NaN from a zero length.
        time_ = std::fmod(time_, len);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length; });
}

void AudioSource::OnEnable() {
  InstallAudio(world());
  AudioSystem::Instance().Register(this);
  // Only the first enable can auto-play, even if no clip was set then; later ones stay silent
  // until Play.
  if (everEnabled_) return;
  everEnabled_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  AudioSystem::Instance().Unregister(this);
  Stop();
}

}  // namespace engine
