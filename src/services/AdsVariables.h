#pragma once
// The per-scene side of the ad hub: in the menu (scene 0) and the city (scene 1) it hands the scene's
// reward features to the surviving hub, shows the hub to the scene as `adsManager`, and pre-loads one ad
// of each kind 1 s after the scene starts. In any other scene it does nothing.
#include "platform/engine/component.h"

namespace game {

class AdsHub;
class PauseMenu_UI;
class LevelManager_City;

class AdsVariables : public engine::Component {
 public:
  engine::Ref<AdsHub> adsManager;               // the hub, filled at set-up (none when there is no hub yet)
  // Menu features (see AdsHub for how each is paid).
  engine::Ref<engine::GameObject> freeRewards;
  engine::Ref<engine::Component> wiperSystem;
  engine::Ref<engine::Component> chestSystem;
  // City features.
  engine::Ref<PauseMenu_UI> pauseMenu;
  engine::Ref<LevelManager_City> levelManager;
  engine::Ref<engine::Component> dragMode;

  static constexpr double kPreloadDelay = 1;  // s of game time after the set-up

  // Hands this scene's features to `hub` and starts the pre-load; once per scene, and only in scenes 0 and 1.
  void Connect(AdsHub& hub);
  bool connected() const { return connected_; }

 protected:
  void Start() override;

 private:
  engine::Routine PreloadLater();
  bool connected_ = false;
};

}  // namespace game
