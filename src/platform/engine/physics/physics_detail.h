#pragma once
// Inside of the physics world: the Bullet objects, conversions and the step's scratch buffers.
// Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigidbody.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Per-object friction; Bullet multiplies the two sides, so two default surfaces make 0.6.
constexpr float kFriction = 0.7745967f;
// Rays and sweeps of endless length stop here (m).
constexpr float kQueryReach = 100000.f;

// What a btCollisionObject's user index says its user pointer is.
enum ObjectTag : int { kTagNone = 0, kTagBody = 1, kTagCollider = 2 };

// A collider pair touching this step; `a` has the smaller id, impulse and normals are as seen by `a`.
struct StepPair {
  std::uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Vec3 impulse;
  std::uint32_t contactBegin = 0, contactCount = 0;
  bool touching = false;  // penetrating or pushed: enough to start a contact
};

// A pair that was touching after the last step.
struct LivePair {
  std::uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
};

struct PairEvent {
  enum Type { TriggerExit, TriggerEnter, CollisionEnter } type;
  Ref<Collider> a, b;
  std::uint32_t step = 0;  // index into the step pairs, for collision data
};

// Keeps the broadphase from making pairs nobody needs: static with static, parts of one body,
// kinematic with static or kinematic.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  PairFilter filter;
  btEmptyShape empty;  // shape of a body without solid colliders

  std::vector<Collider*> planes;  // static planes, answered analytically by the queries
  struct Watch {
    const Transform* transform;
    std::uint64_t version;
  };
  std::vector<Watch> watch;       // each member's transform once, with its version at the last sync
  bool watchDirty = true;         // membership changed since the list was made
  bool aabbsStale = false;        // moved bodies' broadphase boxes lag behind until the next step

  // Step scratch, kept to reuse the memory.
  std::vector<StepPair> step;
  std::vector<ContactPoint> points;
  std::vector<LivePair> live, next;
  std::vector<PairEvent> events;
  Collision collision;
  bool delivering = false;

  std::vector<const btDbvtNode*> rayStack;  // the ray walk's, kept to reuse the memory

  // Overlap query object.
  std::unique_ptr<btSphereShape> querySphere;
  std::unique_ptr<btCollisionObject> queryObject;
};

// Friend of the components: everything that reaches into them lives here.
struct PhysicsDetail {
  enum Mode { kOut = 0, kStatic = 1, kTrigger = 2, kChild = 3 };

  static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
  static Rigidbody* BodyOf(const btCollisionObject* o);
  static bool LayerIn(const Collider& c, int mask);
  static bool NeedPair(const btCollisionObject* a, const btCollisionObject* b);
  // Query filters: whole objects at the broadphase, single colliders at the hit.
  static bool QueryWants(const btCollisionObject* o, int mask, bool triggers, const Rigidbody* ignore, bool planes);
  static bool Accept(const Collider& c, int mask, bool triggers, const Rigidbody* ignore);
  static bool IsPlane(const Collider& c) { return c.builtKind_ == Collider::Kind::Plane; }
  static bool IsTrigger(const Collider& c) { return c.builtTrigger_; }
  static Rigidbody* AttachedBody(const Collider& c) { return c.body_; }
  static bool SameGeometry(const Collider::Geometry& a, const Collider::Geometry& b);
  static void MarkSeen(Rigidbody& rb);

  // Pose of an object frame (rigid) to the body frame at the center of mass.
  static btTransform BodyOffset(const Rigidbody& rb) { return ToBt(rb.com_, rb.principal_); }
  static btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

  static void SyncCollider(PhysicsWorld& pw, Collider& c, bool fields);
  static void SyncBody(PhysicsWorld& pw, Rigidbody& rb, bool fields);
  static void RebuildBody(PhysicsWorld& pw, Rigidbody& rb);
  static void ApplyFields(PhysicsWorld& pw, Rigidbody& rb);
  static void ApplyFactors(Rigidbody& rb);
  static void ClearCompound(Rigidbody& rb);
  static void RemoveOwnObject(PhysicsWorld& pw, Collider& c);
  static void Detach(PhysicsWorld& pw, Collider& c);
  static void Attach(Collider& c, Rigidbody* rb);
  static Rigidbody* FindBody(const Collider& c);
  static void PlaceRiders(PhysicsWorld& pw, Rigidbody& rb, bool updateAabb);
  static void PlaceRiders(PhysicsWorld& pw, Rigidbody& rb, const btTransform& obj, bool updateAabb);  // obj: the body's object pose
  static void ApplyFriction(Collider& c);  // a static collider's friction field, when it changed
  // The shape fields and isTrigger as they were when they last matched the built shape (then nothing to rebuild).
  static bool FieldsAsSeen(const Collider& c);
  static void SeeFields(Collider& c);  // after a compare found them matching
  static float Volume(const Collider& c);  // of the built shape, m³
  static bool BuildShape(Collider& c, const Collider::Geometry& g, Vec3 scale);

  static void WriteBack(PhysicsWorld& pw);
  static void CollectPairs(PhysicsWorld& pw);
  static void Deliver(PhysicsWorld& pw);
  // Leaves of a collider: its live pairs go, with trigger exits sent when asked.
  static void DropPairs(PhysicsWorld& pw, Collider& c, bool sendExits);

  static void SendTrigger(Collider& self, Collider& other, bool enter);
  static void SendCollision(Collider& self, const Collision& collision);

  // Bullet's ray test for the nearest hit, skipping the boxes the ray enters beyond the nearest hit so far.
  static void WalkRay(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& q);
  // Ready for a query: synced and with current broadphase boxes.
  static PhysicsWorld& Prepare(World& world);
  static PhysicsWorld::Impl& ImplOf(PhysicsWorld& pw) { return *pw.impl_; }
};

}  // namespace engine
