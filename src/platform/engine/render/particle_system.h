#pragma once
// An emitter the window simulates and draws; here only its switches and settings.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

// Emitter settings and play state (smoke, sparks, exhaust).
class ParticleSystem : public Component {
 public:
  Color startColor;         // = white
  float rateOverTime = 10;  // = 10 particles a second
  bool looping = true;      // = true
  bool playOnAwake = true;  // = true: plays whenever it becomes enabled and active

  bool emissionEnabled() const { return emissionEnabled_; }
  // Turns emission of new particles on or off without stopping the system.
  void SetEmissionEnabled(bool v) { emissionEnabled_ = v; }

  void Play() { playing_ = true; }
  // Stops emitting; live particles fade out in the window.
  void Stop() { playing_ = false; }
  // Drops every live particle: the window clears when clearCount() moves.
  void Clear() { ++clearCount_; }
  bool isPlaying() const { return playing_; }
  std::uint64_t clearCount() const { return clearCount_; }

 protected:
  void OnEnable() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override {
    Stop();
    Clear();
  }

 private:
  bool emissionEnabled_ = true;
  bool playing_ = false;
  std::uint64_t clearCount_ = 0;
};

}  // namespace engine
