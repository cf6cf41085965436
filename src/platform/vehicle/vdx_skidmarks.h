#pragma once
// Skid marks of a scene: a fixed ring of segments laid by sliding wheels, the oldest reused when full,
// so laying marks never allocates. The window draws them; each segment joins its trail's previous one.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace vehicle {

struct VDX_SkidSegment {
  engine::Vec3 position;
  engine::Vec3 normal;
  float intensity = 0;  // 0..1, how dark
  float width = 0.24f;
  int previous = -1;    // segment this one continues, -1 at the start of a trail
};

class VDX_SkidmarksManager : public engine::Component {
 public:
  // The scene's manager, created (object "VDX_SkidmarksManager") on first use.
  static VDX_SkidmarksManager* Instance(engine::World& world);

  // Adds a segment continuing `lastIndex` (-1 to start a trail); returns its index.
  int AddSkidMark(engine::Vec3 position, engine::Vec3 normal, float intensity, float width, int lastIndex);
  const std::vector<VDX_SkidSegment>& segments() const { return segments_; }
  int count() const { return count_; }
  // Bumped by every added segment, so a drawer knows when to refresh.
  unsigned version() const { return version_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<VDX_SkidSegment> segments_;
  int next_ = 0, count_ = 0;
  unsigned version_ = 0;
};

// A road surface's grip and the slip from which its skid marks and smoke start; put it on the ground
// collider's object. Ground without one has grip 1 and slip threshold 0.35.
class VDX_GroundSurface : public engine::Component {
 public:
  float grip = 1;              // = 1, multiplies the tyres' friction
  float slipThreshold = 0.35f;  // = 0.35 total slip
  bool marks = true;           // = true; false for grass, gravel and the like
};

}  // namespace vehicle
