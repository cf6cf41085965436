#pragma once
// Shapes that collide or, as triggers, report overlaps. A collider below an object with a Rigidbody
// (on itself or an ancestor) is part of that body; one without is static. A disabled collider, or one
// on an inactive object, is out of the simulation and the queries.
//
// Contact callbacks (after each step, inside the fixed-step phase) go to every enabled component of
// the collider's object and, when the body sits on another object, of the body's object too.
// Pairs are per collider: a body whose three colliders enter a trigger makes three pairs, so the
// trigger's object hears three OnTriggerEnter (one per collider) and the body's object three as well,
// exactly as three separate colliders would. OnTriggerExit comes when a pair stops overlapping, or at
// once when either collider is disabled, deactivated or destroyed. OnCollisionEnter comes once when
// a pair starts touching. Trigger pairs need a body on one side; two static colliders never pair.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// World-space axis-aligned box.
struct Bounds {
  Vec3 center;
  Vec3 size;

  Vec3 extents() const { return size * 0.5f; }       // half the size
  Vec3 min() const { return center - extents(); }   // lowest corner
  Vec3 max() const { return center + extents(); }   // highest corner
  bool Contains(Vec3 p) const;                      // faces included
  bool Intersects(const Bounds& o) const;           // touching counts
};

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, Plane };  // which derived class this is
  // The shape in the object's local frame, before scale.
  struct Geometry {
    Vec3 center;
    Vec3 halfExtents;   // box
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule, end to end
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  };

  Collider();
  ~Collider() override;

  bool isTrigger = false;  // = false; reports overlaps, never pushes
  float friction = -1;     // = -1: the world's default; else the friction of a static collider (smooth rails slide)

  // The body this collider belongs to (nearest enabled Rigidbody on the object or an ancestor), or null.
  Rigidbody* attachedRigidbody() const;
  // World AABB of the shape as it is now (the transform's scale included).
  Bounds bounds() const;
  // Point of the shape nearest to `world`; `world` itself when inside. Exact for every kind.
  Vec3 ClosestPoint(Vec3 world) const;
  int layer() const { return gameObject().layer; }  // the object's layer, read at query time
  virtual Kind kind() const = 0;                     // shape of the derived class

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  virtual Geometry geometry() const = 0;  // from the derived class's public fields
  // Where the derived class keeps its shape fields (one run of bytes), so a step can tell them unchanged at once.
  void WatchFields(const void* first, std::size_t bytes);

 private:
  friend class PhysicsWorld;
  friend struct PhysicsDetail;

  std::uint32_t id_;                          // unique for the process; orders contact pairs
  std::shared_ptr<PhysicsWorld> physics_;     // set while registered
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_; // own object when static or a trigger
  Rigidbody* body_ = nullptr;                 // attached body (solid child of its compound, or a trigger riding it)
  int childIndex_ = -1;                       // index in the body's compound
  std::uint64_t seenVersion_ = ~0ull;         // transform version last pushed into the simulation
  bool registered_ = false;
  bool destroyCalled_ = false;
  bool inWorld_ = false;                      // own object added to the dynamics world
  int mode_ = 0;                              // how it is simulated now (PhysicsDetail::Mode)
  bool warned_ = false;                       // a plane on a body was reported once
  // Applied shape, world scale included, to notice edits of the public fields.
  Kind builtKind_ = Kind::Box;
  Geometry built_{};
  Vec3 builtScale_{};
  bool builtTrigger_ = false;
  bool builtOk_ = false;
  float appliedFriction_ = -1;  // what the own static object has (never -1 once set)
  // The shape fields' bytes when they last compared equal to the built shape (fieldsSeen_); equal bytes then
  // mean the same shape without going through geometry().
  std::uint16_t fieldsAt_ = 0, fieldsBytes_ = 0;
  bool fieldsSeen_ = false;
  std::array<unsigned char, 24> seenFields_{};
  // Pose of the shape relative to the attached body's object frame (rigid, no scale).
  Vec3 localPos_{};
  Quat localRot_{};
};

// Box of `size` around `center`, in the object's local frame.
class BoxCollider : public Collider {
 public:
  BoxCollider() { WatchFields(&center, static_cast<std::size_t>(reinterpret_cast<const char*>(&size + 1) - reinterpret_cast<const char*>(&center))); }
  Vec3 center{};         // = (0, 0, 0)
  Vec3 size{1, 1, 1};    // = (1, 1, 1) metres
  Kind kind() const override { return Kind::Box; }

 protected:
  Geometry geometry() const override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() { WatchFields(&center, static_cast<std::size_t>(reinterpret_cast<const char*>(&radius + 1) - reinterpret_cast<const char*>(&center))); }
  Vec3 center{};         // = (0, 0, 0)
  float radius = 0.5f;   // = 0.5 m
  Kind kind() const override { return Kind::Sphere; }

 protected:
  Geometry geometry() const override;
};

// Cylinder with half-sphere ends; `height` is end to end (at least 2 radius).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() { WatchFields(&center, static_cast<std::size_t>(reinterpret_cast<const char*>(&direction + 1) - reinterpret_cast<const char*>(&center))); }
  Vec3 center{};         // = (0, 0, 0)
  float radius = 0.5f;   // = 0.5 m
  float height = 2;      // = 2 m
  int direction = 1;     // = 1 (y); 0 x, 2 z
  Kind kind() const override { return Kind::Capsule; }

 protected:
  Geometry geometry() const override;
};

// Endless flat ground through the object's position (plus center), facing the object's up. Always
// static: on an object with a body it is ignored with a warning.
class PlaneCollider : public Collider {
 public:
  PlaneCollider() { WatchFields(&center, static_cast<std::size_t>(reinterpret_cast<const char*>(&center + 1) - reinterpret_cast<const char*>(&center))); }
  Vec3 center{};         // = (0, 0, 0)
  Kind kind() const override { return Kind::Plane; }

 protected:
  Geometry geometry() const override;
};

}  // namespace engine
