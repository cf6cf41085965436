#pragma once
// A load-and-show button for rewarded ads: a load it asked for is shown as soon as it arrives, failed
// loads are retried with a growing delay, and an ad it showed that is watched to the end pays 50 cash.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace game {

class RewardAdLoader : public engine::Component {
 public:
  int retryAttempt = 0;  // consecutive failed loads; 0 after a successful one

  // Asks for a rewarded ad; it is shown as soon as it has loaded.
  void LoadRewardAd();
  // Shows a loaded rewarded ad without a placement; nothing when none is loaded.
  void ShowRewardedAd();

 protected:
  void Start() override;

 private:
  void Show();

  bool loadAsked_ = false;  // a load this component asked for is running
  bool showing_ = false;    // an ad this component showed is open
  std::vector<engine::Subscription<>> plain_;
  std::vector<engine::Subscription<const std::string&>> withText_;
};

}  // namespace game
