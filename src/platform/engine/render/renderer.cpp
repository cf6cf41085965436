/*
 * Turns style names into enum values and swaps shared materials for per-renderer copies on demand.
 */
#include "platform/engine/render/renderer.h"

#include <iterator>

namespace engine {

bool BodyStyleFromName(const std::string& name, BodyStyle& out) {
  // The index becomes the enum value ("sedan" at 2 is BodyStyle::Sedan), so keep both in the same
  // order; the assert below compares only the counts.
  static const char* const names[] = {"wedge", "hatch", "sedan", "coupe", "fastback", "rally",
                                      "muscle", "super", "hyper", "suv", "van"};
  static_assert(std::size(names) == static_cast<std::size_t>(BodyStyle::Count));
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (name == names[i]) {
      out = static_cast<BodyStyle>(i);
      return true;
    }
  return false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  instances_.resize(sharedMaterials.size());
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    auto& slot = sharedMaterials[i];
    // A slot equal to its recorded copy is already instanced; any other non-null material was
    // assigned since and gets cloned.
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
