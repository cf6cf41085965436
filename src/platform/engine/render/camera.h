#pragma once
// A view the window renders; the enabled flag switches it.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

class World;

// Perspective camera at its object's pose.
class Camera : public Component {
 public:
  float fieldOfView = 60;                   // = 60 degrees, vertical
  float nearClipPlane = 0.3f;               // = 0.3 m
  float farClipPlane = 1000;                // = 1000 m
  float depth = 0;                          // = 0; higher draws later (on top)
  Color clearColor{0.19f, 0.3f, 0.47f, 1};  // = (0.19, 0.3, 0.47, 1), behind everything

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera, else null;
  // "first" by object creation. Cameras register with their world while enabled, so no scene is searched.
  static Camera* Main(World& w);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
