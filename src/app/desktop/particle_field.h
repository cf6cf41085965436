#pragma once
// The window's side of the particle systems: it emits, moves and ages their particles in world space and
// turns them into sprites. It draws nothing by itself and has a random source of its own, so the game's
// draws and physics never depend on what is on screen.
#include <cstdint>
#include <vector>

#include "app/desktop/gl_renderer.h"
#include "app/desktop/scene_cache.h"
#include "platform/engine/math.h"

namespace desktop {

class ParticleField {
 public:
  // Particles one emitter keeps at most, and the share of its rate emitted at a quality level.
  static constexpr std::size_t kMaxPerEmitter = 400;
  static float RateForQuality(int qualityLevel);

  // Emits for every active, playing, emitting system of the cache and moves every live particle `dt`
  // seconds on; a system that was cleared drops its particles, one gone from the world lets them die out.
  void Update(const SceneCache& cache, float dt, int qualityLevel);
  // The live particles as sprites, farthest from `camera` first (replaces `out`'s contents).
  void Collect(std::vector<Sprite>& out, engine::Vec3 camera);
  // Live particles in every emitter.
  std::size_t live() const;

 private:
  struct Particle {
    engine::Vec3 position, velocity;
    float age = 0, life = 1;
  };
  struct Emitter {
    engine::Ref<engine::ParticleSystem> system;
    const engine::ParticleSystem* key = nullptr;  // identity while the system lives
    std::uint64_t clears = 0;
    float carry = 0;  // part of a particle owed to the next frame
    std::vector<Particle> particles;
    // The last settings read, kept for particles that outlive their system.
    engine::Color start, end;
    float startSize = 0, endSize = 0, lift = 0;
    bool additive = false;
  };
  Emitter& EmitterOf(engine::ParticleSystem& s);
  void Emit(Emitter& e, engine::ParticleSystem& s, float dt, float rateScale);
  float Random();  // 0..1
  std::vector<Emitter> emitters_;
  std::uint32_t seed_ = 0x2545F491u;
  std::vector<std::pair<float, Sprite>> sorted_;
};

}  // namespace desktop
