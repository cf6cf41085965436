/*
 * Keeps one Bullet simulation per World matched to the scene's transforms, colliders and
 * rigidbodies, and reports contacts back as callbacks. Registering a component only marks it as
 * changed; the next sync finds each collider's body, builds shapes and puts objects into Bullet.
 * Colliders are synced before bodies, because a changed collider can mark its body's compound for
 * a rebuild. A fixed step syncs, simulates, writes poses back, and then compares contact pairs
 * with the last step's to send enter and exit calls. Queries take a cheaper sync through Prepare.
 * Transform versions tell moves made by other code from poses written here.
 */
#include "platform/engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "platform/engine/guard.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/physics_detail.h"

namespace engine {
namespace {

using Registry = std::unordered_map<World*, std::shared_ptr<PhysicsWorld>>;
// Keyed by the World's address, so a new World at an old address can find an entry that is already
// there; Of hooks it up again in that case.
Registry& Worlds() {
  static Registry r;
  return r;
}

// The world asked for last and its simulation: every query asks, nearly always for the same world.
struct LastAsked {
  World* world = nullptr;
  PhysicsWorld* physics = nullptr;
};
// Holds plain pointers without ownership, so whatever unhooks or destroys a PhysicsWorld has to go
// through Forget, or the next Of could return a dead one.
LastAsked g_last;
void Forget(const PhysicsWorld* pw) {
  if (g_last.physics == pw) g_last = {};
}

bool Near(Vec3 a, Vec3 b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
// For unit quaternions the dot product is the cosine of half the angle between them, so an eps of
// 1e-7 lets through a difference of roughly 0.05 degrees.
bool Near(Quat a, Quat b, float eps) {
  // q and -q are the same rotation
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return d >= 1 - eps;
}


// The objects that hear about a collider: its own and, when different, its body's.
int Targets(const Collider& c, Rigidbody* body, GameObject* out[2]) {
  // Returns 1 or 2; with 1, out[1] is left unset, so callers must loop only up to the count.
  int n = 0;
  out[n++] = &c.gameObject();
  if (body && &body->gameObject() != out[0]) out[n++] = &body->gameObject();
  return n;
}

// Inactive objects and those about to be destroyed hear nothing. Whether a component is enabled is
// asked just before its own call, so one switched off by an earlier callback in the same round is
// skipped.
template <typename F>
void ForEachListener(GameObject& target, F&& call) {
  Ref<GameObject> keep(&target);
  if (!target.activeInHierarchy() || target.destroyPending()) return;
  for (Component* comp : target.GetComponents<Component>()) {
    if (!keep) return;  // a callback loaded a scene
    if (comp->isActiveAndEnabled()) call(*comp);
  }
}

}  // namespace

// ---------------------------------------------------------------- Bullet world

namespace {

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 3.6 MB written through when the
// world is made (a good part of the start); a full city uses a few hundred, and any beyond come from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// Bullet's world with three passes of every step cut to what they do here. No body gets a CCD threshold; a
// body turned kinematic is added again (so it sits among the non-static bodies); static objects are put to
// sleep when added and nothing wakes them (only a forced activation would). The results are the same.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Boxes of the awake objects, in the world's order as Bullet's own pass, without visiting the static ones.
  void updateAabbs() override {
    // A forced update covers sleeping static objects too, which movers_ leaves out, so it goes to
    // Bullet's own pass.
    if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
    // The list reflects the flags objects had when it was rebuilt. An object that turns static or
    // stops being static must therefore be removed and added again, as RebuildBody and
    // SyncCollider do.
    if (moversStale_) {
      movers_.clear();
      for (int i = 0; i < m_collisionObjects.size(); ++i)
        if (!m_collisionObjects[i]->isStaticObject() || m_collisionObjects[i]->isActive())
          movers_.push_back(m_collisionObjects[i]);
      moversStale_ = false;
    }
    // Activity is tested on every pass and not stored in the list, since bodies fall asleep and
    // wake without being added or removed.
    for (btCollisionObject* o : movers_)
      if (o->isActive()) updateSingleAabb(o);
  }
  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    moversStale_ = true;
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  }
  void removeCollisionObject(btCollisionObject* o) override {
    // Besides keeping the list complete, this drops the pointer before the next pass can touch an
    // object that may have been freed by then.
    moversStale_ = true;
    btDiscreteDynamicsWorld::removeCollisionObject(o);
  }
  void addRigidBody(btRigidBody* b) override {
    moversStale_ = true;
    btDiscreteDynamicsWorld::addRigidBody(b);
  }
  void addRigidBody(btRigidBody* b, int group, int mask) override {
    moversStale_ = true;
    btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
  }
  void removeRigidBody(btRigidBody* b) override {
    moversStale_ = true;
    btDiscreteDynamicsWorld::removeRigidBody(b);
  }

 protected:
  // Bullet walks every collision object, the city's static ones too, to find the kinematic bodies.
  void saveKinematicState(btScalar dt) override {
    // For a kinematic body Bullet takes the velocity from the change between its interpolation
    // pose and its current pose over dt. SyncBody relies on this when it leaves the interpolation
    // pose behind for a body that should push.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(dt);
    }
  }
  // Without a CCD threshold the predictive pass predicts every body's motion only to reset its hit fraction.
  void createPredictiveContacts(btScalar dt) override {
    // One body with a threshold is enough to hand the whole pass back to Bullet.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0)
        return btDiscreteDynamicsWorld::createPredictiveContacts(dt);
    // Contacts predicted by an earlier full pass would otherwise linger. The hit fraction of 1
    // lets every body travel its whole motion in this step.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
  }

 private:
  std::vector<btCollisionObject*> movers_;  // every object but the sleeping static ones, in the world's order
  bool moversStale_ = true;                 // objects came or went since
};

}  // namespace

// The dynamics world keeps plain pointers to the dispatcher, broadphase, solver and configuration,
// so it has to be made after them and destroyed before them.
PhysicsWorld::Impl::Impl()
    : config(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())),
      querySphere(std::make_unique<btSphereShape>(1.f)),
      queryObject(std::make_unique<btCollisionObject>()) {
  // Once this callback is set, Bullet asks it instead of comparing filter groups and masks, so the
  // DefaultFilter and AllFilter passed when adding objects decide no overlapping pair.
  dynamics->getPairCache()->setOverlapFilterCallback(&filter);
  // Static objects sleep and are re-boxed only when code moves them.
  dynamics->setForceUpdateAllAabbs(false);
  dynamics->setGravity(btVector3(0, 0, 0));  // each body carries its own
  queryObject->setCollisionShape(querySphere.get());
}

