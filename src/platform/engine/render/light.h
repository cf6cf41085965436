#pragma once
// A light for the window to shade with; the component's enabled flag switches it.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

// Kind of light: sun-like, bulb-like or cone.
enum class LightType { Directional, Point, Spot };

// Light source at its object's pose.
class Light : public Component {
 public:
  LightType type = LightType::Point;  // = Point
  Color color;                        // = white
  float intensity = 1;                // = 1
  float range = 10;                   // = 10 m, point and spot lights
  float spotAngle = 30;               // = 30 degrees, full cone of a spot light
  bool beam = false;                  // = false; a spot whose cone shows in the air at night (headlamps)
};

}  // namespace engine
