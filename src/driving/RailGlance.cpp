#include "driving/RailGlance.h"

#include <cmath>

#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/net/network_view.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kSquare = 0.26f;  // sine of 15°: facing back along the rail by less is meeting it square

Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}.Normalized(); }
}  // namespace

void RailGlance::OnEnable() { view_ = GetComponent<net::NetworkView>(); }

void RailGlance::FixedUpdate() {
  turning_ = false;
  if (!car_) car_ = GetComponent<vehicle::VDX_CarController>();
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  vehicle::VDX_CarController* car = car_.get();
  engine::Rigidbody* rb = body_.get();
  if (!car || !rb || rb->isKinematic() || (view_ && !view_->IsMine())) return;
  // Only a car that drives on into the rail is pinned by it; one that brakes or backs off is left to its tyres.
  const float push = car->throttleInput;
  if (!(push > 0) || car->direction < 0) return;

  const engine::Transform& t = transform();
  const Vec3 forward = Flat(t.forward());
  if (forward.SqrMagnitude() < 0.5f) return;  // on its nose or tail: the flip reset's case
  // A ray along each side of the nose, from just inside it: a corner touching the rail is seen at any angle.
  const Vec3 right = Flat(t.right());
  engine::RaycastHit hit;
  bool found = false;
  for (float s : {-1.f, 1.f}) {
    engine::RaycastHit h;
    const Vec3 from = t.position() + t.up() * noseHeight + forward * (nose - reach) + right * (s * halfWidth);
    if (!engine::Physics::Raycast(world(), from, forward, h, 2 * reach, engine::Physics::kAllLayers, false, rb)) continue;
    if (!h.gameObject || !h.gameObject->CompareTag(kRailTag) || (found && h.distance >= hit.distance)) continue;
    hit = h;
    found = true;
  }
  if (!found) return;
  const Vec3 normal = Flat(hit.normal);
  if (-Dot(forward, normal) < steepest) return;
  Vec3 along = hit.gameObject->transform().forward();
  along = Flat(along - normal * Dot(along, normal));
  if (along.SqrMagnitude() < 0.5f) return;

  const Vec3 target = Dot(forward, along) < -kSquare ? along * -1.f : along;
  const float side = Cross(forward, target).y >= 0 ? 1.f : -1.f;
  // About the corner that touches the rail, so the rest of the nose swings clear of it.
  const float corner = Dot(right, target) > 0 ? -1.f : 1.f;
  const Vec3 pivot = t.position() + forward * nose + right * (corner * halfWidth);
  const float degrees = side * turnRate * push * time().deltaTime * engine::kRad2Deg;
  const engine::Quat turn = engine::Quat::AngleAxis(degrees, Vec3::Up());
  rb->SetPose(pivot + turn * (t.position() - pivot), turn * t.rotation());
  rb->SetVelocity(turn * rb->velocity());
  turning_ = true;
}

}  // namespace game
