#pragma once
// A drawn primitive with its materials. Shared materials are used as they are until a script asks for
// materials(), which gives this renderer its own copies to change.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"

namespace engine {

// Primitive the window draws for a renderer.
enum class Shape { Box, Cylinder, Sphere, Plane, Capsule, CarBody, Wheel };

// Draws a primitive shape at its object's pose.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // = none; one per sub-mesh
  Shape shape = Shape::Box;                                // = Box
  Vec3 size{1, 1, 1};                                      // = (1, 1, 1) metres, before the transform's scale
  bool castShadows = true;                                 // = true
  bool receiveShadows = true;                              // = true

  // This renderer's own materials: each shared one is replaced by a copy the first time (and again
  // after a new shared material is assigned to that slot); later calls return the same copies.
  const std::vector<std::shared_ptr<Material>>& materials();
  // The first of materials(), or null with none.
  std::shared_ptr<Material> material();
  // The first shared material (the copy once instanced), or null with none.
  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  // Puts m in the first slot.
  void SetSharedMaterial(std::shared_ptr<Material> m);

 private:
  std::vector<std::shared_ptr<Material>> instances_;  // copies made by materials(), per slot
};

}  // namespace engine
