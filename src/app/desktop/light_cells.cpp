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

// Whether a sphere may hold a point of a spot's cone (half angle under 90 degrees), from the sphere's distance to
// the cone's side, its apex and its far end.
bool SphereTouchesCone(const PointLight& p, Vec3 centre, float radius) {
  const Vec3 v = centre - p.position;
  const float along = engine::Dot(v, p.direction.Normalized());
  if (along < -radius || along > p.range + radius) return false;
  const float c = std::min(p.spotCos, 1.f), s = std::sqrt(std::max(1 - c * c, 0.f));
  const float aside = std::sqrt(std::max(engine::Dot(v, v) - along * along, 0.f));
  return c * aside - along * s <= radius;
}

}  // namespace

int LightCells::SliceOf(float depth) const {
  const float s = std::floor(std::log2(std::max(depth, 1e-3f)) * sliceScale_ + sliceBias_);
  return static_cast<int>(std::clamp(s, 0.f, static_cast<float>(kSlices - 1)));
}

float LightCells::SliceNear(int s) const {
  return s == 0 ? 0.f : std::exp2((static_cast<float>(s) - sliceBias_) / sliceScale_) * 0.98f;
}

float LightCells::SliceFar(int s) const { return std::exp2((static_cast<float>(s + 1) - sliceBias_) / sliceScale_) * 1.02f; }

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
  // A sphere round each cell (its corners, a little wider), in the world: a spot's cone is tested against it,
  // so a lamp pointing down stays out of the cells above and beside its pool.
  for (int s = 0; s < kSlices; ++s) {
    const float lo = SliceNear(s), hi = SliceFar(s);
    for (int ty = 0; ty < kTilesY; ++ty)
      for (int tx = 0; tx < kTilesX; ++tx) {
        auto edge = [](int t, int tiles) { return static_cast<float>(t) / static_cast<float>(tiles) * 2 - 1; };
        const float x0 = (edge(tx, kTilesX) - padX) * tanX, x1 = (edge(tx + 1, kTilesX) + padX) * tanX;
        const float y0 = (edge(ty, kTilesY) - padY) * tanY, y1 = (edge(ty + 1, kTilesY) + padY) * tanY;
        const float zMid = (lo + hi) * 0.5f;
        const Vec3 mid{(x0 + x1) * 0.5f * zMid, (y0 + y1) * 0.5f * zMid, zMid};
        float r2 = 0;
        for (float z : {lo, hi})
          for (float x : {x0, x1})
            for (float y : {y0, y1}) r2 = std::max(r2, (Vec3{x * z, y * z, z} - mid).SqrMagnitude());
        Sphere& c = spheres_[Index(tx, ty, s)];
        c.centre = view.cameraPosition + right * mid.x + up * mid.y + forward * mid.z;
        c.radius = std::sqrt(r2) * 1.01f + 0.01f;
      }
  }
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
      const float lo = std::max(zNear, SliceNear(s)), hi = std::min(zFar, SliceFar(s));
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
      const PointLight& p = view.points[i];
      const bool cone = p.spotCos >= 0;
      for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
          const Sphere& c = spheres_[Index(tx, ty, s)];
          if ((c.centre - centre).SqrMagnitude() > (c.radius + r) * (c.radius + r)) continue;
          if (cone && !SphereTouchesCone(p, c.centre, c.radius)) continue;
          words_[Index(tx, ty, s) * 2 + word] |= bit;
        }
    }
  }
}

}  // namespace desktop
