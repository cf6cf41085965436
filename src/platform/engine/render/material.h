#pragma once
// Surface look shared by renderers: named colour and float properties and shader keywords.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/color.h"

namespace engine {

// Property bag a renderer draws with; shared by shared_ptr.
class Material {
 public:
  explicit Material(std::string name = "Material");

  std::string name;  // = "Material"

  // The main colour, property "_Color" (= white).
  Color color() const { return GetColor("_Color", Color::White); }
  void SetColor(Color c) { SetColor("_Color", c); }
  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  // A colour property, or `fallback` when it was never set.
  Color GetColor(const std::string& property, Color fallback = Color::Black) const;
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }

  void SetFloat(const std::string& property, float v) { floats_[property] = v; }
  // A float property ("_Metallic", "_Glossiness", ...), or `fallback` when it was never set.
  float GetFloat(const std::string& property, float fallback = 0) const;
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }

  // Shader switches such as "_EMISSION".
  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

  // Everything set, for the window to draw from.
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // An independent copy (same name and properties).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::set<std::string> keywords_;
};

}  // namespace engine
