#include "app/desktop/light_cells.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

using engine::Vec3;

// The smallest easy sphere round what a light can reach: its range round a point light; round a spot, the
// sphere through its apex and the rim of its cone (narrow cones), or round the rim (wide ones).
void Reach(const PointLight& p, Vec3& centre, float& radius) {
  centre = p.position;
  radius = p.range;
  if (p.spotCos < -1.5f || p.spotCos <= 0) return;
  const Vec3 d = p.direction.Normalized();
  const float c = std::min(p.spotCos, 1.f);
  if (c >= 0.70710678f) {
    radius = p.range / (2 * c);
    centre = p.position + d * radius;
  } else {
    centre = p.position + d * (p.range * c);
    radius = p.range * std::sqrt(1 - c * c);
  }
  radius *= 1.01f;
}

}  // namespace

int LightCells::SliceOf(float depth) const {
  const float s = std::floor(std::log2(std::max(depth, 1e-3f)) * sliceScale_ + sliceBias_);
  return static_cast<int>(std::clamp(s, 0.f, static_cast<float>(kSlices - 1)));
}

void LightCells::Build(const FrameView& view, int width, int height) {
  words_.fill(0);
  const float farClip = std::max(view.farClip, kFirstSlice * 2);
  sliceScale_ = static_cast<float>(kSlices - 1) / std::log2(farClip / kFirstSlice);
  sliceBias_ = 1 - std::log2(kFirstSlice) * sliceScale_;
  if (!view.hasCamera || width <= 0 || height <= 0) return;
  const float tanX = view.cameraRight.Magnitude(), tanY = view.cameraUp.Magnitude();
  if (!(tanX > 0) || !(tanY > 0)) return;
  const Vec3 right = view.cameraRight / tanX, up = view.cameraUp / tanY, forward = view.cameraForward.Normalized();
  // A pixel either way, so that rounding on the pixel's side never leaves a light out.
  const float padX = 2.f / static_cast<float>(width), padY = 2.f / static_cast<float>(height);
  for (int i = 0; i < view.pointCount; ++i) {
    Vec3 centre;
    float r = 0;
    Reach(view.points[i], centre, r);
    const Vec3 rel = centre - view.cameraPosition;
    const float x = engine::Dot(rel, right), y = engine::Dot(rel, up), z = engine::Dot(rel, forward);
    const float zNear = z - r, zFar = z + r;
    if (zFar <= 0) continue;
    const int s0 = std::max(SliceOf(std::max(zNear, 1e-3f)) - 1, 0), s1 = std::min(SliceOf(zFar) + 1, kSlices - 1);
    const std::uint32_t bit = 1u << (i & 31);
    const std::size_t word = static_cast<std::size_t>(i >> 5);
    for (int s = s0; s <= s1; ++s) {
      // The box round the sphere, cut to the slice's depths (a little wider, for rounding), seen over those depths:
      // each edge at the depth that pushes it furthest out.
      const float lo = std::max(zNear, s == 0 ? 0.f : std::exp2((static_cast<float>(s) - sliceBias_) / sliceScale_) * 0.98f);
      const float hi = std::min(zFar, std::exp2((static_cast<float>(s + 1) - sliceBias_) / sliceScale_) * 1.02f);
      if (hi <= 0 || lo > hi) continue;
      int tx0 = 0, tx1 = kTilesX - 1, ty0 = 0, ty1 = kTilesY - 1;
      if (lo > 0.05f) {
        auto span = [&](float c, float tan, float pad, int tiles, int& t0, int& t1) {
          const float left = (c - r) / ((c - r < 0 ? lo : hi) * tan) - pad;
          const float right = (c + r) / ((c + r > 0 ? lo : hi) * tan) + pad;
          if (right < -1 || left > 1) return false;
          auto tile = [&](float ndc) {
            return static_cast<int>(std::clamp(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(tiles)), 0.f,
                                               static_cast<float>(tiles - 1)));
          };
          t0 = tile(left);
          t1 = tile(right);
          return true;
        };
        if (!span(x, tanX, padX, kTilesX, tx0, tx1) || !span(y, tanY, padY, kTilesY, ty0, ty1)) continue;
      }
      for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) words_[Index(tx, ty, s) * 2 + word] |= bit;
    }
  }
}

}  // namespace desktop
