/*
 * Turns ring-buffer segments into a triangle list that is rebuilt from nothing on each Build.
 * Every segment names its predecessor by index, and the pair forms one quad unless the link is
 * missing, stale or fully faded. One budget set by the quality level is shared by the rings in
 * cache order.
 */
#include "app/desktop/skid_mark_field.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/particle_field.h"

namespace desktop {
namespace {

using engine::Vec3;

constexpr float kMaxJoin = 3;  // m; a longer step is a reset or a reused slot, not a trail

void Push(std::vector<MarkVertex>& out, Vec3 p, float across, float alpha) {
  out.push_back({{p.x, p.y, p.z, across}, alpha});
}

}  // namespace

int SkidMarkField::CapForQuality(int qualityLevel) {
  return static_cast<int>(static_cast<float>(kMaxMarks) * ParticleField::RateForQuality(qualityLevel));
}

float SkidMarkField::Fade(float age) {
  // Written as a negation so that a NaN age also gives full darkness.
  if (!(age > kFullSeconds)) return 1;
  // Age 25 gives 1 - 5/10 = 0.5, and from 30 on the result stays 0.
  return std::max(0.f, 1 - (age - kFullSeconds) / kFadeSeconds);
}

void SkidMarkField::Build(const SceneCache& cache, double now, int qualityLevel) {
  vertices_.clear();
  int budget = CapForQuality(qualityLevel);
  for (const auto& ref : cache.skidMarks()) {
    const engine::SkidMarks* marks = ref.get();
    if (!marks || !marks->isActiveAndEnabled()) continue;
    const auto& segs = marks->segments();
    const int cap = static_cast<int>(segs.size());
    if (cap == 0) continue;
    const int n = std::min(marks->count(), budget);
    // Charged before the loop, so segments skipped below still use up budget.
    budget -= n;
    for (int k = 1; k <= n; ++k) {
      // Steps back from the newest slot, wrapping below zero: with next() 0, cap 8 and k = 1, -1
      // becomes 7.
      const engine::SkidSegment& b = segs[static_cast<std::size_t>(((marks->next() - k) % cap + cap) % cap)];
      if (b.previous < 0 || b.previous >= cap) continue;
      const engine::SkidSegment& a = segs[static_cast<std::size_t>(b.previous)];
      const Vec3 along = b.position - a.position;
      // A predecessor younger than its successor means its slot was overwritten by a later mark.
      if (a.time > b.time || along.SqrMagnitude() > kMaxJoin * kMaxJoin || along.SqrMagnitude() < 1e-8f) continue;
      const float alphaA = kDarkness * a.intensity * Fade(static_cast<float>(now - a.time));
      const float alphaB = kDarkness * b.intensity * Fade(static_cast<float>(now - b.time));
      if (alphaA <= 0 && alphaB <= 0) continue;
      Vec3 side = engine::Cross(b.normal, along);
      if (side.SqrMagnitude() < 1e-10f) continue;
      const Vec3 across = side.Normalized();
      // Each end uses its own width, so a quad tapers between them.
      const Vec3 ha = across * (0.5f * a.width), hb = across * (0.5f * b.width);
      Push(vertices_, a.position - ha, -1, alphaA);
      Push(vertices_, b.position - hb, -1, alphaB);
      Push(vertices_, b.position + hb, 1, alphaB);
      Push(vertices_, a.position - ha, -1, alphaA);
      Push(vertices_, b.position + hb, 1, alphaB);
      Push(vertices_, a.position + ha, 1, alphaA);
    }
    if (budget <= 0) break;
  }
}

}  // namespace desktop
