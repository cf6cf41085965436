#pragma once
// An element that, once switched on, pulses for ever between its own scale and 1.2 (the current chapter's
// button, the race clock in its last seconds). The pulse is the widgets' back-and-forth scale tween.
#include "platform/engine/component.h"

namespace game {

class ScaleButton : public engine::Component {
 public:
  float legSeconds = 1;  // = 1 s of game time from one end of the pulse to the other

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulse();
  bool started_ = false;
};

}  // namespace game
