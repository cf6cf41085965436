/*
 * Carries a pose and velocity as ten floats: the writing side samples them, the reading side turns
 * each complete block into a target. The first complete block makes the object a copy, and nothing
 * here turns it back. From then on Update moves the target along by the velocity and draws the
 * object after it.
 */
#include "platform/net/transform_view.h"

#include <algorithm>

#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/world.h"

namespace net {

namespace {
// Normalised blend along the shorter way; close enough to a true slerp for 30 updates a second.
engine::Quat Nlerp(engine::Quat a, engine::Quat b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so flipping b on a negative dot product avoids the long way
  // round.
  const float s = dot < 0 ? -1.f : 1.f;
  return engine::Quat{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t}
      .Normalized();
}
}  // namespace

void TransformView::OnSerializeView(Stream& stream) {
  auto* rb = GetComponent<engine::Rigidbody>();
  if (stream.IsWriting()) {
    const engine::Vec3 p = transform().position();
    const engine::Quat q = transform().rotation();
    const engine::Vec3 v = rb ? rb->velocity() : engine::Vec3{};
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z}) stream.SendNext(f);
    return;
  }
  float f[10];
  // A short block returns before any member changes, so the previous target stays in force.
  for (float& x : f)
    if (!stream.ReceiveNext(x)) return;
  BecomeCopy();
  const float clampTo = 1e6f;  // keeps a wild value from poisoning the physics world
  for (float& x : f) x = std::clamp(x, -clampTo, clampTo);
  targetPos_ = {f[0], f[1], f[2]};
  targetRot_ = engine::Quat{f[3], f[4], f[5], f[6]}.Normalized();
  velocity_ = {std::clamp(f[7], -200.f, 200.f), std::clamp(f[8], -200.f, 200.f), std::clamp(f[9], -200.f, 200.f)};
  // The first block is jumped to at any distance, as there is no earlier target to glide from.
  if (!hasTarget_ || (targetPos_ - transform().position()).Magnitude() > snapDistance) {
    if (rb) rb->SetPose(targetPos_, targetRot_);
    else transform().SetPositionAndRotation(targetPos_, targetRot_);
  }
  hasTarget_ = true;
}

void TransformView::BecomeCopy() {
  if (copy_) return;
  copy_ = true;
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
  for (auto& c : driveOnOwnerOnly)
    if (c) c->SetEnabled(false);
}

void TransformView::Update() {
  if (!copy_ || !hasTarget_) return;
  const float dt = time().deltaTime;
  targetPos_ = targetPos_ + velocity_ * dt;
  // At dt 0.02 this closes 24% of the gap; the cap stops a long frame overshooting.
  const float k = std::min(1.f, dt * 12);
  const engine::Vec3 p = engine::Lerp(transform().position(), targetPos_, k);
  const engine::Quat q = Nlerp(transform().rotation(), targetRot_, k);
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetPose(p, q);
  else transform().SetPositionAndRotation(p, q);
}

}  // namespace net
