#pragma once
// The headlight button: switches the player car's front and rear lamps with the button's on/off state
// (the PressingButton on the same object) and keeps the car's low-beam flag in step with them.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class Headlights : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own is used
  engine::Ref<engine::GameObject> car;                  // the car object bound at the last click
  engine::Ref<engine::GameObject> front_light, rear_light;  // that car's lamp objects

  // Applies the button's state to the active player car; a car without both lamp objects is left alone.
  void OnClickedButton();
};

}  // namespace game
