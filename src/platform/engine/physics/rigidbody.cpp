/*
 * Carries velocity, force, pose and mass requests from game code to a Bullet rigid body.
 * Velocities, forces and torques go to that body at once, while changes of mass properties or kind
 * and requested moves only set flags and queue this component with the PhysicsWorld, whose sync
 * applies them later. Vector and rotation inputs are checked for finiteness before anything is
 * stored. Poses are read from the Transform, so a queued move does not show in position() until it
 * has been applied.
 */
#include "platform/engine/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/physics/physics_detail.h"

namespace engine {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Returns true when the value is bad, so callers leave on true. They test it before kinematic_, so
// a bad value is logged even on a kinematic body.
bool Refuse(const Rigidbody& rb, const char* what, bool ok) {
  if (!ok) Log::Error("{} on '{}' ignored: not a finite value", what, rb.gameObject().name);
  return !ok;
}

}  // namespace

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>(false)) {
  // Placeholder properties until the first rebuild: 1/6 is the inertia of a 1 kg cube with 1 m
  // sides, (1 + 1) / 12 per axis.
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, nullptr, btVector3(1, 1, 1) / 6);
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(kTagBody);
  // Keeps Bullet from giving the body the world's gravity when it is added, since gravity is
  // chosen per body through useGravity.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// physics_ is null if the component was never enabled, and then there is nothing to leave.
Rigidbody::~Rigidbody() {
  if (!physics_) return;
  // Destroyed without OnDestroy: the World itself is going.
  if (!destroyCalled_) PhysicsWorld::WorldEnding(physics_.get());
  physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  physics_ = PhysicsWorld::Share(world());
  physics_->Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnDestroy() { destroyCalled_ = true; }

// Before the first OnEnable there is no world to queue with; shapeDirty_ alone then remembers the
// change.
void Rigidbody::Changed() {
  shapeDirty_ = true;
  if (physics_) physics_->Queue(*this);
}

void Rigidbody::Activate() const {
  if (!kinematic_) body_->activate();
}

// The setters below obey the new kind at once, while the Bullet body waits for the queued rebuild.
void Rigidbody::SetKinematic(bool value) {
  if (kinematic_ == value) return;
  kinematic_ = value;
  Changed();
}

Vec3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vec3 v) {
  if (Refuse(*this, "SetVelocity", Finite(v)) || kinematic_) return;
  // The factor is 0 on locked axes: with (1, 0, 1), a velocity of (3, 4, 5) becomes (3, 0, 5).
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  Activate();
}

Vec3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (Refuse(*this, "SetAngularVelocity", Finite(w)) || kinematic_) return;
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  Activate();
}

void Rigidbody::SetConstraints(int flags) {
  // Drops bits that are not axis locks, so 127 becomes 126.
  constraints_ = flags & FreezeAll;
  // Must come before the two lines below, which multiply the current velocities by the new
  // factors.
  PhysicsDetail::ApplyFactors(*this);
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

Vec3 Rigidbody::centerOfMass() const {
  // A const getter that can run a full sync: with a rebuild pending, com_ would still describe the
  // old colliders. An unregistered body returns the last known value.
  if (physics_ && registered_ && (shapeDirty_ || physics_->structureDirty_)) physics_->SyncTransforms();
  return comSet_ ? userCom_ : com_;
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  if (Refuse(*this, "SetCenterOfMass", Finite(local))) return;
  userCom_ = local;
  comSet_ = true;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  Changed();
}

Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

Vec3 Rigidbody::inertiaTensor() const {
  if (physics_ && registered_ && (shapeDirty_ || physics_->structureDirty_)) physics_->SyncTransforms();
  return inertiaSet_ ? userInertia_ : inertia_;
}

void Rigidbody::SetInertiaTensor(Vec3 principal) {
  if (Refuse(*this, "SetInertiaTensor", Finite(principal))) return;
  userInertia_ = principal;
  inertiaSet_ = true;
  Changed();
}

void Rigidbody::ResetInertiaTensor() {
  inertiaSet_ = false;
  Changed();
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (Refuse(*this, "AddForce", Finite(force)) || kinematic_) return;
  const btVector3 f = ToBt(force);
  // Keeps the multiplier positive and finite when the public mass field holds zero, a negative
  // number or NaN.
  const float m = std::isfinite(mass) && mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    // Bullet divides by mass when it steps, so multiplying first cancels it: 3 m/s² on 2 kg is
    // passed as 6 N.
    case ForceMode::Acceleration: body_->applyCentralForce(f * m); break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  Activate();
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (Refuse(*this, "AddForceAtPosition", Finite(force) && Finite(worldPoint)) || kinematic_) return;
  const float m = std::isfinite(mass) && mass > 1e-4f ? mass : 1e-4f;
  // Bullet wants the lever arm from the center of mass, not from the object's origin.
  const btVector3 rel = ToBt(worldPoint - worldCenterOfMass());
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, rel); break;
    case ForceMode::Acceleration: body_->applyForce(f * m, rel); break;
    case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * m, rel); break;
  }
  Activate();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (Refuse(*this, "AddTorque", Finite(torque)) || kinematic_) return;
  const btVector3 t = ToBt(torque);
  // Turns a wanted angular acceleration into the torque that gives it. The vector goes into the
  // body's principal axes, is divided by the inverse inertia there and is turned back. Unrotated,
  // with inverse inertia (0.5, 1, 0), (3, 3, 3) gives (6, 3, 0); the test for 0 avoids a division
  // by zero.
  auto worldInertia = [&](const btVector3& a) {
    // I_world * a with I_world = R diag(I) R^T; locked or endless axes (inverse 0) take nothing.
    const btMatrix3x3& r = body_->getWorldTransform().getBasis();
    const btVector3 inv = body_->getInvInertiaDiagLocal();
    btVector3 local = r.transpose() * a;
    local.setValue(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                   inv.z() > 0 ? local.z() / inv.z() : 0);
    return r * local;
  };
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: body_->applyTorque(worldInertia(t)); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  Activate();
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  const btVector3 rel = ToBt(worldPoint - worldCenterOfMass());
  // For a body spinning at (0, 0, 2) without linear velocity, a point 1 m along x from the center
  // moves at (0, 2, 0).
  return FromBt(body_->getLinearVelocity() + body_->getAngularVelocity().cross(rel));
}

// Only stores the target; a second call before the sync replaces the first. Position and rotation
// have separate flags, so either can be moved alone.
void Rigidbody::MovePosition(Vec3 position) {
  if (Refuse(*this, "MovePosition", Finite(position))) return;
  movePos_ = position;
  hasMovePos_ = true;
  if (physics_) physics_->Queue(*this);
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (Refuse(*this, "MoveRotation", Finite(rotation))) return;
  moveRot_ = rotation.Normalized();
  hasMoveRot_ = true;
  if (physics_) physics_->Queue(*this);
}

void Rigidbody::SetPose(Vec3 position, Quat rotation) {
  if (Refuse(*this, "SetPose", Finite(position) && Finite(rotation))) return;
  transform().SetPositionAndRotation(position, rotation);
  // Tells the sync to place the body directly, so the jump is not taken for a sweep.
  teleport_ = true;
  if (physics_) physics_->Queue(*this);
}

void Rigidbody::Sleep() {
  if (kinematic_) return;
  // Velocities are cleared first, otherwise the body would resume its old motion on waking.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { Activate(); }

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
