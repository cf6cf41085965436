#pragma once
// What a collision callback receives: the other side of a pair that started touching this step.
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point of contact, seen from the receiver of the callback.
struct ContactPoint {
  Vec3 point;                       // world position
  Vec3 normal;                      // points from the other collider towards this one
  float separation = 0;             // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// The pair is one collider of each side: a body touching with two of its colliders sends two.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the object of the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, null for a static collider
  Vec3 impulse;                      // total contact impulse applied to this side this step (N s)
  Vec3 relativeVelocity;             // other's velocity minus this one's, before the step (m/s)
  std::vector<ContactPoint> contacts;

  int layer() const;                 // the other object's layer, 0 without one
};

}  // namespace engine
