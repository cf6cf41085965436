#pragma once
// An on/off car button of the race HUD (indicators, hazard lights, rear lights, headlights): each press
// toggles its state and binds the player's car; its other handler forwards the state to the car's lamps.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class PressingButton : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> vdxSceneManager;  // = none: the scene's own is used
  bool pressed = false;                                     // = false; the button's on/off state
  engine::Ref<engine::GameObject> car;                      // the car bound at the last press

  // Binds the active player car and toggles `pressed`.
  void PressedButton();
  // Store the switch state ("LeftIndicatorPressed" … 1 on, 0 off) and hand it to the car's lamps.
  void LeftIndicator();
  void RightIndicator();
  void HazardLights();
  // The car's rear-light rule, run now.
  void RearLights();

 protected:
  void Start() override;
};

}  // namespace game
