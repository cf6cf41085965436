#include "platform/engine/render/skid_marks.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace engine {

void SkidMarks::SetCapacity(int capacity) {
  segments_.assign(static_cast<std::size_t>(std::clamp(capacity, 16, 1 << 16)), SkidSegment{});
  next_ = count_ = 0;
}

int SkidMarks::AddSkidMark(Vec3 position, Vec3 normal, float intensity, float width, int lastIndex) {
  if (segments_.empty()) Awake();  // used before it woke (built inside a scene build)
  const int cap = static_cast<int>(segments_.size());
  int i = next_;
  next_ = (next_ + 1) % cap;
  count_ = std::min(count_ + 1, cap);
  auto& s = segments_[static_cast<std::size_t>(i)];
  s.position = position;
  s.normal = normal;
  s.intensity = std::clamp(intensity, 0.f, 1.f);
  s.width = width;
  // A trail whose previous segment was overwritten meanwhile starts afresh.
  s.previous = lastIndex >= 0 && lastIndex < cap && lastIndex != i ? lastIndex : -1;
  s.time = time().time;
  ++version_;
  return i;
}

}  // namespace engine