// Every component has left by now (they share ownership of the world), so nothing is still added.
PhysicsWorld::Impl::~Impl() = default;

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return PhysicsDetail::NeedPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// Decides whether two objects may touch at all. Parts of the same body never pair, and neither do
// two objects without a body, even if one is a trigger. After that a trigger pairs with anything,
// while solids need a dynamic side: a kinematic body pairs with a static trigger but not with a
// static wall.
bool PhysicsDetail::NeedPair(const btCollisionObject* a, const btCollisionObject* b) {
  struct Side {
    const Rigidbody* body = nullptr;
    bool trigger = false, dynamic = false, known = false;
  };
  auto classify = [](const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kTagBody) {
      auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
      // A body's own object stands for its solid colliders only; triggers riding it have objects
      // of their own, so trigger is false here.
      s = {rb, false, !rb->kinematic_, true};
    } else if (o->getUserIndex() == kTagCollider) {
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      // Dynamic stays false even for a trigger on a dynamic body, because the trigger test answers
      // before dynamic is looked at. The built flag is used, since isTrigger may have been edited
      // after the last sync.
      s = {c->body_, c->builtTrigger_, false, true};
    }
    return s;
  };
  Side sa = classify(a), sb = classify(b);
  if (!sa.known || !sb.known) return false;
  if (sa.body && sa.body == sb.body) return false;
  if (!sa.body && !sb.body) return false;
  if (sa.trigger || sb.trigger) return true;
  return sa.dynamic || sb.dynamic;
}

// Turns a Bullet object and child index back into a collider. This works because children_ and the
// compound's child shapes share the same order. When the index names no child, only a body with a
// single child gives a clear answer; otherwise the result is null.
Collider* PhysicsDetail::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kTagCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kTagBody) return nullptr;
  auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
  if (childIndex >= 0 && childIndex < static_cast<int>(rb->children_.size()))
    return rb->children_[static_cast<size_t>(childIndex)];
  return rb->children_.size() == 1 ? rb->children_[0] : nullptr;
}

Rigidbody* PhysicsDetail::BodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kTagBody ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

// A layer outside 0 to 31 counts as layer 0, which also keeps the shift in range. With mask 8,
// layer 3 gives 8 >> 3 = 1 and is in, while layer 2 gives 2, whose lowest bit is 0, and is out.
bool PhysicsDetail::LayerIn(const Collider& c, int mask) {
  int layer = c.gameObject().layer;
  if (layer < 0 || layer > 31) layer = 0;
  return (static_cast<unsigned>(mask) >> layer) & 1u;
}

bool PhysicsDetail::SameGeometry(const Collider::Geometry& a, const Collider::Geometry& b) {
  return a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction;
}

// ---------------------------------------------------------------- registry

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() { Forget(this); }

// Returns the world's simulation, making it on the first request. The cache remembers one world,
// so asking for two in turn goes through the registry and AddSystem each time, and AddSystem has
// to cope with a system it already has.
PhysicsWorld& PhysicsWorld::Of(World& world) {
  // Still hooked into that world: it is its system and in the registry (an ending or removal forgets it).
  if (g_last.world == &world && g_last.physics && g_last.physics->hooked_) return *g_last.physics;
  auto& slot = Worlds()[&world];
  if (!slot) slot.reset(new PhysicsWorld(world));
  world.AddSystem(slot.get());  // again after a World at a reused address
  slot->hooked_ = true;
  g_last = {&world, slot.get()};
  return *slot;
}

// Calling Of first guarantees the entry exists, so the lookup never hands out an empty pointer.
// Components hold this share, which keeps the simulation alive after the registry lets go.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Share(World& world) {
  Of(world);
  return Worlds()[&world];
}

// Only unhooks the simulation and leaves the members registered, unlike Remove. The entry is
// erased only if it still holds this very simulation, as another may be stored under the same
// address. keep is released on return, after the last use of pw.
void PhysicsWorld::WorldEnding(PhysicsWorld* pw) {
  auto& reg = Worlds();
  auto it = reg.find(pw->world_);
  std::shared_ptr<PhysicsWorld> keep;  // the registry may hold the last reference
  if (it != reg.end() && it->second.get() == pw) {
    keep = it->second;
    reg.erase(it);
  }
  pw->hooked_ = false;
  Forget(pw);
}

// Takes the simulation out of a world that lives on. The registry entry goes first, then every
// member is unregistered and gives up its share; no exit callbacks are sent.
void PhysicsWorld::Remove(World& world) {
  auto& reg = Worlds();
  auto it = reg.find(&world);
  if (it == reg.end()) return;
  std::shared_ptr<PhysicsWorld> pw = it->second;  // keeps it alive while members let go
  reg.erase(it);
  world.RemoveSystem(pw.get());
  pw->hooked_ = false;
  Forget(pw.get());
  // Unregister erases the member from this vector, so the loop takes the last one until none is
  // left instead of iterating.
  while (!pw->colliders_.empty()) {
    Collider* c = pw->colliders_.back();
    pw->Unregister(*c, false);
    c->physics_.reset();
  }
  while (!pw->bodies_.empty()) {
    Rigidbody* rb = pw->bodies_.back();
    pw->Unregister(*rb);
    rb->physics_.reset();
  }
}

// Bodies with useGravity off get zero. A sleeping body receives the new value without being woken,
// whereas ApplyFields wakes a body whose useGravity changes.
void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  for (Rigidbody* rb : bodies_) rb->body_->setGravity(rb->useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Register(Rigidbody& rb) {
  // A second registration is ignored. Nothing enters Bullet here: shapeDirty_ has the next sync
  // build the body and add it.
  if (rb.registered_) return;
  impl_->watchDirty = true;
  rb.registered_ = true;
  bodies_.push_back(&rb);
  rb.shapeDirty_ = true;
  // Counts the first placement as a jump, so a kinematic body doesn't sweep in from wherever its
  // Bullet object was before.
  rb.teleport_ = true;
  // This value stands for "not seen yet" and differs from any real version in practice, so the
  // next sync treats the transform as moved.
  rb.seenVersion_ = ~0ull;
  structureDirty_ = true;
}

// The body leaves the queue and the Bullet world before its colliders are detached, so neither
// keeps a pointer to it. structureDirty_ then makes the next full sync look for another body for
// the freed colliders, perhaps one higher up the hierarchy; without one they stand alone.
void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (!rb.registered_) return;
  if (rb.queued_) {
    rb.queued_ = false;
    std::erase(queued_, &rb);
  }
  impl_->watchDirty = true;
  rb.registered_ = false;
  std::erase(bodies_, &rb);
  if (rb.inWorld_) {
    impl_->dynamics->removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
  }
  PhysicsDetail::ClearCompound(rb);
  while (!rb.colliders_.empty()) PhysicsDetail::Detach(*this, *rb.colliders_.back());
  rb.shapeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Register(Collider& c) {
  if (c.registered_) return;
  impl_->watchDirty = true;
  c.registered_ = true;
  colliders_.push_back(&c);
  c.seenVersion_ = ~0ull;
  structureDirty_ = true;
}

// DropPairs comes last because it can run callbacks; by then the collider is out of every list,
// compound and Bullet world.
void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
  if (!c.registered_) return;
  impl_->watchDirty = true;
  c.registered_ = false;
  std::erase(colliders_, &c);
  PhysicsDetail::Detach(*this, c);
  PhysicsDetail::RemoveOwnObject(*this, c);
  c.mode_ = PhysicsDetail::kOut;
  PhysicsDetail::DropPairs(*this, c, deliverExits);
}

