/*
 * Draws one material per enable and gives that same one to the body parts, so the painted parts
 * match each other.
 */
#include "driving/TrafficCar_Color.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/render/renderer.h"

namespace game {

void TrafficCar_Color::OnEnable() {
  if (materialList.empty()) {
    if (!warned_) engine::Log::Warning("traffic car '{}': no body colours to draw from", name());
    warned_ = true;
    return;
  }
  const auto& paint = materialList[engine::Random::Index(materialList.size())];
  // Stays within a shorter list: 2 parts give 2, 6 give 4 and the last two keep their material.
  const size_t parts = std::min<size_t>(bodyMesh.size(), 4);
  for (size_t i = 0; i < parts; ++i) {
    auto* part = bodyMesh[i].get();
    if (auto* r = part ? part->GetComponent<engine::Renderer>() : nullptr) r->SetSharedMaterial(paint);
  }
}

}  // namespace game
