/*
 * Enabled cameras list themselves in their world, and Main picks one by tag and creation serial.
 */
#include "platform/engine/render/camera.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace engine {

void Camera::OnEnable() {
  auto& cams = world().cameras();
  if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::OnDisable() { std::erase(world().cameras(), this); }

Camera* Camera::Main(World& w) {
  Camera *tagged = nullptr, *first = nullptr;
  for (Camera* c : w.cameras()) {
    const GameObject& o = c->gameObject();
    if (o.destroyPending()) continue;
    // Serials decide, not list position: a camera switched off and on again moves to the end of
    // the list.
    if (!first || o.serial() < first->gameObject().serial()) first = c;
    if (o.CompareTag("MainCamera") && (!tagged || o.serial() < tagged->gameObject().serial())) tagged = c;
  }
  return tagged ? tagged : first;
}

}  // namespace engine