// Resetting the seen version forces the next SyncCollider to work out the pose again, now relative
// to the new body. A null body leaves the collider standing on its own.
void PhysicsDetail::Attach(Collider& c, Rigidbody* rb) {
  c.body_ = rb;
  c.seenVersion_ = ~0ull;
  if (!rb) return;
  rb->colliders_.push_back(&c);
  rb->shapeDirty_ = true;
}

void PhysicsDetail::Detach(PhysicsWorld& pw, Collider& c) {
  Rigidbody* rb = c.body_;
  if (!rb) return;
  std::erase(rb->colliders_, &c);
  // Taking out one child empties the whole compound, so the other children are missing too until
  // RebuildBody fills it again.
  if (c.mode_ == kChild) {
    ClearCompound(*rb);
    rb->shapeDirty_ = true;
    c.mode_ = kOut;
  }
  // The flags of a trigger's object depend on whether it has a body and are set only on a change
  // of mode. Removing it puts the mode at kOut, which makes SyncCollider set them afresh.
  if (c.mode_ == kTrigger) RemoveOwnObject(pw, c);
  c.body_ = nullptr;
  c.childIndex_ = -1;
  c.seenVersion_ = ~0ull;
}

// Finds the nearest registered body, starting at the collider's own object and going up through
// the parents. An unregistered body is passed over and the search goes on above it.
Rigidbody* PhysicsDetail::FindBody(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->registered_) return rb;
  return nullptr;
}

void PhysicsDetail::ClearCompound(Rigidbody& rb) {
  // By index: that never touches the child shapes, which may be on their way out.
  for (int i = rb.compound_->getNumChildShapes() - 1; i >= 0; --i) rb.compound_->removeChildShapeByIndex(i);
  for (Collider* c : rb.children_) c->childIndex_ = -1;
  // children_ and the compound's child list match index for index, so they are always emptied
  // together.
  rb.children_.clear();
  rb.shapeDirty_ = true;
}

// The btCollisionObject itself is kept for reuse; only its place in the world is given up. A
// collider in child mode keeps its mode, since it has no object of its own there.
void PhysicsDetail::RemoveOwnObject(PhysicsWorld& pw, Collider& c) {
  if (c.inWorld_) {
    pw.impl_->dynamics->removeCollisionObject(c.object_.get());
    c.inWorld_ = false;
    std::erase(pw.impl_->planes, &c);
  }
  if (c.mode_ == kStatic || c.mode_ == kTrigger) c.mode_ = kOut;
}

// Call this after writing a transform from here. Otherwise the next sync would take the new
// version for a move made by other code and place the body again.
void PhysicsDetail::MarkSeen(Rigidbody& rb) {
  rb.seenVersion_ = rb.transform().version();
  for (Collider* c : rb.colliders_) c->seenVersion_ = c->transform().version();
}

// A Bullet body sits at the object's pose times BodyOffset, so multiplying by the inverse offset
// gives the object's pose back.
void PhysicsDetail::PlaceRiders(PhysicsWorld& pw, Rigidbody& rb, bool updateAabb) {
  PlaceRiders(pw, rb, rb.body_->getWorldTransform() * BodyOffset(rb).inverse(), updateAabb);
}

