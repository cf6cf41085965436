/*
 * Loads and shows ads straight from button calls, with no placement and no automatic retry. The
 * rewarded path subscribes to the SDK's shared events on first use and relies on a flag to
 * recognise its own ad.
 */
#include "services/AdsManager.h"

#include "economy/KX_API.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "services/AdRetry.h"

namespace game {

using ads::Sdk;

void AdsManager::Start() {
  init_ = {Sdk::onInitialized, [](const ads::InitInfo& info) {
             if (info.success) engine::Log::Info("ad service initialised");
             else engine::Log::Warning("ad service initialisation failed: {}", info.error);
           }};
  Sdk::Initialize();
}

void AdsManager::ShowDebugger() { Sdk::ShowDebugger(); }

void AdsManager::loadAd() { Sdk::Interstitial().Load(); }

void AdsManager::showInterstitial() {
  // The load is requested first, and the ad is shown only if one is ready at that moment;
  // otherwise this press just starts the load.
  loadAd();
  if (!Sdk::Interstitial().IsLoaded()) return;
  Sdk::Interstitial().Show();
  engine::Log::Info("INTERSLTİAL ISLOADED TRUE");
}

void AdsManager::showRewarded() {
  // A rewarded ad is what this button shows, so that is what it loads.
  Sdk::Rewarded().Load();
  // Subscribes once, on the first press, so repeated presses do not multiply the payment.
  if (!earned_.Active()) {
    earned_ = {Sdk::Rewarded().onEarned, [this] {
                 // The event belongs to the SDK's shared rewarded ad, so one shown by other code
                 // must not pay here.
                 if (showing_) KX_API::AddCurrency(kSimpleAdReward);
               }};
    closed_ = {Sdk::Rewarded().onClosed, [this] { showing_ = false; }};
    openFailed_ = {Sdk::Rewarded().onOpenFailed, [this](const std::string&) { showing_ = false; }};
  }
  if (!Sdk::Rewarded().IsLoaded()) return;
  showing_ = true;
  Sdk::Rewarded().Show();
}

}  // namespace game
