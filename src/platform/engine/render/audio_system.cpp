/*
 * Keeps one list of source pointers across all worlds and, at frame end, advances those living in
 * the world passed in.
 */
#include "platform/engine/render/audio_system.h"

#include <algorithm>

#include "platform/engine/render/audio_source.h"

namespace engine {

AudioSystem& AudioSystem::Instance() {
  static auto* instance = new AudioSystem();  // lives to exit: sources may outlive static teardown
  return *instance;
}

void AudioSystem::FrameEnd(World& w) {
  float dt = w.time().unscaledDeltaTime;
  for (auto* s : sources_)
    if (&s->world() == &w) s->Advance(dt);
}

void AudioSystem::Register(AudioSource* s) {
  // A duplicate entry would advance its source twice a frame, doubling the playback rate.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

void InstallAudio(World& w) { w.AddSystem(&AudioSystem::Instance()); }

}  // namespace engine
