/*
 * Listens to the ad service's rewarded ad and uses two flags to tell its own loads and shows from
 * those asked for elsewhere. LoadRewardAd opens a cycle that ends in Show() or in a timed retry
 * through LoadRewardAd again.
 */
#include "services/RewardAdLoader.h"

#include "economy/KX_API.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "services/AdRetry.h"

namespace game {

using ads::Sdk;
using engine::Log;

void RewardAdLoader::Start() {
  ads::AdObject& ad = Sdk::Rewarded();
  plain_.emplace_back(ad.onLoaded, [this] {
    if (!loadAsked_) return;
    loadAsked_ = false;
    retryAttempt = 0;
    Show();
    Log::Info("Loaded");
  });
  withText_.emplace_back(ad.onLoadFailed, [this](const std::string&) {
    if (!loadAsked_) return;
    loadAsked_ = false;
    ++retryAttempt;
    // The count is raised first, so the first failure waits AdRetryDelay(1).
    Invoke(AdRetryDelay(retryAttempt), [this] { LoadRewardAd(); });
    Log::Info("LoadFailed");
  });
  plain_.emplace_back(ad.onOpened, [this] {
    if (showing_) Log::Info("Opened");
  });
  withText_.emplace_back(ad.onOpenFailed, [this](const std::string&) {
    if (!showing_) return;
    showing_ = false;
    Log::Info("OpenFailed");
  });
  plain_.emplace_back(ad.onClosed, [this] {
    if (!showing_) return;
    showing_ = false;
    Log::Info("ClosedEvent");
  });
  plain_.emplace_back(ad.onEarned, [this] {
    if (showing_) KX_API::AddCurrency(kSimpleAdReward);
  });
}

void RewardAdLoader::LoadRewardAd() {
  loadAsked_ = true;
  Sdk::Rewarded().Load();
  Log::Info("LoadAd");
}

void RewardAdLoader::ShowRewardedAd() {
  if (Sdk::Rewarded().IsLoaded()) Show();
}

void RewardAdLoader::Show() {
  // Set before the call, so an event raised during Show() itself already counts as this
  // component's.
  showing_ = true;
  Sdk::Rewarded().Show();
}

}  // namespace game
