/*
 * Checks the main camera after the frame's updates and, past the threshold in either direction,
 * moves all root objects along z by the camera's negated z.
 */
#include "platform/template/origin_shifter.h"

#include <cmath>

#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/world.h"

namespace tmpl {

void OriginShifter::LateUpdate() {
  auto* cam = engine::Camera::Main(world());
  if (!cam || threshold <= 0) return;
  float z = cam->transform().position().z;
  if (std::fabs(z) < threshold) return;
  const engine::Vec3 offset{0, 0, -z};
  for (auto* root : world().Roots()) {
    // A non-kinematic body is moved through its own pose, others through their transform.
    if (auto* rb = root->GetComponent<engine::Rigidbody>(); rb && !rb->isKinematic())
      rb->SetPose(root->transform().position() + offset, root->transform().rotation());
    else
      root->transform().Translate(offset);
  }
  // Raised after the loop, so listeners read positions already shifted.
  OnShifted.Raise(offset);
}

}  // namespace tmpl
