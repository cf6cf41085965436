/*
 * Simulates particles on the CPU. Update finds or makes an emitter record for each active system,
 * has Emit refresh its settings and add births, then moves and ages what is alive, including
 * particles whose system is gone. Collect turns the survivors into sprites sorted back to front,
 * so it shows the state the last Update left.
 */
#include "app/desktop/particle_field.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Vec3;

float ParticleField::RateForQuality(int qualityLevel) {
  static const float share[] = {0.25f, 0.5f, 0.75f, 1, 1, 1};
  return share[std::clamp(qualityLevel, 0, 5)];
}

// One xorshift step: a non-zero seed never reaches zero, whereas zero would stay zero for good.
// The top 24 bits fit a float exactly, so the result stays below 1.
float ParticleField::Random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

ParticleField::Emitter& ParticleField::EmitterOf(engine::ParticleSystem& s) {
  // The address alone is not enough: a new system may reuse that of a destroyed one whose record
  // still holds dying particles, so the Ref must resolve to it too.
  for (Emitter& e : emitters_)
    if (e.key == &s && e.system.get() == &s) return e;
  Emitter e;
  e.system.Reset(&s);
  e.key = &s;
  e.clears = s.clearCount();
  emitters_.push_back(std::move(e));
  return emitters_.back();
}

void ParticleField::Emit(Emitter& e, engine::ParticleSystem& s, float dt, float rateScale) {
  e.start = s.startColor;
  e.end = s.endColor;
  e.startSize = std::max(s.startSize, 0.f);
  e.endSize = std::max(s.endSize, 0.f);
  e.lift = s.lift;
  e.additive = s.additive;
  // The negated comparison also rejects a NaN rate. Dropping the carry means a system that starts
  // again owes nothing from before.
  if (!s.isPlaying() || !s.emissionEnabled() || !(s.rateOverTime > 0)) {
    e.carry = 0;
    return;
  }
  // A rate of 50 at share 0.5 over 0.1 s adds 2.5: two births now, 0.5 carried over.
  e.carry += s.rateOverTime * rateScale * dt;
  const engine::Transform& t = s.transform();
  const Vec3 at = t.position();
  const engine::Quat q = t.rotation();
  const float life = std::max(s.startLifetime, 0.05f);
  while (e.carry >= 1) {
    e.carry -= 1;
    // A full emitter still pays off its carry, so no backlog bursts out once there is room.
    if (e.particles.size() >= kMaxPerEmitter) continue;
    Vec3 jitter{Random() - 0.5f, Random() - 0.5f, Random() - 0.5f};
    Particle p;
    p.position = at + jitter * 0.15f;
    p.velocity = q * s.startVelocity + jitter * (2 * s.spread);
    p.life = life * (0.75f + 0.5f * Random());
    // Spread the births over the frame, so a fast emitter does not come out in clumps.
    p.age = Random() * dt;
    e.particles.push_back(p);
  }
}

void ParticleField::Update(const SceneCache& cache, float dt, int qualityLevel) {
  // Catches NaN as well as negative steps; the cap below keeps a long stall from emitting or
  // moving too much at once.
  if (!(dt > 0)) dt = 0;
  dt = std::min(dt, 0.1f);
  const float rate = RateForQuality(qualityLevel);
  for (const auto& ref : cache.particleSystems()) {
    engine::ParticleSystem* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    Emitter& e = EmitterOf(*s);
    if (s->clearCount() != e.clears) {
      e.clears = s->clearCount();
      e.particles.clear();
    }
    Emit(e, *s, dt, rate);
  }
  const float drag = std::max(0.f, 1 - 1.2f * dt);
  for (Emitter& e : emitters_) {
    // A disabled or destroyed system emits no more; what it let out lives on to its end.
    if (engine::ParticleSystem* s = e.system.get(); s && s->clearCount() != e.clears) {
      e.clears = s->clearCount();
      e.particles.clear();
    }
    for (Particle& p : e.particles) {
      p.age += dt;
      p.velocity = p.velocity * drag + Vec3{0, e.lift * dt, 0};
      p.position = p.position + p.velocity * dt;
    }
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
  }
  std::erase_if(emitters_, [](const Emitter& e) { return e.particles.empty() && !e.system.get(); });
}

void ParticleField::Collect(std::vector<Sprite>& out, Vec3 camera) {
  sorted_.clear();
  for (const Emitter& e : emitters_)
    for (const Particle& p : e.particles) {
      float t = std::clamp(p.age / p.life, 0.f, 1.f);
      engine::Color c = engine::Color::Lerp(e.start, e.end, t);
      // Fade in over the first tenth, so a new puff does not pop.
      float a = std::clamp(c.a, 0.f, 1.f) * std::min(1.f, t * 10);
      float half = 0.5f * (e.startSize + (e.endSize - e.startSize) * t);
      // Colour is premultiplied by alpha. An additive sprite carries alpha 0, so under
      // premultiplied blending it adds light without dimming what lies behind.
      Sprite s{{p.position.x, p.position.y, p.position.z, half}, {c.r * a, c.g * a, c.b * a, e.additive ? 0 : a}};
      sorted_.emplace_back((p.position - camera).SqrMagnitude(), s);
    }
  std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  out.clear();
  for (const auto& [d, s] : sorted_) out.push_back(s);
}

std::size_t ParticleField::live() const {
  std::size_t n = 0;
  for (const Emitter& e : emitters_) n += e.particles.size();
  return n;
}

}  // namespace desktop
