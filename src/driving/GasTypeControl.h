#pragma once
// The automatic accelerator: when the player chose it in the settings ("GasType" 1), holds the gas
// pedal down from 1 s after the race starts until the player touches and releases the pedal.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class GasTypeControl : public engine::Component {
 public:
  static constexpr float kDelay = 1;  // = 1 s of game time after the start

  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own is used
  engine::Ref<engine::GameObject> gasButton;            // the object with the gas pedal control
  engine::Ref<vehicle::VDX_CarController> player;       // the car bound after the delay
  bool isAutomatic = false;                             // = false; read by nothing

  // Sets the gas pedal's held flag from the stored accelerator type ("GasType" != 0).
  void Check();

 protected:
  void Start() override;

 private:
  engine::Routine BindLater();
};

}  // namespace game
