#pragma once
// A simulated body: its colliders are the Collider components on its object and on its children
// (a compound shape with their offsets). The object's Transform follows the body after every step;
// moving the Transform from code teleports the body (a kinematic one is swept, so it pushes).
// Disabling the component (or deactivating the object) takes the body out of the world at once;
// colliders left enabled below it then act as static ones until it comes back.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // N, over the next step
  Impulse,         // N s, at once
  Acceleration,    // m/s², over the next step, mass ignored
  VelocityChange,  // m/s, at once, mass ignored
};

// Axis locks in world axes; combine with | and pass to SetConstraints.
enum RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Read before every step, so plain assignment works at any time.
  float mass = 1;             // = 1 kg
  float drag = 0;             // = 0; speed decays as exp(-drag t), 1/s
  float angularDrag = 0.05f;  // = 0.05; spin decays as exp(-angularDrag t), 1/s
  bool useGravity = true;     // = true
  bool interpolate = false;   // = false; kept for the renderer, the simulation ignores it

  bool isKinematic() const { return kinematic_; }
  // A kinematic body is moved only by code (MovePosition, MoveRotation, its Transform) and pushes dynamic ones.
  void SetKinematic(bool value);

  Vec3 velocity() const;                 // m/s, world
  void SetVelocity(Vec3 v);              // locked axes stay 0; ignored on a kinematic body
  Vec3 angularVelocity() const;          // rad/s, world
  void SetAngularVelocity(Vec3 w);       // locked axes stay 0; ignored on a kinematic body

  int constraints() const { return constraints_; }  // RigidbodyConstraints flags
  // RigidbodyConstraints flags; locked velocity components are zeroed. None clears all.
  void SetConstraints(int flags);

  // In the object's frame (rotation only, no scale); the volume-weighted middle of the solid
  // colliders until set.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(Vec3 local);  // fixed from now on, whatever the colliders do
  void ResetCenterOfMass();          // back to the colliders' middle
  Vec3 worldCenterOfMass() const;    // centerOfMass placed by the Transform
  // Principal moments of inertia (kg m²), from the colliders (mass spread by volume) until set.
  Vec3 inertiaTensor() const;
  void SetInertiaTensor(Vec3 principal);  // along the principal axes the colliders give
  void ResetInertiaTensor();

  // World pose of the body's object (the Transform's; they agree after every step).
  Vec3 position() const;
  Quat rotation() const;

  // Forces and torques wake the body; a kinematic one ignores them. Force and Acceleration act
  // over the next step (adding them while time is stopped saves them up).
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);  // in the object's local axes
  // Force at a world point: also turns the body about its center of mass.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);          // world axes
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // local axes
  // Velocity of the body at a world point (linear plus angular part).
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  // Kinematic: the body sweeps there during the next step. Dynamic: a teleport before it.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);  // as MovePosition
  // Teleport now; velocities are kept (zero them with SetVelocity).
  void SetPose(Vec3 position, Quat rotation);

  void Sleep();             // stops it until something touches or pushes it
  void WakeUp();
  bool IsSleeping() const;  // bodies at rest fall asleep by themselves after 2 s

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsDetail;

  void Activate() const;
  void Changed();  // mass properties or kind need a rebuild before the next query or step

  std::shared_ptr<PhysicsWorld> physics_;   // set while registered
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;        // attached colliders, solid and triggers
  std::vector<Collider*> children_;         // compound child index -> collider
  int constraints_ = None;
  bool kinematic_ = false;
  bool registered_ = false;
  bool destroyCalled_ = false;
  bool inWorld_ = false;
  bool shapeDirty_ = true;                  // compound or mass properties need a rebuild
  bool teleport_ = false;                   // SetPose: move without sweeping
  bool queued_ = false;                     // in the world's list of bodies with a change waiting
  bool hasMovePos_ = false, hasMoveRot_ = false;
  bool comSet_ = false, inertiaSet_ = false;
  std::uint64_t seenVersion_ = ~0ull;
  Vec3 movePos_{};
  Quat moveRot_{};
  Vec3 com_{};                              // object frame
  Quat principal_{};                        // body frame relative to the object frame, after the com offset
  Vec3 inertia_{1, 1, 1};
  Vec3 userInertia_{1, 1, 1};
  Vec3 userCom_{};
  bool kinematicMoved_ = false;             // a kinematic move to write back after the step
  Vec3 stepVelocity_{};                     // before the last step, for Collision::relativeVelocity
  // Applied values of the public fields.
  float appliedMass_ = -1, appliedDrag_ = -1, appliedAngularDrag_ = -1;
  bool appliedGravity_ = true;
};

}  // namespace engine
