#pragma once
// The racing template's audio-source utility: a named child object with a configured audio source.
#include <string>

#include "platform/engine/render/audio_source.h"

namespace tmpl {

struct AudioSourceOptions {
  float minDistance = 1;     // = 1 m (0 and 0: heard the same everywhere)
  float maxDistance = 500;   // = 500 m
  float volume = 1;          // = 1
  std::string clip;          // clip name
  bool loop = false;
  bool playNow = false;
  bool destroyAfterFinished = false;  // a one-off sound removes its object when done
};

// Creates "name" under `parent` with an audio source set as given; returns the source.
engine::AudioSource* NewAudioSource(engine::GameObject& parent, const std::string& name, const AudioSourceOptions& o);

}  // namespace tmpl
