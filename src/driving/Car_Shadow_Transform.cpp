/*
 * Start arms a single delayed call, and Place then sets the shadow's local height once from the
 * front-left wheel. Nothing repeats it, so later suspension travel does not move the shadow within
 * the car.
 */
#include "driving/Car_Shadow_Transform.h"

#include "driving/local_player_car.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace game {

void Car_Shadow_Transform::Start() {
  if (!transform().parent()) return;  // not on a car: never moves
  Invoke(kSettleDelay, [this] { Place(); });
}

void Car_Shadow_Transform::Place() {
  engine::Transform* root = transform().parent();
  auto* car = root ? root->gameObject().GetComponent<vehicle::VDX_CarController>() : nullptr;
  // Traffic and the other player's copy keep their shadows where the model put them.
  if (!IsLocalPlayerCar(car)) return;
  player = car;
  auto* wheel = car->FrontLeftWheelCollider;
  engine::Transform* f = wheel ? &wheel->transform() : nullptr;
  if (!f || !f->parent() || f->childCount() == 0) {
    engine::Log::Warning("car '{}': front-left wheel without parent or child; the shadow keeps its height", root->gameObject().name);
    return;
  }
  // Adding local heights gives the height in the root's space as long as the wheel's parent sits
  // directly under the root and no link is rotated or scaled: 0.1 + 0.25 - 0.05 puts the shadow at
  // 0.3.
  const float h = f->parent()->localPosition().y + f->localPosition().y + f->GetChild(0)->localPosition().y;
  originalPosPlayerY = h;
  const engine::Vec3 at = transform().localPosition();
  transform().SetLocalPosition({at.x, h, at.z});
  placed_ = true;
}

}  // namespace game
