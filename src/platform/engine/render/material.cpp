/*
 * Seeds the main colour and looks properties up by exact name.
 */
#include "platform/engine/render/material.h"

namespace engine {

// From the start HasColor("_Color") is true and colors() holds one entry.
Material::Material(std::string n) : name(std::move(n)) { colors_["_Color"] = Color::White; }

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace engine