// Only triggers need placing: solid colliders are part of the compound and move with the body.
void PhysicsDetail::PlaceRiders(PhysicsWorld& pw, Rigidbody& rb, const btTransform& obj, bool updateAabb) {
  for (Collider* c : rb.colliders_) {
    if (c->mode_ != kTrigger || !c->object_) continue;
    c->object_->setWorldTransform(obj * ToBt(c->localPos_, c->localRot_));
    if (updateAabb && c->inWorld_) pw.impl_->dynamics->updateSingleAabb(c->object_.get());
  }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::SyncTransforms() { Sync(true); }

// Makes the next query sync this body even if no transform changed. queued_ keeps a body from
// being listed twice.
void PhysicsWorld::Queue(Rigidbody& rb) {
  pending_ = true;
  if (rb.queued_) return;
  rb.queued_ = true;
  queued_.push_back(&rb);
}

// With fields set, everything is synced, edited component fields included. Without it, a query
// does as little as it can: nothing, just the queued bodies, or a full pass when members, parents
// or watched transforms changed.
void PhysicsWorld::Sync(bool fields) {
  if (!fields && !structureDirty_ && !impl_->watchDirty) {
    // A query: scan the watched transforms only after a change of one of them (or of a parent of one) since
    // they were last still; moving anything else costs nothing.
    if (Transform::WatchedChangeCount() != seenChanges_) {
      // The change count is shared by every watched transform, including those of other worlds, so
      // a new count is only a hint. If this world's own list turns out unchanged, the count is
      // remembered and the scan isn't repeated.
      if (!Unchanged()) return FullSync(false);
      seenChanges_ = Transform::WatchedChangeCount();
    }
    if (!pending_) return;
    // Only queued bodies changed: sync just them (a rebuild or a first entry goes the whole way).
    for (Rigidbody* rb : queued_)
      if (rb->shapeDirty_ || !rb->inWorld_) return FullSync(false);
    // From here on every queued body is in the world with an up-to-date compound, so only its pose
    // and its move requests remain to be handled.
    pending_ = false;
    auto bodies = std::move(queued_);
    queued_.clear();
    for (Rigidbody* rb : bodies) {
      rb->queued_ = false;
      PhysicsDetail::SyncBody(*this, *rb, false);
    }
    return;
  }
  FullSync(fields);
}

// Brings all colliders and then all bodies up to date. The queue is dropped, since every body is
// visited anyway. FixedStep passes snapshot as false because it takes its own after the step.
void PhysicsWorld::FullSync(bool fields, bool snapshot) {
  pending_ = false;
  for (Rigidbody* rb : queued_) rb->queued_ = false;
  queued_.clear();
  if (structureDirty_) {
    structureDirty_ = false;
    for (Collider* c : colliders_) {
      Rigidbody* want = PhysicsDetail::FindBody(*c);
      if (want == c->body_) continue;
      PhysicsDetail::Detach(*this, *c);
      PhysicsDetail::Attach(*c, want);
    }
  }
  // The count is read before the loop but stored after it, so each collider compares with the old
  // value. Storing it at once would let only the first moved collider notice a re-parenting.
  const std::uint64_t parents = Transform::ParentChangeCount();
  for (Collider* c : colliders_) PhysicsDetail::SyncCollider(*this, *c, fields);
  seenParentChanges_ = parents;
  for (Rigidbody* rb : bodies_) PhysicsDetail::SyncBody(*this, *rb, fields);
  if (snapshot) Snapshot();
}

// Records the versions that Unchanged compares with. The list is rebuilt only after members came
// or went; a collider and a body on the same object share a transform, so it is sorted by address
// and duplicates are dropped.
void PhysicsWorld::Snapshot() {
  auto& watch = impl_->watch;
  if (impl_->watchDirty) {
    impl_->watchDirty = false;
    watch.clear();
    for (Collider* c : colliders_) watch.push_back({&c->transform(), 0});
    for (Rigidbody* rb : bodies_) watch.push_back({&rb->transform(), 0});
    for (auto& w : watch) Transform::Watch(w.transform);
    auto byPlace = [](const Impl::Watch& a, const Impl::Watch& b) { return a.transform < b.transform; };
    std::sort(watch.begin(), watch.end(), byPlace);
    watch.erase(std::unique(watch.begin(), watch.end(),
                            [](const Impl::Watch& a, const Impl::Watch& b) { return a.transform == b.transform; }),
                watch.end());
  }
  for (auto& w : watch) w.version = w.transform->version();
  seenChanges_ = Transform::WatchedChangeCount();
}

bool PhysicsWorld::Unchanged() const {
  if (impl_->watchDirty) return false;
  for (const auto& w : impl_->watch)
    if (w.transform->version() != w.version) return false;
  return true;
}

// Leaves a collider in one of four modes: out, a static object, a trigger object, or a child of
// its body's compound. A change of shape or mode first takes it out of where it was, then the pose
// is worked out and the object added or re-boxed.
void PhysicsDetail::SyncCollider(PhysicsWorld& pw, Collider& c, bool fields) {
  Transform& t = c.transform();
  const std::uint64_t version = t.version();
  bool moved = version != c.seenVersion_;
  if (!fields && !moved) return;  // the query pass: nothing moved, fields wait for the step
  // A collider with a reset version has just been given its body, so the search up the parents is
  // saved for those already seen.
  if (moved && c.seenVersion_ != ~0ull && Transform::ParentChangeCount() != pw.seenParentChanges_) {
    // Moved by code after a re-parenting: it may now be under another body.
    Rigidbody* want = FindBody(c);
    if (want != c.body_) {
      Detach(pw, c);
      Attach(c, want);
    }
  }

  // Its mode and body change only with a move (attachments reset the seen version) or a rebuild: when neither
  // moved nor edited, all that is left to pick up is a static collider's friction.
  if (!moved && FieldsAsSeen(c)) {
    if (c.mode_ == kStatic) ApplyFriction(c);
    return;
  }
  const Collider::Geometry g = c.geometry();
  // Scale can't change without a new transform version, so an unmoved collider uses the scale its
  // shape was built with.
  const Vec3 scale = moved ? t.lossyScale() : c.builtScale_;
  const bool edited = !(scale == c.builtScale_) || !SameGeometry(g, c.built_) || c.kind() != c.builtKind_ ||
                      c.isTrigger != c.builtTrigger_;
  // Records the field bytes so that later steps can take the early return above. After a rebuild
  // they aren't recorded yet, so the next step compares in full once more and records them then.
  if (!edited) SeeFields(c);
  if (edited) {
    // The old shape may be in a compound or an own object: take it out before it goes.
    if (c.mode_ == kChild && c.body_) {
      ClearCompound(*c.body_);
      c.mode_ = kOut;
    }
    RemoveOwnObject(pw, c);
    if (c.builtTrigger_ != c.isTrigger) DropPairs(pw, c, false);  // now another kind of pair
    c.builtOk_ = BuildShape(c, g, scale);
    // The fresh shape needs a pose and a place in the world even if the transform stood still.
    moved = true;
  }

  int want = kOut;
  if (c.builtOk_) {
    if (!c.body_) want = c.isTrigger ? kTrigger : kStatic;
    else if (c.builtKind_ == Collider::Kind::Plane) {
      if (!c.warned_) Log::Warning("plane collider on '{}' is part of a body and is ignored", c.gameObject().name);
      c.warned_ = true;
    } else {
      want = c.isTrigger ? kTrigger : kChild;
    }
  }

  if (want != c.mode_) {
    if (c.mode_ == kChild && c.body_) ClearCompound(*c.body_);
    RemoveOwnObject(pw, c);
    c.mode_ = want;
    moved = true;
    if (want == kChild) c.body_->shapeDirty_ = true;
    if (want == kStatic || want == kTrigger) {
      if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
      btCollisionObject& o = *c.object_;
      o.setCollisionShape(c.shape_.get());
      o.setUserPointer(&c);
      o.setUserIndex(kTagCollider);
      int flags = want == kTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
      // A rider's kinematic flag keeps it among StepWorld's movers, so its box is refreshed on
      // each step. That is why WriteBack can place riders without touching their boxes.
      flags |= c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      o.setCollisionFlags(flags);
      o.setFriction(kFriction);
      c.appliedFriction_ = kFriction;
      o.setRestitution(0);
      // A trigger riding a body is always awake; static ones sleep (they are re-boxed when moved).
      o.forceActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
  }
  if (c.mode_ == kStatic) ApplyFriction(c);

  if (moved && c.mode_ != kOut) {
    const Vec3 center = t.TransformPoint(c.built_.center);
    const Quat rot = t.rotation();
    if (c.body_) {
      const Transform& bt = c.body_->transform();
      const Quat inv = bt.rotation().Inverse();
      // The pose is kept relative to the body, so moving both together changes nothing: a body at
      // x = 10 with a collider center at 12 gives 2, and still gives 2 at 15 and 17. Only a real
      // shift within the body rebuilds the compound.
      const Vec3 lp = inv * (center - bt.position());
      const Quat lr = (inv * rot).Normalized();
      // Tolerances keep rounding from rebuilding a compound after every teleport.
      if (!Near(lp, c.localPos_, 1e-5f) || !Near(lr, c.localRot_, 1e-7f)) {
        c.localPos_ = lp;
        c.localRot_ = lr;
        if (c.mode_ == kChild) c.body_->shapeDirty_ = true;
      }
      if (c.mode_ == kTrigger) {
        c.object_->setWorldTransform(ObjectPose(bt) * ToBt(c.localPos_, c.localRot_));
      }
    } else {
      c.object_->setWorldTransform(ToBt(center, rot));
    }
    if (c.mode_ == kStatic || c.mode_ == kTrigger) {
      auto& dyn = *pw.impl_->dynamics;
      // The pose has been set by now, so a new object enters with the right box; one already in
      // the world only needs its box updated.
      if (!c.inWorld_) {
        dyn.addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        c.inWorld_ = true;
        if (c.builtKind_ == Collider::Kind::Plane) pw.impl_->planes.push_back(&c);
      } else {
        dyn.updateSingleAabb(c.object_.get());
      }
    }
  }
  // Stores the version read at the start, replacing the reset value that Detach or Attach may have
  // left above.
  c.seenVersion_ = version;
}

// Compares the raw bytes of the collider's own fields with the last recorded ones, to save
// building and comparing a Geometry. A collider with fieldsBytes_ of 0 is never recorded, so it
// goes through the full comparison each time.
bool PhysicsDetail::FieldsAsSeen(const Collider& c) {
  const auto* fields = reinterpret_cast<const unsigned char*>(&c) + c.fieldsAt_;
  return c.fieldsSeen_ && c.isTrigger == c.builtTrigger_ && std::memcmp(fields, c.seenFields_.data(), c.fieldsBytes_) == 0;
}

void PhysicsDetail::SeeFields(Collider& c) {
  if (c.fieldsBytes_ == 0) return;
  std::memcpy(c.seenFields_.data(), reinterpret_cast<const unsigned char*>(&c) + c.fieldsAt_, c.fieldsBytes_);
  c.fieldsSeen_ = true;
}

// A negative or NaN friction falls back to kFriction. The last applied value is kept so that
// Bullet is called only on a change.
void PhysicsDetail::ApplyFriction(Collider& c) {
  const float f = c.friction >= 0 ? c.friction : kFriction;
  if (f == c.appliedFriction_) return;
  c.object_->setFriction(f);
  c.appliedFriction_ = f;
}

// Measures the built shape and not the fields, so scale and minimum sizes are included. A capsule
// of radius 0.5 with a half height of 0.5 gives 0.785 for the cylinder plus 0.524 for the caps,
// about 1.309. The lower limit keeps the sums RebuildBody divides by above zero.
float PhysicsDetail::Volume(const Collider& c) {
  float v = 0;
  switch (c.builtKind_) {
    case Collider::Kind::Box: {
      const btVector3 h = static_cast<const btBoxShape*>(c.shape_.get())->getHalfExtentsWithMargin();
      v = 8 * h.x() * h.y() * h.z();
      break;
    }
    case Collider::Kind::Sphere: {
      const float r = static_cast<const btSphereShape*>(c.shape_.get())->getRadius();
      v = 4.18879f * r * r * r;
      break;
    }
    case Collider::Kind::Capsule: {
      const auto* cap = static_cast<const btCapsuleShape*>(c.shape_.get());
      const float r = cap->getRadius(), h = 2 * cap->getHalfHeight();
      v = 3.14159265f * r * r * h + 4.18879f * r * r * r;
      break;
    }
    case Collider::Kind::Plane: break;
  }
  return std::max(v, 1e-9f);
}

bool PhysicsDetail::BuildShape(Collider& c, const Collider::Geometry& g, Vec3 scale) {
  c.fieldsSeen_ = false;
  // Recorded even if the build fails below, so a negative size, for example, is reported once and
  // not tried again until something changes.
  c.built_ = g;
  c.builtScale_ = scale;
  c.builtKind_ = c.kind();
  c.builtTrigger_ = c.isTrigger;
  // Bullet refers to shapes by plain pointer, so the caller must have emptied the compound and
  // removed the collider's own object before this.
  c.shape_.reset();
  // A mirrored scale gives the same size as a positive one.
  const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  auto finite = [](float v) { return std::isfinite(v); };
  constexpr float kMin = 1e-4f;
  switch (c.builtKind_) {
    case Collider::Kind::Box: {
      Vec3 h = Scale(g.halfExtents, s);
      if (!finite(h.x) || !finite(h.y) || !finite(h.z) || h.x < 0 || h.y < 0 || h.z < 0) break;
      h = {std::max(h.x, kMin), std::max(h.y, kMin), std::max(h.z, kMin)};
      // With half extents of 0.5, 0.1 and 0.5 the margin comes to 0.2 * 0.1 = 0.02; it reaches the
      // full 0.04 once the smallest is 0.2.
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // The margin sits inside the box; small boxes get a small one.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
      c.shape_ = std::move(box);
      break;
    }
    case Collider::Kind::Sphere: {
      // A sphere can't be stretched, so the largest axis of the scale decides.
      float r = g.radius * std::max({s.x, s.y, s.z});
      if (!finite(r) || r < 0) break;
      c.shape_ = std::make_unique<btSphereShape>(std::max(r, kMin));
      break;
    }
    case Collider::Kind::Capsule: {
      int axis = std::clamp(g.direction, 0, 2);
      float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = g.radius * across, h = g.height * along;
      if (!finite(r) || !finite(h) || r < 0) break;
      r = std::max(r, kMin);
      // The height includes both round ends: height 2 with radius 0.5 leaves a cylinder of 1.
      // Where the ends need more than the height, the cylinder is 0 and a sphere remains.
      float cyl = std::max(0.f, h - 2 * r);
      if (axis == 0) c.shape_ = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) c.shape_ = std::make_unique<btCapsuleShape>(r, cyl);
      else c.shape_ = std::make_unique<btCapsuleShapeZ>(r, cyl);
      break;
    }
    case Collider::Kind::Plane:
      // Planes take no size or scale; where the plane lies and how it tilts come from the pose set
      // in SyncCollider.
      c.shape_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.f);
      break;
  }
  if (!c.shape_) {
    Log::Error("collider on '{}' has an unusable size and is left out", c.gameObject().name);
    return false;
  }
  return true;
}

