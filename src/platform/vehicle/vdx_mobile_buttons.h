#pragma once
// The on-screen controls of a race HUD: which buttons show for the control type, and the inputs they give.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace vehicle {

class VDX_UIController;
class VDX_UISteeringWheel;

class VDX_MobileButtons : public engine::Component {
 public:
  // The controls, each optional.
  engine::Ref<VDX_UIController> gasButton, brakeButton, leftButton, rightButton, handbrakeButton, NOSButton;
  engine::Ref<VDX_UIController> NOSButtonSteeringWheel;  // the nitrous button of the steering-wheel layout
  engine::Ref<VDX_UISteeringWheel> steeringWheel;
  engine::Ref<engine::GameObject> gearButtons;  // = none; parent of the shift-up and shift-down buttons
  engine::Ref<engine::GameObject> joystick;     // = none; shown and hidden with the other controls only

  // What the controls give now; updated every frame.
  VDX_Inputs inputs;

  // The scene's on-screen controls in `world`, or null.
  static VDX_MobileButtons* Current(engine::World& world);

  // Hides every control (on-screen controls not in use); a career drag race keeps its nitrous button.
  void DisableButtons();
  // Shows the controls of the settings' control type.
  void EnableButtons();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Layout();
  float steer_ = 0;          // eased steering from the left and right buttons
  int shownType_ = -2;       // control type the buttons were last laid out for
  bool shownEnabled_ = false;
};

// Joins the player's input sources: the desktop window's actions (keyboard, controller) and the on-screen
// controls, whichever asks for more.
class VDX_InputManager {
 public:
  static VDX_Inputs GetInputs(engine::World& world);
};

}  // namespace vehicle
