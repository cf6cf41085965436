#pragma once
// An emitter the window simulates and draws; here only its switches and settings.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// Emitter settings and play state (smoke, sparks, exhaust).
class ParticleSystem : public Component {
 public:
  Color startColor;         // = white
  float rateOverTime = 10;  // = 10 particles a second
  bool looping = true;      // = true
  bool playOnAwake = true;  // = true: plays whenever it becomes enabled and active
  // How each particle lives: seconds, metres across at birth and at death, its colour fading from
  // startColor to endColor, its speed (m/s, in the emitter's frame) with a random spread, and a lift
  // (m/s² upwards; smoke rises, sparks would fall).
  float startLifetime = 1.2f;          // = 1.2 s
  float startSize = 0.35f;             // = 0.35 m
  float endSize = 1.3f;                // = 1.3 m
  Color endColor{0.5f, 0.5f, 0.5f, 0};  // = grey, transparent
  Vec3 startVelocity{0, 1.2f, 0};      // = 1.2 m/s up
  float spread = 0.6f;                 // = 0.6 m/s in any direction
  float lift = 0.4f;                   // = 0.4 m/s²
  bool additive = false;               // = false; true: adds light (flames) instead of covering (smoke)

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
