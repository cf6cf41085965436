#pragma once
// JSON readers for the engine's value types: a colour {"r","g","b","a"} and a vector {"x","y","z"}.
#include "platform/engine/color.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/math.h"

namespace engine {

inline void ReadJson(JsonReader& r, const nlohmann::json& j, Color& c) {
  r.Field(j, "r", c.r, 0, 16);
  r.Field(j, "g", c.g, 0, 16);
  r.Field(j, "b", c.b, 0, 16);
  r.Field(j, "a", c.a, 0, 1);
}

inline void ReadJson(JsonReader& r, const nlohmann::json& j, Vec3& v) {
  r.Field(j, "x", v.x, -1e6, 1e6);
  r.Field(j, "y", v.y, -1e6, 1e6);
  r.Field(j, "z", v.z, -1e6, 1e6);
}

}  // namespace engine
