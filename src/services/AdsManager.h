#pragma once
// A simple ad component for button bindings: starts the ad service, shows an interstitial or a rewarded
// ad when one is loaded, pays 50 cash for a rewarded ad it showed itself, and opens the service's
// debugging panel. It knows no placements; a scene with the ad hub does not hold it.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace ads {
struct InitInfo;
}

namespace game {

class AdsManager : public engine::Component {
 public:
  // Opens the ad service's debugging panel.
  void ShowDebugger();
  // Asks for an interstitial.
  void loadAd();
  // Asks for an interstitial and shows one when it is loaded.
  void showInterstitial();
  // Asks for a rewarded ad and shows one when it is loaded; 50 cash when it is watched to the end.
  void showRewarded();

 protected:
  void Start() override;

 private:
  engine::Subscription<const ads::InitInfo&> init_;
  engine::Subscription<> earned_, closed_;
  engine::Subscription<const std::string&> openFailed_;
  bool showing_ = false;  // a rewarded ad shown by this component is open
};

}  // namespace game
