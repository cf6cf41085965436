#pragma once
// The camera button's game side: after a camera change the active player car's interior follows the mode.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class CameraButton : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> VDX_SceneManager;  // names the active player car; = the scene's when unset

  // Runs the active player car's CarInterior::InteriorCam().
  void OnClickedButton();
};

}  // namespace game
