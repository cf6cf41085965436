/*
 * Drives the ad SDK through its events: Start subscribes and initialises, a successful
 * initialisation adds the handlers for the two ad kinds, and those handlers reload ads, restart
 * the countdown and dispatch rewards. Update counts game time down in the permitted modes and
 * requests an interstitial at zero. A rewarded request stores its placement first, and the later
 * earned event reads that stored name to choose which feature is paid. Since the hub outlives
 * scenes, the reward targets are references that each scene's AdsVariables fills in, and a missing
 * one leads to a warning instead of a payment.
 */
#include "services/AdsHub.h"

#include <string_view>
#include <variant>

#include "career/LevelManager_City.h"
#include "driving/PauseMenu_UI.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "services/AdsVariables.h"
#include "services/PrivacyFlags.h"

namespace game {

using ads::Sdk;

namespace {

engine::Ref<AdsHub> g_instance;

void Say(std::string_view text) { engine::Log::Info("{}{}", Sdk::kLogTag, text); }
void Warn(std::string_view text) { engine::Log::Warning("{}{}", Sdk::kLogTag, text); }

// An argument that holds no string becomes an empty placement. A rewarded ad requested that way
// can still be shown, but its earned event pays nothing.
std::string TextArg(const engine::MessageArg& a) {
  return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
}

}  // namespace

AdsHub* AdsHub::Instance() { return g_instance.get(); }

// The first hub to wake claims the instance, outlives scene loads and binds the two named
// messages. A later one leaves before any of these steps, so it never answers a message.
void AdsHub::Awake() {
  if (AdsHub* other = Instance(); other && other != this) {
    // The menu was loaded again: the surviving hub keeps its state and its service registration.
    duplicate_ = true;
    world().Destroy(&gameObject());
    return;
  }
  g_instance = this;
  world().DontDestroyOnLoad(&gameObject());
  OnMessage("ShowInterstitialAdsV2", [this](const engine::MessageArg& a) { ShowInterstitialAdsV2(TextArg(a)); });
  OnMessage("ShowRewardedAdsV2", [this](const engine::MessageArg& a) { ShowRewardedAdsV2(TextArg(a)); });
}

void AdsHub::Start() {
  if (duplicate_) return;
  if (timeLeft <= 0) timeLeft = kInterval;  // a first interval of 0 would ask for an ad before any can be loaded
  // The handlers are subscribed before Initialize, so an event raised during that call is not
  // missed. The configuration is set ahead of it for the same reason of order: it has to be in
  // place when the service starts.
  RegisterLogHandlers();
  withInit_.emplace_back(Sdk::onInitializedWithConfiguration,
                         [this](const ads::InitInfo& info) { OnInitializedWithConfiguration(info); });
  ads::Configuration config;
  config.privacyDialog = true;
  config.trackingAuthorisation = true;
  Sdk::SetConfiguration(config);
  Sdk::Initialize();
  StartCoroutine(LoadLater());
  // On a first launch the hub wakes only after the consent answer, when the scene's wiring has already
  // looked for it: take the scene's features now, so an ad watched before the next menu load still pays.
  for (AdsVariables* v : world().FindObjectsOfType<AdsVariables>()) v->Connect(*this);
}

// Both loads go through the loaded check, so an ad that arrived during the wait is not requested
// again.
engine::Routine AdsHub::LoadLater() {
  co_await engine::WaitSeconds(kFirstLoadDelay);
  LoadInterstitialAdV2();
  LoadRewardAdV2();
}

// These handlers only write log lines. Subscriptions are kept in four vectors, one for each
// argument type that the events pass.
void AdsHub::RegisterLogHandlers() {
  plain_.emplace_back(Sdk::onAppForeground, [] { Say("OnAppEnteredForegroundEvent"); });
  withText_.emplace_back(Sdk::onConsentCompleted, [](const std::string& error) {
    // An empty error text stands for success.
    Say(error.empty() ? std::string("OnUmpCompletionEvent success") : "OnUmpCompletionEvent with error " + error);
    // Whether a consent string is stored, never the string itself.
    const bool stored = !Sdk::ConsentString("IABTCF_PurposeConsents").empty();
    Say(std::string("OnUmpCompletionEvent purposeConsents ") + (stored ? "stored" : "none"));
  });
  withInit_.emplace_back(Sdk::onInitialized, [](const ads::InitInfo& info) {
    if (info.success) Say(fmt::format("OnSdkInitializedEvent, success:{}, user age:{}", info.success, info.userAge));
    else Warn("OnSdkInitializedEvent, error: " + info.error);
  });
}

// A failed initialisation leaves the hub without ad handlers; a later successful event can still
// register them. The user id is applied on each success, before the check for handlers already
// registered.
void AdsHub::OnInitializedWithConfiguration(const ads::InitInfo& info) {
  if (!info.success) {
    Warn("ad service initialisation failed: " + info.error);
    return;
  }
  Say("ad service initialised with configuration: " + info.configuration);
  if (std::string id = PrivacyFlags::AdUserId(); !id.empty()) Sdk::SetUserId(id);
  // Without this guard a second successful initialisation would subscribe everything twice, and
  // one earned ad would then pay its reward twice.
  if (handlersRegistered_) return;
  handlersRegistered_ = true;
  RegisterInterstitialHandlers();
  RegisterRewardedHandlers();
}

void AdsHub::RegisterInterstitialHandlers() {
  ads::AdObject& ad = Sdk::Interstitial();
  plain_.emplace_back(ad.onLoaded, [] { Say("OnInterstitialAdLoadedEvent event received"); });
  withText_.emplace_back(ad.onLoadFailed, [](const std::string& e) { Warn("OnInterstitialAdLoadFailedEvent event received with error: " + e); });
  plain_.emplace_back(ad.onOpening, [] { Say("OnInterstitialAdOpeningEvent event received"); });
  plain_.emplace_back(ad.onOpened, [] { Say("OnInterstitialAdOpenedEvent event received"); });
  withText_.emplace_back(ad.onOpenFailed, [](const std::string& e) { Warn("OnInterstitialAdOpenFailedEvent event received with error: " + e); });
  // Closing the ad requests the next one and restarts the countdown, so the full 300 s run from
  // the moment the player is back in the game, not from when the ad was requested.
  plain_.emplace_back(ad.onClosed, [this] {
    Say("OnInterstitialAdClosedEvent event received");
    LoadInterstitialAdV2();
    StartCountdown();
  });
  withValue_.emplace_back(ad.onRevenuePaid, [](const ads::AdValueOpt& v) {
    if (!v) return Say("OnInterstitialAdPayRevenueEvent event received, adValue is null");
    Say("OnInterstitialAdPayRevenueEvent event received, adValue " + v->ToString());
    Say(fmt::format("OnInterstitialAdPayRevenueEvent event received, adValue revenue {}", v->revenue));
  });
}

void AdsHub::RegisterRewardedHandlers() {
  ads::AdObject& ad = Sdk::Rewarded();
  plain_.emplace_back(ad.onLoaded, [] { Say("OnRewardAdLoadedEvent event received"); });
  withText_.emplace_back(ad.onLoadFailed, [](const std::string& e) { Warn("OnRewardAdLoadFailedEvent event received with error: " + e); });
  plain_.emplace_back(ad.onOpening, [] { Say("OnRewardAdOpeningEvent event received"); });
  // The next rewarded ad is requested as soon as this one opens. The close handler asks again,
  // which sends no request if that ad is already loaded.
  plain_.emplace_back(ad.onOpened, [this] {
    Say("OnRewardAdOpenedEvent event received");
    LoadRewardAdV2();
  });
  withText_.emplace_back(ad.onOpenFailed, [](const std::string& e) { Warn("OnRewardAdOpenFailedEvent event received with error: " + e); });
  plain_.emplace_back(ad.onClosed, [this] {
    Say("OnRewardAdClosedEvent event received");
    StartCountdown();
    LoadRewardAdV2();
  });
  // Payment depends on the earned event alone; opening or closing the ad pays nothing.
  plain_.emplace_back(ad.onEarned, [this] { OnRewardAdEarnedEvent(); });
  withValue_.emplace_back(ad.onRevenuePaid, [](const ads::AdValueOpt& v) {
    if (!v) return Say("OnRewardAdPayRevenueEvent event received, adValue is null");
    Say("OnRewardAdPayRevenueEvent event received, adValue " + v->ToString());
    Say(fmt::format("OnRewardAdPayRevenueEvent event received, adValue revenue {}", v->revenue));
  });
}

void AdsHub::ShowInterstitialAdsV2(const std::string& placement) { Sdk::Interstitial().Show(placement); }

// The delayed first load, the close handler and AdsVariables' pre-load can all call this; a
// request goes out only while no ad is ready.
void AdsHub::LoadInterstitialAdV2() {
  if (!Sdk::Interstitial().IsLoaded()) Sdk::Interstitial().Load();
}

void AdsHub::ShowRewardedAdsV2(const std::string& placement) {
  // Stored before Show, so an earned event finds the placement of this request. A newer request
  // overwrites it, as there is a single slot.
  rewardAdPlacement = placement;
  Sdk::Rewarded().Show(placement);
}

void AdsHub::LoadRewardAdV2() {
  if (!Sdk::Rewarded().IsLoaded()) Sdk::Rewarded().Load();
}

// Sets all three countdown fields together, so it also resumes a countdown that was stopped or
// finished.
void AdsHub::StartCountdown() {
  timeLeft = kInterval;
  isFinished = false;
  startCountdown = true;
}

// The menu, build index 0, counts whatever mode is stored. In any other scene the stored
// "GameMode" must match one of the two names exactly.
bool AdsHub::CountsHere() const {
  // Career, drag and quick-race runs are paced by their own interstitials.
  if (world().activeScene().buildIndex == 0) return true;
  const std::string mode = engine::Prefs::GetString("GameMode");
  return mode == "FreeDrive" || mode == "Multiplayer";
}

void AdsHub::Update() {
  // Leaving here freezes the countdown without resetting it: with 120 s left when a career run
  // begins, 120 s are still left on returning to the menu, unless an ad closed in between.
  if (duplicate_ || !CountsHere()) return;
  if (startCountdown && !isFinished) timeLeft -= time().deltaTime;
  if (timeLeft > 0) return;
  timeLeft = 0;
  isFinished = true;
  // The countdown restarts right after the request, whether or not an ad opens. Otherwise timeLeft
  // would stay at 0 and an ad would be requested every frame.
  ShowInterstitialAdsV2("GameplayInterstitial");
  StartCountdown();
}

// Matches the stored placement against fixed names, case included. Two targets are called directly
// through their types and the others by message; an empty or unknown name, or an absent target, is
// logged and pays nothing.
void AdsHub::OnRewardAdEarnedEvent() {
  Say("OnRewardAdEarnedEvent event received");
  const std::string& p = rewardAdPlacement;
  if (p.empty()) return Warn("reward earned without a placement; nothing is paid");
  if (p == "FreeRewards") return PayFreeReward();
  if (p == "Wiper") return PayByMessage(wiperSystem, "ShowAd", p);
  if (p == "WoodChest") return PayByMessage(chestSystem, "WoodChestAd", p);
  if (p == "SkipLevel") {
    if (PauseMenu_UI* m = pauseMenu.get()) return m->ShowAd();
    return Warn("no pause menu in this scene for the placement \"SkipLevel\"; nothing is paid");
  }
  if (p == "X2Career") {
    if (LevelManager_City* m = levelManager.get()) return m->ShowAd();
    return Warn("no mission controller in this scene for the placement \"X2Career\"; nothing is paid");
  }
  if (p == "X2Drag") return PayByMessage(dragMode, "ShowAd", p);
  Warn("reward earned for the unknown placement \"" + p + "\"; nothing is paid");
}

void AdsHub::PayFreeReward() {
  engine::GameObject* list = freeRewards.get();
  if (!list) return Warn("no rewarded-ad list in this scene for the placement \"FreeRewards\"; nothing is paid");
  // The stored index counts from 1 and defaults to 1. A stored 3 becomes 2 and picks the third
  // child; a stored 0 becomes -1 and is refused by the range check below.
  const int index = engine::Prefs::GetInt("WatchAdIndex", 1) - 1;
  const auto& children = list->transform().children();
  if (index < 0 || index >= static_cast<int>(children.size()))
    return Warn(fmt::format("\"WatchAdIndex\" points at entry {} of a list of {}; nothing is paid", index + 1, children.size()));
  engine::GameObject& entry = children[static_cast<size_t>(index)]->gameObject();
  // Looks for a component that handles the message before sending it, so an entry without a button
  // produces the warning below and not a silent loss.
  for (auto& c : entry.components())
    if (c->HandlesMessage("WatchAdButton")) return engine::SendMessage(entry, "WatchAdButton");
  Warn(fmt::format("entry {} of the rewarded-ad list has no ad button; nothing is paid", index + 1));
}

// The check is made on the referenced component, but the message is sent to its game object. A
// null reference and a component without the handler end in the same warning.
void AdsHub::PayByMessage(const engine::Ref<engine::Component>& target, const char* message, const std::string& placement) {
  engine::Component* c = target.get();
  if (!c || !c->HandlesMessage(message))
    return Warn("no feature in this scene for the placement \"" + placement + "\"; nothing is paid");
  engine::SendMessage(c->gameObject(), message);
}

}  // namespace game
