#include "platform/template/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/template/origin_shifter.h"

namespace tmpl {

namespace {
constexpr float kKmh = 1 / 3.6f;
constexpr int kLookEvery = 4;  // fixed steps between looks ahead; the cars take turns

float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

void TrafficCar::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  HoldUpright(true);
  if (!triggerBox) {
    for (auto* box : gameObject().GetComponentsInChildren<engine::BoxCollider>(true))
      if (box->isTrigger) {
        triggerBox = box;
        break;
      }
  }
  OnMessage("ChangeLines", [this](const engine::MessageArg&) { ChangeLane(); });
  topSpeed = engine::Random::Range(minimumSpeed, maximumSpeed);
}

void TrafficCar::OnEnable() {
  // The shifter translates the whole container; a kinematic body moved that way would sweep 5 km in one
  // step and fling whatever it touches, so the move is made a teleport.
  shift_ = engine::Subscription<engine::Vec3>(OriginShifter::OnShifted, [this](engine::Vec3) {
    if (body_) body_->SetPose(transform().position(), transform().rotation());
  });
}

void TrafficCar::OnDisable() { shift_.Reset(); }

void TrafficCar::HoldUpright(bool on) {
  auto* body = body_.get();
  if (!body || body->isKinematic()) return;
  // Driving: no gravity and no tilt, so it glides at its height and only its cruise moves it. A wreck:
  // gravity, free spin and some drag, so it lands, slides and comes to rest.
  body->useGravity = !on;
  body->SetConstraints(on ? (engine::FreezeRotation | engine::FreezePositionY) : engine::None);
  body->drag = on ? 0 : 0.3f;
  body->angularDrag = on ? 0.05f : 1.5f;
}

void TrafficCar::ReAlignReset() {
  crashed = false;
  crashedFor = 0;
  changingLane = false;
  targetLane = -1;
  pace_ = -1;
  wreckAhead_ = false;
  topSpeed = engine::Random::Range(minimumSpeed, maximumSpeed);
  speed = topSpeed;  // at its cruise at once: a placed car never appears standing in the lane
  if (auto* body = body_.get(); body && !body->isKinematic()) {
    HoldUpright(true);
    // Along the heading it was placed with (the pool sets it), level on the road.
    engine::Vec3 heading = transform().forward();
    heading.y = 0;
    body->SetAngularVelocity({});
    body->SetVelocity(heading.Normalized() * (speed * kKmh));
  }
}

float TrafficCar::PaceAhead() {
  // A car never drives through what is ahead in its lane: it follows another traffic car at its pace,
  // and slows behind anything else that moves (the player's car, even stopped or turned round) or a wreck,
  // passing it in the next lane when one fits.
  if (!triggerBox) return -1;
  engine::Vec3 heading = transform().forward();
  heading.y = 0;
  heading = heading.Normalized();
  const engine::Bounds box = triggerBox->bounds();
  const float halfLength = std::fabs(heading.z) * box.extents().z + std::fabs(heading.x) * box.extents().x;
  // From inside its own box (its own body is skipped), so something already touching its front is seen too;
  // far enough to stop from its speed with the follow distance to spare.
  const float v = speed * kKmh;
  const float reach = halfLength + followDistance + v * v / (4 * std::max(acceleration, 0.1f));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), box.center, heading, hit, reach, engine::Physics::kAllLayers, false, body_.get()))
    return -1;
  hit.distance -= halfLength;
  if (hit.distance > followDistance && hit.gameObject && hit.gameObject->GetComponentInParent<TrafficCar>()) return -1;
  const bool close = hit.distance < followDistance * 0.5f;
  if (auto* other = hit.gameObject ? hit.gameObject->GetComponentInParent<TrafficCar>() : nullptr) {
    if (other == this) return -1;
    wreckAhead_ = other->crashed;
    if (wreckAhead_) return 0;
    // Closer than half the distance: drop back a little below its pace.
    return close ? std::max(0.f, other->speed - 10) : other->speed;
  }
  auto* body = hit.gameObject ? hit.gameObject->GetComponentInParent<engine::Rigidbody>() : nullptr;
  if (!body || body->isKinematic()) return -1;  // the road and its fittings
  wreckAhead_ = true;
  const float kmh = std::max(0.f, engine::Dot(body->velocity(), heading)) * 3.6f;
  return close ? std::max(0.f, kmh - 10) : kmh;
}

