#include "app/desktop/light_beams.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Vec3;

void CollectBeams(const FrameView& view, std::vector<BeamInstance>& out) {
  out.clear();
  // Dusk already shows them faintly; by day the air is too bright for a beam.
  const float night = std::clamp((view.night - 0.3f) / 0.5f, 0.f, 1.f);
  if (night <= 0 || view.qualityLevel < kBeamQuality) return;
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLight& p = view.points[i];
    if (!p.beam || p.spotCos < -1.5f) continue;
    const float length = std::clamp(p.range * 0.45f, 2.f, 40.f);
    // Narrower than the light's own cone: the air glows where the beam is dense, not at its edge.
    const float half = std::min(std::acos(std::clamp(p.spotCos, -1.f, 1.f)) * 0.45f, 0.3f);
    const float radius = length * std::tan(half);
    const Vec3 d = p.direction.Normalized();
    const Vec3 up = std::fabs(d.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const engine::Quat q = engine::Quat::LookRotation(d, up);
    // A little haze per unit of light, more for a lamp that reaches further.
    const float gain = 0.15f * night * std::sqrt(p.range / 40.f);
    out.push_back({{q.x, q.y, q.z, q.w},
                   {p.position.x, p.position.y, p.position.z, 0},
                   {radius, radius, length, 0},
                   {p.color.x * gain, p.color.y * gain, p.color.z * gain, 0}});
  }
}

MeshData BeamCone(int segments) {
  MeshData m;
  const int seg = std::max(6, segments);
  const float pi = 3.14159265f;
  for (int i = 0; i < seg; ++i) {
    float a0 = 2 * pi * static_cast<float>(i) / static_cast<float>(seg);
    float a1 = 2 * pi * static_cast<float>(i + 1) / static_cast<float>(seg);
    float am = 0.5f * (a0 + a1);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The side's normal points out and back towards the apex; the apex takes the middle one of its face.
    m.vertices.push_back({0, 0, 0, std::cos(am), std::sin(am), -1});
    m.vertices.push_back({std::cos(a0), std::sin(a0), 1, std::cos(a0), std::sin(a0), -1});
    m.vertices.push_back({std::cos(a1), std::sin(a1), 1, std::cos(a1), std::sin(a1), -1});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
  return m;
}

}  // namespace desktop
