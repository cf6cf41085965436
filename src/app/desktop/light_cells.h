#pragma once
// Which of a frame's point and spot lights can reach each cell of the view: the view cut into screen tiles and
// depth slices, one bit per light. A pixel is shaded only with the lights of its cell, so a lamp costs
// nothing where its reach ends. Pure arithmetic, so it is built and checked without a GL context.
#include <array>
#include <cstdint>

#include "app/desktop/draw_list.h"

namespace desktop {

class LightCells {
 public:
  static constexpr int kTilesX = 16, kTilesY = 9, kSlices = 24;
  static constexpr float kFirstSlice = 2;  // metres: slice 0 is everything nearer

  // Sets the bits of every light of `view` in the cells its reach (a sphere round a point light, round the
  // cone of a spot) may touch; the view is `width` x `height` pixels.
  void Build(const FrameView& view, int width, int height);

  // The slice a depth along the view falls in: floor(log2(depth) * sliceScale + sliceBias), clamped.
  float sliceScale() const { return sliceScale_; }
  float sliceBias() const { return sliceBias_; }
  int SliceOf(float depth) const;
  // Light bits of a cell: bit i is FrameView::points[i].
  std::uint64_t At(int tileX, int tileY, int slice) const {
    const std::size_t c = Index(tileX, tileY, slice);
    return words_[c * 2] | static_cast<std::uint64_t>(words_[c * 2 + 1]) << 32;
  }
  // The cells as a texture of kTilesX * kTilesY columns and kSlices rows, two 32-bit words a texel.
  const std::uint32_t* data() const { return words_.data(); }

 private:
  // The depths a slice spans, a little wider either way for rounding.
  float SliceNear(int s) const;
  float SliceFar(int s) const;
  static std::size_t Index(int x, int y, int s) {
    return static_cast<std::size_t>((s * kTilesY + y) * kTilesX + x);
  }
  struct Sphere {
    engine::Vec3 centre;
    float radius = 0;
  };
  std::array<std::uint32_t, kTilesX * kTilesY * kSlices * 2> words_{};
  std::array<Sphere, kTilesX * kTilesY * kSlices> spheres_{};
  float sliceScale_ = 1, sliceBias_ = 0;
};

}  // namespace desktop