bool TrafficCar::ChangeLane() {
  const int n = static_cast<int>(lanes.size());
  if (crashed || changingLane || currentLane < 0 || currentLane >= n) return false;
  const float x = lanes[static_cast<size_t>(currentLane)];
  // The nearest lane on each side by x, whatever order the pool lists them in.
  int left = -1, right = -1;
  for (int i = 0; i < n; ++i) {
    const float xi = lanes[static_cast<size_t>(i)];
    if (xi < x && (left < 0 || xi > lanes[static_cast<size_t>(left)])) left = i;
    if (xi > x && (right < 0 || xi < lanes[static_cast<size_t>(right)])) right = i;
  }
  if (keepToSide) {
    auto sameSide = [&](int i) { return i >= 0 && (lanes[static_cast<size_t>(i)] > 0) == (x > 0); };
    if (!sameSide(left)) left = -1;
    if (!sameSide(right)) right = -1;
  }
  if (left < 0 && right < 0) return false;
  if (left >= 0 && right >= 0) targetLane = engine::Random::Range(0, 2) == 0 ? left : right;
  else targetLane = left >= 0 ? left : right;
  changingLane = true;
  return true;
}

void TrafficCar::FixedUpdate() {
  const float dt = time().deltaTime;
  if (crashed) {
    crashedFor += dt;
    return;
  }
  // Turns by place among the pool's cars, so a scene plays the same on every load of it.
  if (step_ < 0) step_ = transform().GetSiblingIndex() % kLookEvery;
  if (++step_ >= kLookEvery) {
    step_ = 0;
    wreckAhead_ = false;
    pace_ = PaceAhead();
    if (wreckAhead_ && !changingLane) ChangeLane();
  }
  const float target = pace_ >= 0 ? std::min(topSpeed, pace_) : topSpeed;
  // Braking behind a slower car is twice as quick as pulling away.
  speed = MoveTowards(speed, target, acceleration * (target < speed ? 2 : 1) / kKmh * dt);
  if (auto* body = body_.get(); body && !body->isKinematic()) {
    Drive(*body, dt);
    return;
  }
  engine::Vec3 heading = transform().forward();
  heading.y = 0;
  engine::Vec3 p = transform().position() + heading.Normalized() * (speed * kKmh * dt);
  const int n = static_cast<int>(lanes.size());
  if (changingLane && targetLane >= 0 && targetLane < n) {
    const float tx = lanes[static_cast<size_t>(targetLane)];
    p.x = MoveTowards(p.x, tx, laneChangeSpeed * dt);
    if (p.x == tx) {
      currentLane = targetLane;
      changingLane = false;
      targetLane = -1;
    }
  } else {
    changingLane = false;
    if (currentLane >= 0 && currentLane < n) p.x = lanes[static_cast<size_t>(currentLane)];
  }
  if (body_) body_->MovePosition(p);
  else transform().SetPosition(p);
}

void TrafficCar::Drive(engine::Rigidbody& body, float dt) {
  // The cruise as a velocity: along the heading at `speed`, sideways towards the lane being held or
  // changed to. A light bump is shrugged off by the next step; the hit's push is not undone at once.
  engine::Vec3 heading = transform().forward();
  heading.y = 0;
  heading = heading.Normalized();
  engine::Vec3 v = heading * (speed * kKmh);
  const int n = static_cast<int>(lanes.size());
  const float x = transform().position().x;
  const bool changing = changingLane && targetLane >= 0 && targetLane < n;
  if (!changing) changingLane = false;
  const int lane = changing ? targetLane : currentLane;
  if (lane >= 0 && lane < n) {
    const float gap = lanes[static_cast<size_t>(lane)] - x;
    const float step = laneChangeSpeed * dt;
    v.x = std::clamp(gap, -step, step) / dt;
    if (changing && std::fabs(gap) <= step) {
      currentLane = targetLane;
      changingLane = false;
      targetLane = -1;
    }
  }
  body.SetVelocity(v);
}

void TrafficCar::OnCollisionEnter(const engine::Collision& c) {
  if (crashed || c.impulse.Magnitude() < crashImpulse) return;
  crashed = true;
  crashedFor = 0;
  changingLane = false;
  targetLane = -1;
  speed = 0;
  auto* body = body_.get();
  if (!body || body->isKinematic()) return;
  HoldUpright(false);
  // The step that brought the hit held the car upright; the turn the hit gives about its centre comes now.
  if (!c.contacts.empty()) {
    const engine::Vec3 arm = c.contacts.front().point - body->worldCenterOfMass();
    engine::Vec3 j = c.impulse;
    j.y = 0;
    body->AddTorque(engine::Cross(arm, j), engine::ForceMode::Impulse);
  }
}

}  // namespace tmpl
