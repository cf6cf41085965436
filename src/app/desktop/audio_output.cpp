/*
 * Carries the scene's audio sources to the mixer and the mixer's output to an SDL device. Each
 * Update describes all playing sources anew under the device lock, while SDL calls Callback on its
 * own thread to fetch mixed samples. Without a device, Update still feeds the mixer and the game
 * runs on silently.
 */
#include "app/desktop/audio_output.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/engine/render/audio_listener.h"

namespace desktop {

void FeedMixer(AudioMixer& mixer, const SceneCache& cache) {
  mixer.BeginUpdate();
  const engine::AudioListener* listener = cache.Listener();
  engine::Vec3 ear = listener ? listener->transform().position() : engine::Vec3{};
  engine::Vec3 right = listener ? listener->transform().right() : engine::Vec3{1, 0, 0};
  const bool globalPause = engine::AudioListener::pause();
  for (auto& ref : cache.audioSources()) {
    const engine::AudioSource* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    float gain = 1, pan = 0;
    if (s->spatialBlend > 0 && listener) {
      engine::Vec3 d = s->transform().position() - ear;
      float dist = d.Magnitude();
      // Full level up to distance 1, then falling: 1/2 at 9, 1/3 at 17. With a spatialBlend of 0.5
      // the gain at 9 is 0.75.
      float fall = 1.f / (1.f + std::max(0.f, dist - 1.f) / 8.f);
      float blend = std::min(s->spatialBlend, 1.f);
      gain = 1 + (fall - 1) * blend;
      // Skipped when source and listener nearly coincide, where the direction would need a
      // division by about 0.
      if (dist > 1e-3f) pan = engine::Dot(d / dist, right) * blend;
    }
    // The key comes from the source's address, so it stays the same between updates and the voice
    // carries on. One-shots add their id to it.
    auto base = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s)) * 0x9E3779B97F4A7C15ull;
    if (s->clip && (s->isPlaying() || s->isPaused())) {
      bool held = s->isPaused() || (globalPause && !s->ignoreListenerPause);
      // playCount is the serial, so another play of the same source restarts the voice.
      mixer.SetVoice(base, ClassifyClip(s->clip->name()), s->effectiveVolume() * gain, s->pitch, pan, held, s->loop,
                     s->playCount());
    }
    bool shotsHeld = globalPause && !s->ignoreListenerPause;
    for (const auto& shot : s->oneShots())
      if (shot.clip)
        mixer.SetVoice(base + shot.id, ClassifyClip(shot.clip->name()), s->effectiveVolume() * shot.volumeScale * gain,
                       s->pitch, pan, shotsHeld, false, 0);
  }
  mixer.EndUpdate();
}

bool AudioOutput::Open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info("no audio ({}); the game runs silent", SDL_GetError());
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  // Only the rate may differ from what was asked. Callback relies on the format staying stereo
  // float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    engine::Log::Info("no audio device ({}); the game runs silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  // The device opens paused, so the mixer can be replaced without the lock before the callback
  // starts.
  mixer_ = AudioMixer(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
  out->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::Update(const SceneCache& cache) {
  if (!device_) {
    FeedMixer(mixer_, cache);  // silent: the voices still follow the game, nothing is mixed
    return;
  }
  SDL_LockAudioDevice(device_);
  FeedMixer(mixer_, cache);
  SDL_UnlockAudioDevice(device_);
}

// Closes the device before the subsystem, and clears both marks so that a second call does nothing
// and Open can run again.
void AudioOutput::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

}  // namespace desktop
