#pragma once
// Starts the social network's service with the menu and reports the app's activation to it: once per
// menu load, and the initialisation only the first time.
#include "platform/engine/component.h"

namespace game {

class SocialSDKManager : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace game
