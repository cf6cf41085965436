#include "platform/engine/render/camera.h"

#include "platform/engine/world.h"

namespace engine {

Camera* Camera::Main(World& w) {
  auto cams = w.FindObjectsOfType<Camera>();  // active objects, enabled cameras
  for (auto* c : cams)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams[0];
}

}  // namespace engine
