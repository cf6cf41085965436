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
int g_nextStep = 0;

float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

void TrafficCar::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  if (!triggerBox) {
    for (auto* box : gameObject().GetComponentsInChildren<engine::BoxCollider>(true))
      if (box->isTrigger) {
        triggerBox = box;
        break;
      }
  }
  step_ = g_nextStep++ % kLookEvery;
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

void TrafficCar::ReAlignReset() {
  crashed = false;
  changingLane = false;
  targetLane = -1;
  speed = 0;
  pace_ = -1;
  topSpeed = engine::Random::Range(minimumSpeed, maximumSpeed);
}

float TrafficCar::PaceAhead() {
  // Traffic on traffic never collides (both kinematic), so a faster car would drive through a slower one:
  // it follows instead, at the pace of the car ahead.
  if (!triggerBox) return -1;
  engine::Vec3 heading = transform().forward();
  heading.y = 0;
  heading = heading.Normalized();
  const engine::Bounds box = triggerBox->bounds();
  const float halfLength = std::fabs(heading.z) * box.extents().z + std::fabs(heading.x) * box.extents().x;
  const engine::Vec3 from = box.center + heading * (halfLength + 0.2f);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), from, heading, hit, followDistance, 1 << gameObject().layer, false, body_.get()))
    return -1;
  auto* other = hit.gameObject ? hit.gameObject->GetComponentInParent<TrafficCar>() : nullptr;
  if (!other || other == this) return -1;
  // Closer than half the distance: drop back a little below its pace.
  return hit.distance < followDistance * 0.5f ? std::max(0.f, other->speed - 10) : other->speed;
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
  if (crashed) return;
  const float dt = time().deltaTime;
  if (++step_ >= kLookEvery) {
    step_ = 0;
    pace_ = PaceAhead();
  }
  const float target = pace_ >= 0 ? std::min(topSpeed, pace_) : topSpeed;
  // Braking behind a slower car is twice as quick as pulling away.
  speed = MoveTowards(speed, target, acceleration * (target < speed ? 2 : 1) / kKmh * dt);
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

void TrafficCar::OnCollisionEnter(const engine::Collision& c) {
  if (crashed || c.impulse.Magnitude() < crashImpulse) return;
  crashed = true;
  changingLane = false;
  targetLane = -1;
  speed = 0;
}

}  // namespace tmpl
