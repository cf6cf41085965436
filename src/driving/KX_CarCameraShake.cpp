/*
 * Moves this object each frame toward a random point around its rest position. The reach of that
 * point is a speed part plus a hit part, and hits come in through an event listened to only while
 * enabled.
 */
#include "driving/KX_CarCameraShake.h"

#include <algorithm>
#include <cmath>

#include "driving/KX_PlayerHandler.h"

#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

void KX_CarCameraShake::Awake() {
  carCamera_ = GetComponentInParent<tmpl::CarCamera>();
  initialPosition_ = transform().localPosition();
}

void KX_CarCameraShake::OnEnable() {
  hit_ = engine::Subscription<KX_PlayerHandler*, float>(KX_PlayerHandler::OnTrafficHit, [this](KX_PlayerHandler* p, float impulse) {
    tmpl::CarCamera* cam = carCamera_.get();
    // The event carries hits of any car, so only the followed one may shake this camera.
    if (cam && p && cam->playerCar && &cam->playerCar->gameObject() == &p->gameObject()) Jolt(impulse);
  });
}

void KX_CarCameraShake::OnDisable() { hit_.Reset(); }

void KX_CarCameraShake::Jolt(float impulse) {
  // Hits in a row add up to the cap: an impulse of 20 gives 0.4, a second at once stops at 0.45.
  jolt_ = std::min(maxHitShake, jolt_ + std::max(0.f, impulse) * hitShakePerImpulse);
}

void KX_CarCameraShake::Update() {
  tmpl::CarCamera* cam = carCamera_.get();
  vehicle::VDX_CarController* car = cam ? cam->playerCar.get() : nullptr;
  if (!car || cam->cameraMode == tmpl::CarCamera::FirstPerson) {
    amount_ = 0;
    transform().SetLocalPosition(initialPosition_);
    return;
  }
  if (rigidOf_.get() != car || !carRigid_) {
    carRigid_ = car->GetComponent<engine::Rigidbody>();
    rigidOf_ = car;
  }
  engine::Rigidbody* rb = carRigid_.get();
  if (!rb) return;
  // With the default fields 50 m/s gives t = 0.5. A threshold of 0 or less means full jitter and
  // avoids the division.
  const float t = speedThreshold > 0 ? std::clamp(rb->velocity().Magnitude() / speedThreshold, 0.f, 1.f) : 1.f;
  amount_ = minShakeAmount + (maxShakeAmount - minShakeAmount) * t + jolt_;
  jolt_ *= std::exp(-time().deltaTime * 8.f);
  if (jolt_ < 1e-3f) jolt_ = 0;
  const engine::Float3 p = engine::Random::InsideUnitSphere();
  const engine::Vec3 goal = initialPosition_ + engine::Vec3{p.x, p.y, p.z} * amount_;
  const engine::Vec3 current = transform().localPosition();
  // The clamp keeps a long frame from overshooting the goal.
  transform().SetLocalPosition(current + (goal - current) * std::clamp(time().deltaTime * 10.f, 0.f, 1.f));
}

}  // namespace game
