#pragma once
// A self-contained ad keeper: the single loader that survives scene loads starts the ad service, keeps
// one ad of each kind loaded, loading again after a failure with a growing delay, shows ads on request
// and pays 50 cash for a rewarded ad it showed itself. It reacts only to loads and shows it asked for.
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace game {

class InterstitialAdLoader : public engine::Component {
 public:
  int retryAttempt = 0;  // consecutive failed loads of either kind; 0 after any successful load

  // The surviving loader, or null.
  static InterstitialAdLoader* Instance();

  void LoadInterstitialAd();
  void LoadRewardAd();
  // Shows a loaded ad under `placementId` (none when empty); with none loaded only warns.
  void ShowInterstitialAd(const std::string& placementId);
  void ShowRewardedAd(const std::string& placementId);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Register(ads::AdKind kind);
  void Loaded(ads::AdKind kind);
  void LoadFailed(ads::AdKind kind, const std::string& error);
  static int Slot(ads::AdKind k) { return k == ads::AdKind::Interstitial ? 0 : 1; }

  bool duplicate_ = false;
  bool loadAsked_[2] = {false, false};  // a load this loader asked for is running
  bool showing_[2] = {false, false};    // an ad this loader showed is open
  std::vector<engine::Subscription<>> plain_;
  std::vector<engine::Subscription<const std::string&>> withText_;
};

}  // namespace game
