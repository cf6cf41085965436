#pragma once
// Marks left on the road (skid marks): a fixed ring of segments, the oldest reused when full, so laying
// marks never allocates. Headless it is state; the window draws each segment joined to its trail's previous
// one and fades it with age.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// One laid segment of a trail.
struct SkidSegment {
  Vec3 position;
  Vec3 normal;
  float intensity = 0;  // 0..1, how dark
  float width = 0.24f;
  int previous = -1;    // segment this one continues, -1 at the start of a trail
  double time = 0;      // game time it was laid
};

class SkidMarks : public Component {
 public:
  static constexpr int kDefaultCapacity = 1024;  // segments kept when nobody set a capacity

  // Adds a segment continuing `lastIndex` (-1 to start a trail); returns its index.
  int AddSkidMark(Vec3 position, Vec3 normal, float intensity, float width, int lastIndex);
  const std::vector<SkidSegment>& segments() const { return segments_; }
  int count() const { return count_; }
  // Slot the next segment goes into: the newest is the one before it.
  int next() const { return next_; }
  // Bumped by every added segment, so a drawer knows when to refresh.
  unsigned version() const { return version_; }

 protected:
  void Awake() override { SetCapacity(kDefaultCapacity); }
  // Empties the ring and sizes it (at least 16 segments).
  void SetCapacity(int capacity);

 private:
  std::vector<SkidSegment> segments_;
  int next_ = 0, count_ = 0;
  unsigned version_ = 0;
};

}  // namespace engine
