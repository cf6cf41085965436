/*
 * Keeps an interstitial and a rewarded ad loading from start-up on, retries failed loads after a
 * growing wait, and pays cash for rewarded ads it showed. The SDK's events are shared by all its
 * users, so each ad kind has two flags: one marks a load this loader asked for, the other an ad it
 * is showing. Handlers ignore events whose flag is not set. Closing an ad requests the next of its
 * kind.
 */
#include "services/InterstitialAdLoader.h"

#include "economy/KX_API.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "services/AdRetry.h"

namespace game {

using ads::AdKind;
using ads::Sdk;
using engine::Log;

namespace {
engine::Ref<InterstitialAdLoader> g_instance;

// The kind as the loader's log lines name it.
const char* Name(AdKind k) { return k == AdKind::Interstitial ? "Interstitial" : "Rewarded"; }
}  // namespace

InterstitialAdLoader* InterstitialAdLoader::Instance() { return g_instance.get(); }

void InterstitialAdLoader::Awake() {
  if (InterstitialAdLoader* other = Instance(); other && other != this) {
    // Start tests this flag, so a duplicate neither subscribes nor loads.
    duplicate_ = true;
    world().Destroy(&gameObject());
    return;
  }
  g_instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void InterstitialAdLoader::Start() {
  if (duplicate_) return;
  Sdk::Initialize();
  // Both kinds are registered before the first loads below, so an early result finds its handler
  // and flag.
  Register(AdKind::Interstitial);
  Register(AdKind::Rewarded);
  plain_.emplace_back(Sdk::Rewarded().onEarned, [this] {
    // Pays only while an ad shown by this loader is marked as open.
    if (!showing_[Slot(AdKind::Rewarded)]) return;
    Log::Info("Kullanıcı ödül kazandı!");
    KX_API::AddCurrency(kSimpleAdReward);
  });
  LoadInterstitialAd();
  LoadRewardAd();
}

// Binds the same handlers for either kind; the captured slot selects that kind's flags.
void InterstitialAdLoader::Register(AdKind kind) {
  ads::AdObject& ad = Sdk::Of(kind);
  const int s = Slot(kind);
  plain_.emplace_back(ad.onLoaded, [this, kind] { Loaded(kind); });
  withText_.emplace_back(ad.onLoadFailed, [this, kind](const std::string& e) { LoadFailed(kind, e); });
  plain_.emplace_back(ad.onOpened, [this, kind, s] {
    if (showing_[s]) Log::Info("{} reklam açıldı.", Name(kind));
  });
  withText_.emplace_back(ad.onOpenFailed, [this, kind, s](const std::string& e) {
    if (!showing_[s]) return;
    showing_[s] = false;
    Log::Error("{} reklam açılamadı: {}", Name(kind), e);
  });
  plain_.emplace_back(ad.onClosed, [this, kind, s] {
    if (!showing_[s]) return;
    showing_[s] = false;
    Log::Info("{} reklam kapatıldı.", Name(kind));
    if (kind == AdKind::Interstitial) LoadInterstitialAd();
    else LoadRewardAd();
  });
}

void InterstitialAdLoader::Loaded(AdKind kind) {
  // A load requested elsewhere must not reset the retry count.
  if (!loadAsked_[Slot(kind)]) return;
  loadAsked_[Slot(kind)] = false;
  retryAttempt = 0;
  Log::Info("{} reklam yüklendi.", Name(kind));
}

void InterstitialAdLoader::LoadFailed(AdKind kind, const std::string& error) {
  if (!loadAsked_[Slot(kind)]) return;
  loadAsked_[Slot(kind)] = false;
  // Both kinds share this counter, and a successful load of either resets it. If an interstitial
  // and then a rewarded load fail, the waits are 2 s and 4 s.
  ++retryAttempt;
  if (kind == AdKind::Interstitial) Invoke(AdRetryDelay(retryAttempt), [this] { LoadInterstitialAd(); });
  else Invoke(AdRetryDelay(retryAttempt), [this] { LoadRewardAd(); });
  Log::Error("{} reklam yüklenemedi: {}", Name(kind), error);
}

void InterstitialAdLoader::LoadInterstitialAd() {
  // Set before Load, so a result delivered during the call is still recognised as this loader's
  // own.
  loadAsked_[Slot(AdKind::Interstitial)] = true;
  Sdk::Interstitial().Load();
  Log::Info("Interstitial LoadAd çağrıldı.");
}

void InterstitialAdLoader::LoadRewardAd() {
  loadAsked_[Slot(AdKind::Rewarded)] = true;
  Sdk::Rewarded().Load();
  Log::Info("Rewarded LoadAd çağrıldı.");
}

void InterstitialAdLoader::ShowInterstitialAd(const std::string& placementId) {
  if (!Sdk::Interstitial().IsLoaded()) return Log::Warning("Interstitial reklam hazır değil.");
  // Marked before Show, so that the open, failure and close events are accepted.
  showing_[Slot(AdKind::Interstitial)] = true;
  Sdk::Interstitial().Show(placementId);
  Log::Info("Interstitial reklam gösteriliyor.");
}

void InterstitialAdLoader::ShowRewardedAd(const std::string& placementId) {
  // With no ad ready the flag stays clear and nothing is queued; the caller has to ask again.
  if (!Sdk::Rewarded().IsLoaded()) return Log::Warning("Rewarded reklam hazır değil.");
  showing_[Slot(AdKind::Rewarded)] = true;
  Sdk::Rewarded().Show(placementId);
  Log::Info("Rewarded reklam gösteriliyor.");
}

}  // namespace game
