/*
 * Works out where a collider's shape stands in the world from its public fields and its transform,
 * and answers bounds and nearest points from that alone, without asking Bullet. ShapeNow is the
 * shared step: it takes the derived class's geometry(), applies scale, rotation and position, and
 * hands bounds() and ClosestPoint() plain world dimensions. The component callbacks tie the
 * collider to a PhysicsWorld: OnEnable registers it, OnDisable unregisters it, and OnDestroy
 * leaves a flag that the destructor reads.
 */
#include "platform/engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/physics/physics_detail.h"

namespace engine {
namespace {

std::uint32_t g_nextColliderId = 0;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max({v.x, v.y, v.z}); }
float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vec3 UnitAxis(int i) { return i == 0 ? Vec3::Right() : i == 2 ? Vec3::Forward() : Vec3::Up(); }

// Shape as it stands in the world now: center, rotation and scaled dimensions.
struct WorldShape {
  Collider::Kind kind;
  Vec3 center;
  Quat rotation;
  Vec3 half;        // box
  float radius = 0; // sphere, capsule
  float segment = 0;// capsule: half length of the core segment
  Vec3 axis;        // capsule core direction, plane normal
};

}  // namespace

bool Bounds::Contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Collider::Collider() : id_(++g_nextColliderId) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  builtScale_ = {nan, nan, nan};  // never equal: the first sync builds the shape
}

void Collider::WatchFields(const void* first, std::size_t bytes) {
  // The run is kept as an offset from this object, so it has to lie inside the collider itself.
  // When it is refused, fieldsBytes_ stays 0.
  const auto at = reinterpret_cast<const unsigned char*>(first) - reinterpret_cast<const unsigned char*>(this);
  if (at <= 0 || bytes > seenFields_.size()) return;  // not watched: every step compares the geometry
  fieldsAt_ = static_cast<std::uint16_t>(at);
  fieldsBytes_ = static_cast<std::uint16_t>(bytes);
}

Collider::~Collider() {
  // physics_ is first set in OnEnable, so a collider that was never enabled has nothing to leave.
  if (!physics_) return;
  // Destroyed without OnDestroy: the World itself is going.
  if (!destroyCalled_) PhysicsWorld::WorldEnding(physics_.get());
  physics_->Unregister(*this, false);
}

void Collider::OnEnable() {
  physics_ = PhysicsWorld::Share(world());
  physics_->Register(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this, true);
}

void Collider::OnDestroy() { destroyCalled_ = true; }

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object, and a disabled or inactive body is passed over
  // in favour of one further up.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

// Reads the transform at the time of the call, so a move made by code shows in the result before
// any step has run.
static WorldShape ShapeNow(const Collider& c, const Collider::Geometry& g) {
  const Transform& t = c.transform();
  const Vec3 s = Abs(t.lossyScale());
  WorldShape w{c.kind(), t.TransformPoint(g.center), t.rotation(), {}, 0, 0, {}};
  switch (w.kind) {
    case Collider::Kind::Box: w.half = Abs(Scale(g.halfExtents, s)); break;
    // A sphere can't become an ellipsoid, so the largest scale wins: radius 0.5 under scale (1, 2,
    // 3) gives 1.5.
    case Collider::Kind::Sphere: w.radius = std::fabs(g.radius) * MaxOf(s); break;
    case Collider::Kind::Capsule: {
      const int a = std::clamp(g.direction, 0, 2);
      const float across = a == 0 ? std::max(s.y, s.z) : a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      w.radius = std::fabs(g.radius) * across;
      // The height includes both caps, so the radius comes off each half. Height 2 and radius 0.5
      // along y under scale (2, 3, 1) give radius 1 and segment 3 - 1 = 2. A height shorter than
      // both caps gives segment 0, which is a sphere.
      w.segment = std::max(0.f, 0.5f * std::fabs(g.height) * Axis(s, a) - w.radius);
      w.axis = w.rotation * UnitAxis(a);
      break;
    }
    case Collider::Kind::Plane: w.axis = w.rotation * Vec3::Up(); break;
  }
  return w;
}

Bounds Collider::bounds() const {
  const WorldShape w = ShapeNow(*this, geometry());
  switch (w.kind) {
    case Kind::Box: {
      const Vec3 ax = w.rotation * Vec3{w.half.x, 0, 0}, ay = w.rotation * Vec3{0, w.half.y, 0},
                 az = w.rotation * Vec3{0, 0, w.half.z};
      // The half extent on a world axis is the sum of what the three rotated half edges reach
      // along it. A box with halves of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414
      // on x.
      const Vec3 e = Abs(ax) + Abs(ay) + Abs(az);
      return {w.center, e * 2};
    }
    case Kind::Sphere: return {w.center, Vec3::One() * (2 * w.radius)};
    case Kind::Capsule: {
      const Vec3 e = Abs(w.axis * w.segment) + Vec3::One() * w.radius;
      return {w.center, e * 2};
    }
    case Kind::Plane: {
      // Endless along the plane, flat across it when it faces an axis.
      constexpr float kFar = 2e9f;
      const Vec3 n = Abs(w.axis);
      // The threshold allows a tilt of about 0.8 degrees before the box becomes endless on that
      // axis too.
      return {w.center, {n.x > 0.9999f ? 0 : kFar, n.y > 0.9999f ? 0 : kFar, n.z > 0.9999f ? 0 : kFar}};
    }
  }
  return {w.center, {}};
}

Vec3 Collider::ClosestPoint(Vec3 p) const {
  const WorldShape w = ShapeNow(*this, geometry());
  switch (w.kind) {
    case Kind::Box: {
      // The half sizes are already scaled, so undoing the rotation is enough to clamp against them
      // axis by axis.
      const Vec3 local = w.rotation.Inverse() * (p - w.center);
      const Vec3 clamped{std::clamp(local.x, -w.half.x, w.half.x), std::clamp(local.y, -w.half.y, w.half.y),
                         std::clamp(local.z, -w.half.z, w.half.z)};
      return w.center + w.rotation * clamped;
    }
    case Kind::Sphere: {
      const Vec3 d = p - w.center;
      const float m = d.Magnitude();
      // Returning early for points inside also keeps a point at the very center from dividing by
      // zero.
      return m <= w.radius ? p : w.center + d * (w.radius / m);
    }
    case Kind::Capsule: {
      // Finds the nearest point of the core segment first; from there the capsule is handled as a
      // sphere around that point.
      const float along = std::clamp(Dot(p - w.center, w.axis), -w.segment, w.segment);
      const Vec3 core = w.center + w.axis * along;
      const Vec3 d = p - core;
      const float m = d.Magnitude();
      return m <= w.radius ? p : core + d * (w.radius / m);
    }
    case Kind::Plane: {
      const float above = Dot(p - w.center, w.axis);
      // Everything below the surface counts as inside, so only points above it are dropped along
      // the normal.
      return above <= 0 ? p : p - w.axis * above;
    }
  }
  return p;
}

Collider::Geometry BoxCollider::geometry() const {
  Geometry g;
  g.center = center;
  g.halfExtents = size * 0.5f;
  return g;
}

Collider::Geometry SphereCollider::geometry() const {
  Geometry g;
  g.center = center;
  g.radius = radius;
  return g;
}

Collider::Geometry CapsuleCollider::geometry() const {
  Geometry g;
  g.center = center;
  g.radius = radius;
  g.height = height;
  g.direction = direction;
  return g;
}

Collider::Geometry PlaneCollider::geometry() const {
  Geometry g;
  g.center = center;
  return g;
}

}  // namespace engine
