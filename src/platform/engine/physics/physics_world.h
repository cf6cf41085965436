#pragma once
// The rigid-body simulation of one engine::World, as a System stepped by the fixed steps.
//
// Lifetime: the world's Rigidbody and Collider components share ownership of it, so it ends with the
// last of them, which is at the latest when the engine::World is destroyed. A PhysicsWorld that never
// had a body or collider stays in the registry until Remove(world); Of() on a later World at the same
// address then gets that (empty) instance back, re-hooked into the new world's loop.
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsDetail;

class PhysicsWorld : public System {
 public:
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's simulation, created (and added as a system) on first use.
  static PhysicsWorld& Of(World& world);
  // Unhooks and forgets the world's simulation; its bodies and colliders leave it. For teardown.
  static void Remove(World& world);
  // A later world at the same address must start from a fresh simulation.
  void WorldEnded(World&) override { WorldEnding(this); }

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);  // = (0, -9.81, 0) m/s²

  // Pushes every change made by code (moved transforms, edited fields, new or removed components)
  // into the simulation. Every step starts with it. Queries do a lighter pass that picks up moved
  // transforms and new or removed components but not edits of collider fields (size, isTrigger...)
  // made since the last step: call this after such an edit to query against it at once.
  void SyncTransforms();

  // Exactly one simulation step of dt, then poses back to transforms, then callbacks.
  void FixedStep(World& world, float dt) override;

  int bodyCount() const { return static_cast<int>(bodies_.size()); }        // enabled rigidbodies
  int colliderCount() const { return static_cast<int>(colliders_.size()); } // enabled colliders

 private:
  friend class Collider;
  friend class Rigidbody;
  friend struct PhysicsDetail;
  struct Impl;

  explicit PhysicsWorld(World& world);
  static std::shared_ptr<PhysicsWorld> Share(World& world);
  // A component found the world tearing down (destroyed without OnDestroy): forget the registry entry.
  static void WorldEnding(PhysicsWorld* pw);

  void Sync(bool fields);
  void FullSync(bool fields, bool snapshot = true);
  // A body with a move, teleport or rebuild waiting; the next query syncs it (and only it, when nothing else moved).
  void Queue(Rigidbody& rb);
  void Snapshot();        // versions of every watched transform, to tell when nothing moved
  bool Unchanged() const;
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(Collider& c);
  void Unregister(Collider& c, bool deliverExits);

  World* world_;
  std::unique_ptr<Impl> impl_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  Vec3 gravity_{0, -9.81f, 0};
  bool structureDirty_ = true;  // attachments of colliders to bodies need resolving
  bool pending_ = false;        // a body has a move, teleport or rebuild waiting
  std::vector<Rigidbody*> queued_;  // those bodies, in the order they asked
  std::uint64_t seenChanges_ = ~0ull;  // Transform::WatchedChangeCount() when the watched transforms were last known still
  std::uint64_t seenParentChanges_ = ~0ull;  // Transform::ParentChangeCount() at the last pass over every collider
  bool hooked_ = true;          // still one of the world's systems
};

}  // namespace engine
