#pragma once
// The drag race's nitrous button: a press holds the nitrous pedal for 2 s of game time (a new press
// restarts the 2 s) and tells the drag HUD, which starts the boost and uses up a charge.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace ui {
class PointerHandlers;
}

namespace game {

class InputButton : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 2;  // = 2 s of boost per press
  static constexpr const char* kDragHudMessage = "NoSButton";  // sent to the drag HUD on each press

  engine::Ref<engine::GameObject> dragModeUI;  // = none: the drag HUD's object; without one only the pedal is held
  bool check = false;                          // boost held
  float time = 0;                              // seconds of boost left

  // The pointer-down of this object (also callable from code and tests).
  void OnPointerDown();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ui::PointerHandlers* handlers_ = nullptr;
  engine::EventToken down_ = 0;
};

}  // namespace game
