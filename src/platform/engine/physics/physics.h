#pragma once
// Scene queries (rays, lines, sphere casts and overlaps) and layer names. Every query first pushes
// transforms moved by code into the simulation, so it sees this frame's poses.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigidbody.h"

namespace engine {

struct RaycastHit {
  Vec3 point;                        // world
  Vec3 normal;                       // surface normal at the point, world
  float distance = 0;                // from the origin along the ray
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the collider's body, null when static
  GameObject* gameObject = nullptr;  // the collider's object

  std::string name() const;          // the object's name, "" without a hit
  bool isTrigger() const;
};

// Layer names (one table for the program) and masks built from them.
class LayerMask {
 public:
  // Mask with the named layers set; unknown names are logged and skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Layer of a name, or -1.
  static int NameToLayer(std::string_view name);
  // Name of a layer, "" when unnamed or out of 0..31.
  static std::string LayerToName(int layer);
  // Names layer 0..31 ("Default" is layer 0 from the start); an empty name clears it.
  static void SetName(int layer, std::string name);
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = ~0;

  // Nearest hit along the ray; `dir` need not be unit length. A ray starting inside a shape does not
  // hit that shape. `ignore` skips every collider of that body (a car's own wheels' rays).
  static bool Raycast(World& world, Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kAllLayers, bool hitTriggers = true, const Rigidbody* ignore = nullptr);
  static bool Raycast(World& world, Vec3 origin, Vec3 dir, float maxDistance = kInfinity, int layerMask = kAllLayers,
                      bool hitTriggers = true, const Rigidbody* ignore = nullptr);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(World& world, Vec3 origin, Vec3 dir, float maxDistance = kInfinity,
                                            int layerMask = kAllLayers, bool hitTriggers = true,
                                            const Rigidbody* ignore = nullptr);
  // Nearest hit on the segment a..b.
  static bool Linecast(World& world, Vec3 a, Vec3 b, RaycastHit& hit, int layerMask = kAllLayers,
                       bool hitTriggers = true, const Rigidbody* ignore = nullptr);
  // Nearest hit of a sphere swept along the ray; `point` is the contact, `distance` how far the center travelled.
  static bool SphereCast(World& world, Vec3 origin, float radius, Vec3 dir, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kAllLayers, bool hitTriggers = true,
                         const Rigidbody* ignore = nullptr);
  // Colliders touching or inside the sphere, each once.
  static std::vector<Collider*> OverlapSphere(World& world, Vec3 center, float radius, int layerMask = kAllLayers,
                                              bool hitTriggers = true);
};

}  // namespace engine
