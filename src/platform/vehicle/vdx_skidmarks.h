#pragma once
// Skid marks of a scene, laid by sliding wheels; the ring itself is the engine's render model.
#include "platform/engine/render/skid_marks.h"

namespace vehicle {

using VDX_SkidSegment = engine::SkidSegment;

// The scene's skid marks, sized by the vehicle settings' capacity.
class VDX_SkidmarksManager : public engine::SkidMarks {
 public:
  // The scene's manager, created (object "VDX_SkidmarksManager") on first use.
  static VDX_SkidmarksManager* Instance(engine::World& world);

 protected:
  void Awake() override;
  void OnDestroy() override;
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
