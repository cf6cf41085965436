#pragma once
// A drawn primitive with its materials. Shared materials are used as they are until a script asks for
// materials(), which gives this renderer its own copies to change.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"

namespace engine {

// Primitive the window draws for a renderer; a car's body and its glass cabin take a BodyStyle.
enum class Shape { Box, Cylinder, Sphere, Plane, Capsule, CarBody, Wheel, CarCabin };

// Silhouettes of car bodies and cabins, as car data files name them ("hatch", "sedan", ...).
enum class BodyStyle { Wedge, Hatch, Sedan, Coupe, Fastback, Rally, Muscle, Super, Hyper, Suv, Van, Count };
// The style of a name from a data file; false for a name not known.
bool BodyStyleFromName(const std::string& name, BodyStyle& out);

// Draws a primitive shape at its object's pose.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // = none; one per sub-mesh
  Shape shape = Shape::Box;                                // = Box
  Vec3 size{1, 1, 1};                                      // = (1, 1, 1) metres, before the transform's scale
  bool castShadows = true;                                 // = true
  bool receiveShadows = true;                              // = true
  BodyStyle bodyStyle = BodyStyle::Wedge;                  // = Wedge; the silhouette of a CarBody or CarCabin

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
