#pragma once
// The window's side of the skid marks: the newest segments of the scene's rings turned into dark quads on
// the road, each joined to its trail's previous segment and fading with age. It only reads the rings.
#include <vector>

#include "app/desktop/scene_cache.h"

namespace desktop {

// One corner of a mark quad: world position, where it lies across the mark (-1..1) and how dark it is.
struct MarkVertex {
  float position[4];  // xyz, w: across
  float alpha;
};

class SkidMarkField {
 public:
  static constexpr int kMaxMarks = 1024;   // quads drawn at most, at the top quality
  static constexpr float kFullSeconds = 20;  // a mark keeps its darkness this long
  static constexpr float kFadeSeconds = 10;  // then fades out over this long
  static constexpr float kDarkness = 0.8f;   // alpha of a mark at full intensity
  // Quads kept at a quality level: the particles' share of kMaxMarks.
  static int CapForQuality(int qualityLevel);
  // Share of a mark's darkness left at `age` seconds.
  static float Fade(float age);

  // Rebuilds the quads from the active rings of the cache, the newest first, at game time `now`.
  void Build(const SceneCache& cache, double now, int qualityLevel);
  // Two triangles per quad.
  const std::vector<MarkVertex>& vertices() const { return vertices_; }
  int quads() const { return static_cast<int>(vertices_.size() / 6); }

 private:
  std::vector<MarkVertex> vertices_;
};

}  // namespace desktop
