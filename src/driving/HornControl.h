#pragma once
// The horn: while the "Horn" input (H, pad B) or the HUD's horn button is held, the active player car's
// high-beam flag is on. The car's run counters sound the horn from that flag and ask the traffic car
// ahead to change lanes.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
class VDX_UIController;
}  // namespace vehicle

namespace game {

class HornControl : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own is used
  engine::Ref<vehicle::VDX_UIController> hornButton;    // = none; the HUD's horn button, held like a pedal

  // True while either the input or the button is held.
  bool Held() const;

 protected:
  void Update() override;

 private:
  // The flag is written when the held state or the car changes, so nothing else's setting is fought.
  engine::Ref<vehicle::VDX_CarController> car_;
  bool written_ = false;
};

}  // namespace game