void PhysicsDetail::ApplyFactors(Rigidbody& rb) {
  const int f = rb.constraints_;
  auto free = [f](int flag) { return (f & flag) ? 0.f : 1.f; };
  rb.body_->setLinearFactor(btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
  rb.body_->setAngularFactor(btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
}

void PhysicsDetail::ApplyFields(PhysicsWorld& pw, Rigidbody& rb) {
  // NaN equals NaN here, so a bad value is refused once rather than every step.
  auto differs = [](float a, float b) { return !(a == b) && !(std::isnan(a) && std::isnan(b)); };
  // The inertia depends on mass too, so a new mass goes through a full rebuild.
  if (differs(rb.mass, rb.appliedMass_)) {
    rb.appliedMass_ = rb.mass;
    rb.shapeDirty_ = true;
  }
  // A drag of 1 gives a damping of 1 - 0.368 = 0.632; after two seconds the speed is 0.368
  // squared, or 0.135 of what it was, which is exp(-2). Drag that is negative or not finite counts
  // as none.
  if (differs(rb.drag, rb.appliedDrag_) || differs(rb.angularDrag, rb.appliedAngularDrag_)) {
    rb.appliedDrag_ = rb.drag;
    rb.appliedAngularDrag_ = rb.angularDrag;
    // Bullet scales velocity by (1 - d)^dt, so this gives exp(-drag t).
    auto damping = [](float drag) { return std::isfinite(drag) && drag > 0 ? 1 - std::exp(-drag) : 0.f; };
    rb.body_->setDamping(damping(rb.drag), damping(rb.angularDrag));
  }
  if (rb.useGravity != rb.appliedGravity_) {
    rb.appliedGravity_ = rb.useGravity;
    rb.body_->setGravity(rb.useGravity ? ToBt(pw.gravity_) : btVector3(0, 0, 0));
    // A sleeping body would otherwise hang in place after its gravity is switched on.
    rb.body_->activate();
  }
}

// Works out mass, center of mass and inertia from the solid colliders, refills the compound and
// adds the body to the world again. Bullet takes a body's origin as its center of mass and its
// inertia as three values along its own axes, so the children are placed in that frame and not the
// object's.
void PhysicsDetail::RebuildBody(PhysicsWorld& pw, Rigidbody& rb) {
  ClearCompound(rb);
  // Has to follow ClearCompound, which sets the flag.
  rb.shapeDirty_ = false;

  float m = rb.mass;
  if (!std::isfinite(m) || m < 1e-4f) {
    if (!rb.kinematic_) Log::Warning("rigidbody on '{}' has mass {}; using 0.0001", rb.gameObject().name, m);
    m = 1e-4f;
  }

  // Mass spreads over the solid colliders by volume.
  float total = 0;
  // Each center counts by its volume: volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3. A
  // center set by the user wins, and a body without solid colliders uses its origin.
  Vec3 centroid{};
  for (Collider* c : rb.colliders_) {
    if (c->mode_ != kChild || !c->shape_) continue;
    const float v = Volume(*c);
    total += v;
    centroid += c->localPos_ * v;
  }
  rb.com_ = rb.comSet_ ? rb.userCom_ : (total > 0 ? centroid / total : Vec3{});

  // Inertia about the center of mass, then its principal axes.
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  const btVector3 com = ToBt(rb.com_);
  for (Collider* c : rb.colliders_) {
    if (c->mode_ != kChild || !c->shape_) continue;
    const float v = Volume(*c);
    // With a mass of 8 and volumes of 1 and 3 the shares are 2 and 6. Total can't be zero here,
    // because Volume never returns zero and this collider was counted above.
    const float mi = m * v / total;
    btVector3 local;
    c->shape_->calculateLocalInertia(mi, local);
    const btMatrix3x3 r(ToBt(c->localRot_));
    // Turns the shape's inertia from its own axes to those of the object, so that the parts can be
    // added up.
    const btMatrix3x3 own = r.scaled(local) * r.transpose();
    const btVector3 d = ToBt(c->localPos_) - com;
    const btScalar dd = d.dot(d);
    // The parallel axis theorem: an offset of (2, 0, 0) gives a diagonal of (0, 4, 4), so a part
    // of mass 3 adds 12 about y and z and nothing about x.
    btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                      -d.y() * d.x(), dd - d.y() * d.y(), -d.y() * d.z(),
                      -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
    for (int i = 0; i < 3; ++i) tensor[i] += own[i] + shift[i] * mi;
  }
  btVector3 diag;
  btQuaternion principal = btQuaternion::getIdentity();
  if (total > 0) {
    btMatrix3x3 axes;
    axes.setIdentity();
    // Leaves the principal values on the tensor's diagonal and the matching rotation in axes.
    tensor.diagonalize(axes, btScalar(1e-6), 32);
    diag = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    // Principal frames may come out mirrored; keep a proper rotation.
    if (axes.determinant() < 0)
      for (int row = 0; row < 3; ++row) axes[row][2] = -axes[row][2];
    axes.getRotation(principal);
  } else {
    diag = btVector3(m / 6, m / 6, m / 6);  // a unit cube
  }
  rb.principal_ = FromBt(principal).Normalized();
  // User values replace the amounts only; the axes found above stay. The lower limit is there
  // because Bullet reads an inertia of zero as an axis the body can't turn about.
  if (rb.inertiaSet_) diag = ToBt(rb.userInertia_);
  const float floor = m * 1e-6f;
  diag.setValue(std::max(diag.x(), floor), std::max(diag.y(), floor), std::max(diag.z(), floor));
  rb.inertia_ = FromBt(diag);

  const btTransform toBody = BodyOffset(rb).inverse();
  for (Collider* c : rb.colliders_) {
    if (c->mode_ != kChild || !c->shape_) continue;
    // The index is taken before the push and shapes are added in the same order, which is what
    // lets ColliderOf map a contact back to its collider.
    c->childIndex_ = static_cast<int>(rb.children_.size());
    rb.children_.push_back(c);
    rb.compound_->addChildShape(toBody * ToBt(c->localPos_, c->localRot_), c->shape_.get());
  }
  rb.compound_->recalculateLocalAabb();

  auto& dyn = *pw.impl_->dynamics;
  btRigidBody& b = *rb.body_;
  if (rb.inWorld_) dyn.removeRigidBody(&b);  // re-added so pairs and flags are looked at afresh
  // A body without solid colliders still needs a shape to be in the world, so it gets the shared
  // empty one.
  b.setCollisionShape(rb.children_.empty() ? static_cast<btCollisionShape*>(&pw.impl_->empty) : rb.compound_.get());
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.kinematic_) {
    b.setMassProps(0, btVector3(0, 0, 0));
    // A mass of zero makes Bullet mark the body static. Setting the flags after setMassProps
    // clears that, so the body joins the non-static ones that saveKinematicState walks.
    b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.setMassProps(m, diag);
    b.setCollisionFlags(flags);
    // A body that was kinematic until now would otherwise stay awake for good. An ordinary state
    // change can't leave DISABLE_DEACTIVATION, so it is forced.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  }
  b.updateInertiaTensor();
  ApplyFactors(rb);
  b.setGravity(rb.useGravity ? ToBt(pw.gravity_) : btVector3(0, 0, 0));
  dyn.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rb.inWorld_ = true;
  rb.teleport_ = true;  // the body frame may have moved against the object
}

// Applies edited fields, then a rebuild, then a moved transform, and last any requested move, so
// that the request wins over the transform. A rebuild sets teleport_, which is why the pose check
// is made again after it.
void PhysicsDetail::SyncBody(PhysicsWorld& pw, Rigidbody& rb, bool fields) {
  Transform& t = rb.transform();
  const bool moved = t.version() != rb.seenVersion_ || rb.teleport_;
  if (!fields && !moved && !rb.shapeDirty_ && !rb.hasMovePos_ && !rb.hasMoveRot_) return;
  if (fields || !rb.inWorld_) ApplyFields(pw, rb);
  const bool first = !rb.inWorld_;
  if (rb.shapeDirty_) RebuildBody(pw, rb);
  btRigidBody& b = *rb.body_;
  auto& dyn = *pw.impl_->dynamics;
  if (t.version() != rb.seenVersion_ || rb.teleport_) {
    const btTransform pose = ObjectPose(t) * BodyOffset(rb);
    // A kinematic body moved by code sweeps (Bullet derives its velocity), so it pushes what it meets.
    const bool sweep = rb.kinematic_ && !rb.teleport_ && !first;
    b.setWorldTransform(pose);
    // Setting both poses makes it a jump without speed. In a sweep the old interpolation pose
    // stays, so a kinematic body moved 0.1 before a step of 0.02 gets a velocity of 5.
    if (!sweep) b.setInterpolationWorldTransform(pose);
    rb.teleport_ = false;
    dyn.updateSingleAabb(&b);
    if (!rb.kinematic_) b.activate(true);
    PlaceRiders(pw, rb, true);
    MarkSeen(rb);
  }
  if (rb.hasMovePos_ || rb.hasMoveRot_) {
    // A request may give only a position or only a rotation; the other half comes from the
    // transform.
    const Vec3 p = rb.hasMovePos_ ? rb.movePos_ : t.position();
    const Quat q = rb.hasMoveRot_ ? rb.moveRot_ : t.rotation();
    rb.hasMovePos_ = rb.hasMoveRot_ = false;
    const btTransform pose = ToBt(p, q) * BodyOffset(rb);
    b.setWorldTransform(pose);
    if (rb.kinematic_) {
      // The interpolation pose is left alone so that Bullet derives a velocity. The flag makes
      // WriteBack set the transform, as it skips other kinematic bodies.
      rb.kinematicMoved_ = true;  // the transform follows after the step
    } else {
      b.setInterpolationWorldTransform(pose);
      b.activate(true);
      t.SetPositionAndRotation(p, q);
      MarkSeen(rb);
    }
    dyn.updateSingleAabb(&b);
    PlaceRiders(pw, rb, true);
  }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep(World& world, float dt) {
  // The negated comparison turns away NaN as well as zero and negative steps.
  if (&world != world_ || !(dt > 0)) return;
  // Nothing can query between here and the write-back, whose snapshot stands for this one too.
  FullSync(true, false);
  // Taken before the solver changes them, so Deliver can report how fast two things met and not
  // how they moved afterwards.
  for (Rigidbody* rb : bodies_) rb->stepVelocity_ = FromBt(rb->body_->getLinearVelocity());
  impl_->dynamics->stepSimulation(dt, 0, dt);  // no sub-steps: exactly this delta
  PhysicsDetail::WriteBack(*this);
  Snapshot();  // the poses just written are known; callbacks may move things again
  // The boxes date from before the bodies moved. Prepare refreshes them at the first query, so
  // steps without one in between don't pay for it.
  impl_->aabbsStale = true;
  PhysicsDetail::CollectPairs(*this);
  PhysicsDetail::Deliver(*this);
}

void PhysicsDetail::WriteBack(PhysicsWorld& pw) {
  for (Rigidbody* rb : pw.bodies_) {
    if (!rb->inWorld_) continue;
    btRigidBody& b = *rb->body_;
    // Sleeping bodies didn't move, and a kinematic body's transform already holds its pose unless
    // a move request set it.
    if (rb->kinematic_ ? !rb->kinematicMoved_ : !b.isActive()) continue;
    rb->kinematicMoved_ = false;
    const btTransform obj = b.getWorldTransform() * BodyOffset(*rb).inverse();
    rb->transform().SetPositionAndRotation(FromBt(obj.getOrigin()), FromBt(obj.getRotation()));
    MarkSeen(*rb);
    PlaceRiders(pw, *rb, obj, false);  // their boxes follow with the next step or query
  }
}

// Gathers contacts into one entry per collider pair, sorted by key, and compares them with the
// live pairs to find out what began and what ended.
void PhysicsDetail::CollectPairs(PhysicsWorld& pw) {
  auto& I = *pw.impl_;
  I.step.clear();
  I.points.clear();
  const int manifolds = I.dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* a = ColliderOf(m->getBody0(), p.m_index0);
      Collider* b = ColliderOf(m->getBody1(), p.m_index1);
      if (!a || !b || a == b) continue;
      btVector3 imp = p.m_normalWorldOnB * p.getAppliedImpulse();  // on body 0
      if (p.m_appliedImpulseLateral1 != 0) imp += p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1;
      if (p.m_appliedImpulseLateral2 != 0) imp += p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2;
      Vec3 normal = FromBt(p.m_normalWorldOnB), impulse = FromBt(imp);
      // Bullet may list a pair either way round, so the lower id always goes first and the vectors
      // are flipped to match. Ids 7 and 3 become a = 3 and b = 7, which gives the same key on
      // every step.
      if (b->id_ < a->id_) {
        std::swap(a, b);
        normal = -normal;
        impulse = -impulse;
      }
      const std::uint64_t key = (std::uint64_t{a->id_} << 32) | b->id_;
      // An entry describes one unbroken run in points, so contacts join it only while it is the
      // last one.
      if (I.step.empty() || I.step.back().key != key)
        I.step.push_back({key, a, b, {}, static_cast<std::uint32_t>(I.points.size()), 0, false});
      StepPair& s = I.step.back();
      s.impulse += impulse;
      // Bullet also keeps points that are still slightly apart. They don't start a contact unless
      // an impulse acted.
      s.touching = s.touching || p.getDistance() <= 0 || p.getAppliedImpulse() > 0;
      ++s.contactCount;
      I.points.push_back({FromBt(p.getPositionWorldOnB()), normal, p.getDistance(), a, b});
    }
  }
  std::sort(I.step.begin(), I.step.end(), [](const StepPair& x, const StepPair& y) { return x.key < y.key; });
  // A pair can appear in several manifolds. Impulse and touching are merged over all of them,
  // while the contact run is that of the entry sorted first.
  size_t w = 0;
  for (size_t r = 0; r < I.step.size(); ++r) {
    if (w > 0 && I.step[w - 1].key == I.step[r].key) {
      I.step[w - 1].impulse += I.step[r].impulse;
      I.step[w - 1].touching = I.step[w - 1].touching || I.step[r].touching;
    } else {
      I.step[w++] = I.step[r];
    }
  }
  I.step.resize(w);

  // Against the pairs live after the last step: new and touching = enter, missing = exit.
  I.next.clear();
  I.events.clear();
  // Walks both sorted lists side by side. With step keys 5 and 9 and live keys 5 and 7, pair 5
  // goes on, 7 ends and 9 begins if it touches.
  size_t i = 0, j = 0;
  while (i < I.step.size() || j < I.live.size()) {
    if (j == I.live.size() || (i < I.step.size() && I.step[i].key < I.live[j].key)) {
      const StepPair& s = I.step[i];
      if (s.touching) {
        const bool trigger = s.a->builtTrigger_ || s.b->builtTrigger_;
        I.next.push_back({s.key, s.a, s.b, trigger});
        I.events.push_back({trigger ? PairEvent::TriggerEnter : PairEvent::CollisionEnter, s.a, s.b,
                            static_cast<std::uint32_t>(i)});
      }
      ++i;
    } else if (i == I.step.size() || I.live[j].key < I.step[i].key) {
      // Only triggers report an end; a finished collision just leaves the live list.
      if (I.live[j].trigger) I.events.push_back({PairEvent::TriggerExit, I.live[j].a, I.live[j].b, 0});
      ++j;
    } else {
      // A live pair stays as long as any contact remains, touching or not, so small gaps don't
      // cause repeated enter events.
      I.next.push_back(I.live[j]);
      ++i;
      ++j;
    }
  }
  // The walk adds pairs in key order, so the new live list is already sorted for the next step.
  std::swap(I.live, I.next);
}

void PhysicsDetail::SendTrigger(Collider& self, Collider& other, bool enter) {
  Ref<Collider> otherRef(&other);
  GameObject* targets[2];
  const int n = Targets(self, self.body_, targets);
  for (int k = 0; k < n; ++k) {
    ForEachListener(*targets[k], [&](Component& comp) {
      // An earlier listener may have destroyed the other collider; the rest are then not called.
      if (!otherRef) return;
      if (enter) Guard(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(other); });
      else Guard(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(other); });
    });
  }
}

