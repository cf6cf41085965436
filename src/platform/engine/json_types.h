#pragma once
// JSON readers for the engine's value types: a colour {"r","g","b","a"} and a vector {"x","y","z"}.
#include "platform/engine/color.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/math.h"

namespace engine {

inline void ReadJson(JsonReader& r, const nlohmann::json& j, Color& c) {
  r.Field(j, "r", c.r);
  r.Field(j, "g", c.g);
  r.Field(j, "b", c.b);
  r.Field(j, "a", c.a);
}

inline void ReadJson(JsonReader& r, const nlohmann::json& j, Vec3& v) {
  r.Field(j, "x", v.x);
  r.Field(j, "y", v.y);
  r.Field(j, "z", v.z);
}

}  // namespace engine
