#pragma once
// Starts the analytics service with the menu, then switches on the scene's analytics object.
#include "platform/engine/component.h"

namespace game {

class AnalyticsStarter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> analyticsObject;  // activated right after the service starts

 protected:
  void Awake() override;
};

}  // namespace game
