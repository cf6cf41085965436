/*
 * Turns the object each frame by speed times frame time; multiplying on the right applies it
 * locally.
 */
#include "frontend/rotateWheel.h"

#include "platform/engine/world.h"

namespace game {

void rotateWheel::Update() {
  const float degrees = static_cast<float>(speed) * world().time().deltaTime;
  if (degrees == 0) return;
  auto& t = transform();
  t.SetRotation(t.rotation() * engine::Quat::AngleAxis(degrees, engine::Vec3::Forward()));
}

}  // namespace game
