#include "platform/engine/render/renderer.h"

namespace engine {

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  instances_.resize(sharedMaterials.size());
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    auto& slot = sharedMaterials[i];
    if (!slot || slot == instances_[i]) continue;
    instances_[i] = slot->Clone();
    slot = instances_[i];
  }
  return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
  const auto& m = materials();
  return m.empty() ? nullptr : m[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

}  // namespace engine
