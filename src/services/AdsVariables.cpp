#include "services/AdsVariables.h"

#include "career/LevelManager_City.h"
#include "driving/PauseMenu_UI.h"
#include "platform/engine/world.h"
#include "services/AdsHub.h"

namespace game {

void AdsVariables::Start() {
  // With no hub yet (a first launch before the consent answer) the hub takes the features when it wakes.
  if (AdsHub* hub = AdsHub::Instance()) Connect(*hub);
}

void AdsVariables::Connect(AdsHub& hub) {
  const int scene = world().activeScene().buildIndex;
  if (connected_ || (scene != 0 && scene != 1) || !isActiveAndEnabled()) return;
  connected_ = true;
  adsManager = &hub;
  if (scene == 0) {
    hub.freeRewards = freeRewards;
    hub.wiperSystem = wiperSystem;
    hub.chestSystem = chestSystem;
  } else {
    hub.pauseMenu = pauseMenu;
    hub.levelManager = levelManager;
    hub.dragMode = dragMode;
  }
  StartCoroutine(PreloadLater());
}

engine::Routine AdsVariables::PreloadLater() {
  co_await engine::WaitSeconds(kPreloadDelay);
  if (AdsHub* hub = adsManager.get()) {
    hub->LoadInterstitialAdV2();
    hub->LoadRewardAdV2();
  }
}

}  // namespace game