void PhysicsDetail::SendCollision(Collider& self, const Collision& collision) {
  Ref<Collider> otherRef(collision.collider);
  GameObject* targets[2];
  const int n = Targets(self, self.body_, targets);
  for (int k = 0; k < n; ++k) {
    ForEachListener(*targets[k], [&](Component& comp) {
      if (!otherRef) return;
      Guard(comp, "OnCollisionEnter", [&] { comp.OnCollisionEnter(collision); });
    });
  }
}

// Sends the events found by CollectPairs, each to both sides. Callbacks may destroy or unregister
// either collider, so the references are checked again before the second side is told.
void PhysicsDetail::Deliver(PhysicsWorld& pw) {
  auto& I = *pw.impl_;
  if (I.events.empty()) return;
  // Exits first, so a collider leaving one trigger and entering another hears it in that order.
  for (auto type : {PairEvent::TriggerExit, PairEvent::TriggerEnter, PairEvent::CollisionEnter}) {
    for (size_t k = 0; k < I.events.size(); ++k) {
      const PairEvent& e = I.events[k];
      if (e.type != type) continue;
      Ref<Collider> ra = e.a, rb = e.b;
      Collider* a = ra.get();
      Collider* b = rb.get();
      if (!a || !b) continue;
      // An enter is dropped if a callback has taken either collider out of the simulation. Exits
      // go out regardless: their pairs have already left the live list, so DropPairs can't send
      // them a second time.
      if (type != PairEvent::TriggerExit && (!a->registered_ || !b->registered_)) continue;
      if (type == PairEvent::TriggerExit || type == PairEvent::TriggerEnter) {
        const bool enter = type == PairEvent::TriggerEnter;
        SendTrigger(*a, *b, enter);
        if (ra && rb) SendTrigger(*b, *a, enter);
        continue;
      }
      const StepPair& s = I.step[e.step];
      const Vec3 va = a->body_ ? a->body_->stepVelocity_ : Vec3{};
      const Vec3 vb = b->body_ ? b->body_->stepVelocity_ : Vec3{};
      // The same object is reused for every delivery so its contact storage isn't allocated anew;
      // the next delivery overwrites it.
      Collision& col = I.collision;
      col.collider = b;
      col.gameObject = &b->gameObject();
      col.rigidbody = b->body_;
      col.impulse = s.impulse;
      // The other side's velocity as seen from the listener: if a moves at 5 along x and b stands
      // still, a is told -5 and b is told 5.
      col.relativeVelocity = vb - va;
      col.contacts.assign(I.points.begin() + s.contactBegin, I.points.begin() + s.contactBegin + s.contactCount);
      SendCollision(*a, col);
      if (!ra || !rb) continue;
      col.collider = a;
      col.gameObject = &a->gameObject();
      col.rigidbody = a->body_;
      col.impulse = -s.impulse;
      col.relativeVelocity = va - vb;
      // The second listener gets the mirrored view, with its own collider as thisCollider and the
      // normals reversed.
      for (ContactPoint& p : col.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
      SendCollision(*b, col);
    }
  }
}

void PhysicsDetail::DropPairs(PhysicsWorld& pw, Collider& c, bool sendExits) {
  auto& live = pw.impl_->live;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;  // only on the rare leave with company
  for (const LivePair& p : live)
    if ((p.a == &c || p.b == &c) && sendExits && p.trigger) exits.emplace_back(p.a, p.b);
  // The pairs are erased before any callback runs, since a callback may unregister more colliders
  // and change this list. The collected references notice if one of them is destroyed meanwhile.
  std::erase_if(live, [&](const LivePair& p) { return p.a == &c || p.b == &c; });
  for (auto& [a, b] : exits) {
    if (a && b) SendTrigger(*a, *b, false);
    if (a && b) SendTrigger(*b, *a, false);
  }
}

// Gets the simulation ready for a query: transforms moved since the last sync are picked up first,
// then the boxes left over from a step are refreshed.
PhysicsWorld& PhysicsDetail::Prepare(World& world) {
  PhysicsWorld& pw = PhysicsWorld::Of(world);
  pw.Sync(false);
  if (pw.impl_->aabbsStale) {
    pw.impl_->dynamics->updateAabbs();
    pw.impl_->aabbsStale = false;
  }
  return pw;
}

}  // namespace engine
