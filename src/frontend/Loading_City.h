#pragma once
// Keeps a loading screen on display for as long as this component is enabled.
#include "platform/engine/component.h"

namespace game {

class Loading_City : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingScreen;

 protected:
  void Update() override { engine::Show(loadingScreen, true); }
};

}  // namespace game
