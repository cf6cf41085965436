#pragma once
// A traffic car's body colour: at every enable one material of the list is drawn and put on the body
// parts, so a recycled car usually comes back in another colour.
#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class Material;
}

namespace game {

class TrafficCar_Color : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> materialList;  // the body colours to draw from
  std::vector<engine::Ref<engine::GameObject>> bodyMesh;        // body parts; the first four take the colour

 protected:
  void OnEnable() override;

 private:
  bool warned_ = false;
};

}  // namespace game
