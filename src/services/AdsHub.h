#pragma once
// The one way the game reaches the ad service. It lives on the menu's object tagged "AdsManager", makes
// itself the single hub that survives every later scene load, starts the service, keeps one ad of each
// kind loaded, shows ads under placement names, runs the gameplay interstitial every 300 s of game time
// (menu, free drive, online race) and, when a rewarded ad is watched to the end, pays the feature that
// owns the placement. Scene code reaches it by the tag, through the named messages "ShowInterstitialAdsV2"
// and "ShowRewardedAdsV2" (string placement), or through AdsVariables.adsManager.
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace game {

class PauseMenu_UI;
class LevelManager_City;

class AdsHub : public engine::Component {
 public:
  // Reward targets, handed over by each scene's AdsVariables. The menu's features are reached by the
  // named message of their reward operation on the referenced component's object:
  // freeRewards' children "WatchAdButton", wiperSystem "ShowAd", chestSystem "WoodChestAd", dragMode "ShowAd".
  engine::Ref<engine::GameObject> freeRewards;   // parent of the daily ad buttons
  engine::Ref<engine::Component> wiperSystem;    // the wiper spin
  engine::Ref<engine::Component> chestSystem;    // the chests
  engine::Ref<PauseMenu_UI> pauseMenu;           // the race's pause menu with the level skip
  engine::Ref<LevelManager_City> levelManager;   // the city's mission controller
  engine::Ref<engine::Component> dragMode;       // the drag finish

  float timeLeft = 0;           // = 0; seconds to the next gameplay interstitial; 0 starts at 300
  bool isFinished = false;      // the countdown reached 0 and its interstitial is being asked for
  bool startCountdown = true;   // = true; the countdown runs
  std::string interstitialAdPlacement;  // = ""; placement of the no-argument interstitial request
  std::string rewardAdPlacement;        // = ""; placement of the rewarded ad asked for last; decides who is paid

  static constexpr float kInterval = 300;       // s of game time between gameplay interstitials
  static constexpr double kFirstLoadDelay = 3;  // s of game time from the set-up to the first loads

  // The surviving hub, or null before the first one became active.
  static AdsHub* Instance();

  // Shows the interstitial under `placement` (none when empty), loaded or not.
  void ShowInterstitialAdsV2(const std::string& placement);
  // Loads an interstitial unless one is loaded.
  void LoadInterstitialAdV2();
  // Remembers the placement, then shows the rewarded ad under it; the reward is paid on the earned event.
  void ShowRewardedAdsV2(const std::string& placement);
  // Loads a rewarded ad unless one is loaded.
  void LoadRewardAdV2();
  // No-argument forms for buttons: the placements set in the fields.
  void ShowInterstitialAds() { ShowInterstitialAdsV2(interstitialAdPlacement); }
  void ShowRewardedAds() { ShowRewardedAdsV2(rewardAdPlacement); }
  // Restarts the gameplay countdown at 300 s.
  void StartCountdown();

  // The reward dispatch of an earned rewarded ad, by rewardAdPlacement.
  void OnRewardAdEarnedEvent();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RegisterLogHandlers();
  void OnInitializedWithConfiguration(const ads::InitInfo& info);
  void RegisterInterstitialHandlers();
  void RegisterRewardedHandlers();
  engine::Routine LoadLater();
  bool CountsHere() const;
  void PayFreeReward();
  void PayByMessage(const engine::Ref<engine::Component>& target, const char* message, const std::string& placement);

  bool duplicate_ = false;
  bool handlersRegistered_ = false;
  std::vector<engine::Subscription<>> plain_;
  std::vector<engine::Subscription<const std::string&>> withText_;
  std::vector<engine::Subscription<const ads::InitInfo&>> withInit_;
  std::vector<engine::Subscription<const ads::AdValueOpt&>> withValue_;
};

}  // namespace game
