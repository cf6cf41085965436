/*
 * Runs the scene queries by combining two sources: planes are solved by formula in CastPlanes, and
 * other shapes come from Bullet through callback structs that turn its results into RaycastHit or
 * Collider pointers. A query first checks its input, then calls Prepare to bring the simulation up
 * to date, and only then touches the Impl. Filtering happens twice, coarsely per Bullet object in
 * QueryWants and then per collider in Accept, because one body can carry colliders with different
 * layers. The nearest-hit casts do planes first and use that distance to shorten the Bullet cast.
 * The layer name table is independent of any World.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_detail.h"

namespace engine {
namespace {

// Built on first use, so the names can be read or set during the start-up of other statics.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit direction and usable length of a query, or false when there is nothing to cast.
bool Ray(Vec3 dir, float maxDistance, Vec3& unit, float& length) {
  const float m = dir.Magnitude();
  // Written as !(m > ...) so that a NaN length fails as well. maxDistance needs its own NaN test,
  // since NaN <= 0 is false.
  if (!Finite(dir) || !(m > 1e-12f) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  unit = dir / m;
  // An infinite maxDistance becomes kQueryReach here, which keeps the end point of the cast finite
  // for Bullet.
  length = std::min(maxDistance, kQueryReach);
  return true;
}

RaycastHit MakeHit(Collider& c, Vec3 point, Vec3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal.Normalized();
  h.distance = distance;
  h.collider = &c;
  // Takes the body the simulation has attached, not a fresh search up the hierarchy as
  // attachedRigidbody() does.
  h.rigidbody = PhysicsDetail::AttachedBody(c);
  h.gameObject = &c.gameObject();
  return h;
}

// What the caller lets through, carried unchanged from the query to both filter stages.
struct Filter {
  int mask;
  bool triggers;
  const Rigidbody* ignore;
};

// Planes are endless, so the queries meet them in closed form rather than through the broadphase.
// `radius` 0 is a ray. A cast that starts touching or below a plane does not hit it.
template <typename Impl, typename F>
void CastPlanes(Impl& impl, Vec3 origin, Vec3 unit, float radius, float length, const Filter& f, F&& onHit) {
  for (Collider* p : impl.planes) {
    if (!PhysicsDetail::Accept(*p, f.mask, f.triggers, f.ignore)) continue;
    const Transform& t = p->transform();
    // Uses the plane's transform directly. The cast to PlaneCollider relies on impl.planes holding
    // nothing but planes.
    const Vec3 n = t.up(), at = t.TransformPoint(static_cast<const PlaneCollider*>(p)->center);
    const float above = Dot(origin - at, n), towards = -Dot(unit, n);
    // A cast running parallel to the plane or away from it never arrives; this also keeps the
    // division below from blowing up.
    if (above < radius || towards <= 1e-9f) continue;
    // The sphere's center stops one radius short of the plane. From 5 m above, straight down with
    // radius 1, d is (5 - 1) / 1 = 4, and stepping back by n * radius puts the contact on the
    // surface. Slanted at 45 degrees with radius 0, towards is 0.707 and d is 7.07.
    const float d = (above - radius) / towards;
    if (d > length) continue;
    onHit(*p, origin + unit * d - n * radius, n, d);
  }
}

// Collects ray hits in one of two ways: with `out` set it gathers them all, without it only the
// nearest is kept in `best`.
struct RayQuery : btCollisionWorld::RayResultCallback {
  RayQuery(const Filter& f, Vec3 origin, Vec3 unit, float length, std::vector<RaycastHit>* all)
      : filter(f), from(origin), dir(unit), reach(length), out(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The final false leaves planes out, since CastPlanes has already answered for them.
    return PhysicsDetail::QueryWants(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter.mask,
                                     filter.triggers, filter.ignore, false);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex; ColliderOf needs it
    // to tell which collider of a body was hit.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsDetail::ColliderOf(r.m_collisionObject, child);
    // A body passes the broadphase filter as a whole, so unwanted children are turned away here.
    // Returning the fraction unchanged lets the ray go on to what lies behind them.
    if (!c || !PhysicsDetail::Accept(*c, filter.mask, filter.triggers, filter.ignore)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Fractions run over the length actually cast, so `reach` must be the same length as the ray
    // given to Bullet: 0.25 of 40 m is 10 m.
    const float d = r.m_hitFraction * reach;
    RaycastHit h = MakeHit(*c, from + dir * d, FromBt(n), d);
    // hasHit() looks at this pointer, so without it an accepted hit would go unnoticed by Raycast.
    m_collisionObject = r.m_collisionObject;
    if (out) {
      out->push_back(h);
      return m_closestHitFraction;  // keep looking
    }
    best = h;
    // Lowering the fraction makes later hits compete with this one, and it is also what WalkRay
    // uses to skip boxes.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  Filter filter;
  Vec3 from, dir;
  float reach;
  std::vector<RaycastHit>* out;
  RaycastHit best;
};

// Keeps the nearest hit of a swept sphere. `reach` turns Bullet's fraction into the distance
// travelled by the center.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
  SweepQuery(const Filter& f, float length) : filter(f), reach(length) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsDetail::QueryWants(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter.mask,
                                     filter.triggers, filter.ignore, false);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsDetail::ColliderOf(r.m_hitCollisionObject, child);
    // Shapes the sphere overlaps at the start are not hits.
    if (!c || r.m_hitFraction <= 0 || !PhysicsDetail::Accept(*c, filter.mask, filter.triggers, filter.ignore))
      return m_closestHitFraction;
    // Only a strictly nearer hit replaces the best one, so of two at the same fraction the first
    // reported stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it is used as it
    // is.
    best = MakeHit(*c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * reach);
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  Filter filter;
  float reach;
  bool found = false;
  RaycastHit best;
};

// Gathers colliders from contact points. One collider can yield several points, hence the search
// of `out` before adding.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  OverlapQuery(const Filter& f, const btCollisionObject* self, std::vector<Collider*>& found)
      : filter(f), query(self), out(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsDetail::QueryWants(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter.mask,
                                     filter.triggers, filter.ignore, true);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0;  // near but apart
    // Bullet may hand over the two objects in either order, so the query's own side is identified
    // first and the other side's child index goes with it.
    const bool firstIsQuery = w0->getCollisionObject() == query;
    Collider* c = PhysicsDetail::ColliderOf(firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            firstIsQuery ? index1 : index0);
    if (c && PhysicsDetail::Accept(*c, filter.mask, filter.triggers, filter.ignore) &&
        std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
    return 0;
  }

  Filter filter;
  const btCollisionObject* query;
  std::vector<Collider*>& out;
};

}  // namespace

bool PhysicsDetail::Accept(const Collider& c, int mask, bool triggers, const Rigidbody* ignore) {
  // Judges by the applied state (mode_, builtTrigger_, body_), not by the public fields. A trigger
  // riding the ignored body has body_ set as well and is skipped along with the solid parts.
  return c.registered_ && c.mode_ != kOut && LayerIn(c, mask) && (triggers || !c.builtTrigger_) &&
         !(ignore && c.body_ == ignore);
}

bool PhysicsDetail::QueryWants(const btCollisionObject* o, int mask, bool triggers, const Rigidbody* ignore,
                               bool planes) {
  // The mask can't be applied to a whole body, because its colliders may sit on different layers;
  // the hit callbacks call Accept for the single collider. An object with neither tag is never
  // wanted.
  if (o->getUserIndex() == kTagBody) return static_cast<const Rigidbody*>(o->getUserPointer()) != ignore;
  if (o->getUserIndex() != kTagCollider) return false;
  const auto* c = static_cast<const Collider*>(o->getUserPointer());
  return (planes || !IsPlane(*c)) && Accept(*c, mask, triggers, ignore);
}

// Bullet's walk of a ray through both broadphase trees (the moving set first, each depth first with the
// second child first), leaving out the boxes the ray enters beyond the nearest hit so far: a shape lies in its
// box, so nothing there is nearer, and every hit that counts is met in the same order.
void PhysicsDetail::WalkRay(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
                            btCollisionWorld::RayResultCallback& q) {
  btVector3 dir = to - from;
  dir.normalize();
  // btRayAabb2 works with reciprocals; the large value stands in for 1 / 0 on an axis the ray does
  // not move along.
  const btVector3 inv(dir[0] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[0], dir[1] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[1],
                      dir[2] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[2]);
  unsigned signs[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
  // With a unit direction this is the ray's length, so tmin below is a distance, while
  // m_closestHitFraction has to be scaled by it before the two are compared.
  const btScalar lambdaMax = dir.dot(to - from);
  // With a hit at fraction 0.25 of a 100 m ray the slack is 0.05 + 0.1 = 0.15, so boxes entered
  // beyond 25.15 m are left out.
  const btScalar slack = 0.05f + lambdaMax * 1e-3f;  // far beyond the casts' rounding
  btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
  auto& stack = impl.rayStack;
  for (const btDbvt& set : impl.broadphase->m_sets) {
    if (!set.m_root) continue;
    stack.assign(1, set.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar tmin = 1;
      if (!btRayAabb2(from, inv, signs, bounds, tmin, 0, lambdaMax)) continue;
      // Dropping an internal node drops its whole subtree, which is where the walk saves its work.
      if (tmin > q.m_closestHitFraction * lambdaMax + slack) continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
        continue;
      }
      auto* o = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
      // Nothing can be nearer than fraction 0, so the remaining leaves need no shape test.
      if (q.m_closestHitFraction == 0 || !q.needsCollision(o->getBroadphaseHandle())) continue;
      btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), q);
    }
  }
}

// ---------------------------------------------------------------- hits and layers

std::string RaycastHit::name() const { return gameObject ? gameObject->name : std::string(); }
bool RaycastHit::isTrigger() const { return collider && PhysicsDetail::IsTrigger(*collider); }

int Collision::layer() const { return gameObject ? gameObject->layer : 0; }

// Names on layers 0 and 3 give 1 | 8 = 9. An empty list, or one with only unknown names, gives 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0) Log::Warning("no layer named '{}'", n);
    else mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  // If two layers share a name, the lower one is returned.
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer {} is outside 0..31", layer);
    return;
  }
  // Replaces the old name, which is no longer found afterwards; this goes for "Default" on layer 0
  // too.
  LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// ---------------------------------------------------------------- queries

bool Physics::Raycast(World& world, Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers, const Rigidbody* ignore) {
  // Cleared before any check, so a false return leaves an empty hit and not the caller's previous
  // one.
  hit = {};
  Vec3 unit;
  float length;
  // Rejecting bad input before Prepare means a pointless ray costs no sync.
  if (!Finite(origin) || !Ray(dir, maxDistance, unit, length)) return false;
  auto& impl = PhysicsDetail::ImplOf(PhysicsDetail::Prepare(world));
  const Filter f{layerMask, hitTriggers, ignore};
  bool found = false;
  CastPlanes(impl, origin, unit, 0, length, f, [&](Collider& c, Vec3 p, Vec3 n, float d) {
    if (found && d >= hit.distance) return;
    hit = MakeHit(c, p, n, d);
    found = true;
  });
  // With a plane at 8 m on a 100 m ray, Bullet searches only the first 8 m, and a fraction of 0.5
  // then means 4 m. The shortened length has to go into both the RayQuery and the end point.
  if (found) length = hit.distance;  // anything else must be nearer
  RayQuery q(f, origin, unit, length, nullptr);
  PhysicsDetail::WalkRay(impl, ToBt(origin), ToBt(origin + unit * length), q);
  if (q.hasHit()) {
    // No comparison with the plane's hit is needed, because the shortened ray can't reach past it.
    hit = q.best;
    found = true;
  }
  return found;
}

bool Physics::Raycast(World& world, Vec3 origin, Vec3 dir, float maxDistance, int layerMask, bool hitTriggers,
                      const Rigidbody* ignore) {
  RaycastHit hit;
  return Raycast(world, origin, dir, hit, maxDistance, layerMask, hitTriggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, Vec3 origin, Vec3 dir, float maxDistance, int layerMask,
                                            bool hitTriggers, const Rigidbody* ignore) {
  std::vector<RaycastHit> hits;
  Vec3 unit;
  float length;
  if (!Finite(origin) || !Ray(dir, maxDistance, unit, length)) return hits;
  auto& impl = PhysicsDetail::ImplOf(PhysicsDetail::Prepare(world));
  const Filter f{layerMask, hitTriggers, ignore};
  CastPlanes(impl, origin, unit, 0, length, f,
             [&](Collider& c, Vec3 p, Vec3 n, float d) { hits.push_back(MakeHit(c, p, n, d)); });
  RayQuery q(f, origin, unit, length, &hits);
  // Uses Bullet's own full ray test: every hit is wanted, so there is no nearest one to prune by.
  impl.dynamics->rayTest(ToBt(origin), ToBt(origin + unit * length), q);
  // Bullet reports hits in tree order, so they are sorted here. The stable sort keeps a plane,
  // added first, ahead of another shape at the same distance.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Linecast(World& world, Vec3 a, Vec3 b, RaycastHit& hit, int layerMask, bool hitTriggers,
                       const Rigidbody* ignore) {
  const Vec3 d = b - a;
  const float length = d.Magnitude();
  // Also true for a NaN length. Raycast is not reached on this path, so the hit is cleared here.
  if (!(length > 0)) {
    hit = {};
    return false;
  }
  // `d` goes in unnormalised because Ray() makes it unit length; `length` ends the cast at b.
  return Raycast(world, a, d, hit, length, layerMask, hitTriggers, ignore);
}

bool Physics::SphereCast(World& world, Vec3 origin, float radius, Vec3 dir, RaycastHit& hit, float maxDistance,
                         int layerMask, bool hitTriggers, const Rigidbody* ignore) {
  hit = {};
  Vec3 unit;
  float length;
  if (!Finite(origin) || !std::isfinite(radius) || radius <= 0 || !Ray(dir, maxDistance, unit, length)) return false;
  auto& impl = PhysicsDetail::ImplOf(PhysicsDetail::Prepare(world));
  const Filter f{layerMask, hitTriggers, ignore};
  bool found = false;
  CastPlanes(impl, origin, unit, radius, length, f, [&](Collider& c, Vec3 p, Vec3 n, float d) {
    if (found && d >= hit.distance) return;
    hit = MakeHit(c, p, n, d);
    found = true;
  });
  // As in Raycast, the sweep only has to look for something nearer than the plane, so q and `to`
  // are set up after this.
  if (found) length = hit.distance;
  btSphereShape sphere(radius);
  SweepQuery q(f, length);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  impl.dynamics->convexSweepTest(&sphere, from, to, q, 0.f);
  if (q.found) {
    hit = q.best;
    found = true;
  }
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(World& world, Vec3 center, float radius, int layerMask, bool hitTriggers) {
  std::vector<Collider*> found;
  if (!Finite(center) || !std::isfinite(radius) || radius < 0) return found;
  auto& impl = PhysicsDetail::ImplOf(PhysicsDetail::Prepare(world));
  // Radius 0 is accepted as a point test, and the floor gives Bullet a sphere of 0.1 mm to work
  // with. The query sphere and object belong to the Impl and are reused, so both are set again on
  // each call.
  impl.querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
  impl.queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapQuery q({layerMask, hitTriggers, nullptr}, impl.queryObject.get(), found);
  // Planes come through Bullet here, unlike in the casts: OverlapQuery asks QueryWants to let them
  // pass.
  impl.dynamics->contactTest(impl.queryObject.get(), q);
  return found;
}

}  // namespace engine
