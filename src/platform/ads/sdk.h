#pragma once
// The process-wide ad-mediation service, as the game reaches it: privacy flags, configuration,
// initialisation and its events, the user id, and the two shared ad objects. The implementation is
// installed on the running world (scripted in tests, house ads on the desktop); without one every call
// is a logged no-op and no event ever comes.
#include <memory>
#include <string>

#include "platform/ads/ad_object.h"
#include "platform/ads/ad_service.h"
#include "platform/engine/event.h"

namespace ads {

class Sdk {
 public:
  // Prefix of every log line about ads.
  static constexpr const char* kLogTag = "[Ads] ";

  // Makes `service` the one in use and hooks it into `world`'s frame; replaces any earlier one.
  static void Install(engine::World& world, std::shared_ptr<AdService> service);
  // Removes the installed service (its open ad, if any, is dropped without events).
  static void Uninstall();
  // The installed service, or null.
  static AdService* service();

  static void SetCoppa(bool childDirected);
  static void SetGdprConsent(bool consentGiven);
  static void SetCcpaDoNotSell(bool doNotSell);
  static void SetConfiguration(const Configuration& c);
  static void Initialize();
  static bool IsInitialized();
  static void SetUserId(const std::string& id);
  static std::string ConsentString(const std::string& key);
  static int UserAge();
  static void ShowDebugger();

  static AdObject& Interstitial();
  static AdObject& Rewarded();
  static AdObject& Of(AdKind kind) { return kind == AdKind::Interstitial ? Interstitial() : Rewarded(); }

  static engine::Event<> onAppForeground;
  static engine::Event<const std::string&> onConsentCompleted;  // the error; empty on success
  static engine::Event<const InitInfo&> onInitialized;
  static engine::Event<const InitInfo&> onInitializedWithConfiguration;
};

}  // namespace ads
