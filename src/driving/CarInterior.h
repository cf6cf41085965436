#pragma once
// Swaps a car between its exterior and interior models to match the chase camera: the interior and no
// body in first person, the exterior otherwise.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

class CarInterior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> carExterior;  // exterior model, hidden in first person
  engine::Ref<engine::GameObject> carInterior;  // interior model, shown in first person
  engine::Ref<engine::GameObject> body;         // body mesh; its renderer is off in first person
  engine::Ref<engine::GameObject> cam;          // the chase camera's object "VDXCamera", found at the car's first frame

  // Matches the models to the chase camera's mode.
  void InteriorCam();

 protected:
  // The camera is looked for at the first frame, not at creation: a showroom of inactive cars never searches.
  void Start() override;
};

}  // namespace game
