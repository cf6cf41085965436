#pragma once
// The ad service behind the static facade ads::Sdk. The base keeps what every implementation shares:
// privacy flags, configuration, user id, which kinds are loaded, the open ad, and the queue of events.
// Events are queued as they happen and raised once a frame in BeforeUpdate (step 4 of the frame), on the
// main thread. While an ad is open the game is paused: time scale and listener volume 0, and the values
// from before come back when it closes. A scene loaded behind an open ad stays paused too, and gets back
// the values it set up for itself rather than those of the scene it replaced.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/engine/world.h"

namespace ads {

class AdService : public engine::System {
 public:
  ~AdService() override = default;

  // --- what the facade calls
  void SetCoppa(bool v) { coppa_ = v; Note(std::string("coppa ") + (v ? "true" : "false")); }
  void SetGdprConsent(bool v) { gdprConsent_ = v; Note(std::string("gdpr ") + (v ? "true" : "false")); }
  void SetCcpaDoNotSell(bool v) { ccpaDoNotSell_ = v; Note(std::string("ccpa ") + (v ? "true" : "false")); }
  void SetConfiguration(const Configuration& c) { configuration_ = c; Note("configure"); }
  void Initialize();
  void SetUserId(const std::string& id) { userId_ = id; Note(id.empty() ? "user id none" : "user id set"); }
  void Load(AdKind kind);
  void Show(AdKind kind, const std::string& placement);
  void ShowDebugger() { Note("debugger"); OnDebuggerRequested(); }

  bool initialized() const { return initialized_; }
  bool IsLoaded(AdKind kind) const { return loaded_[Index(kind)]; }
  bool IsOpen() const { return open_.has_value(); }
  std::optional<AdKind> openKind() const { return open_; }
  std::optional<bool> coppa() const { return coppa_; }
  std::optional<bool> gdprConsent() const { return gdprConsent_; }
  std::optional<bool> ccpaDoNotSell() const { return ccpaDoNotSell_; }
  const Configuration& configuration() const { return configuration_; }
  const std::string& userId() const { return userId_; }
  // Stored consent string by key (empty when none).
  std::string ConsentString(const std::string& key) const;
  void SetConsentString(const std::string& key, const std::string& value) { consent_[key] = value; }
  int userAge = 0;  // = 0; what the service reports as the user's age

  // Every call the game made, in order ("coppa true", "configure", "initialize", "load rewarded", ...).
  const std::vector<std::string>& calls() const { return calls_; }

  // --- System
  void BeforeUpdate(engine::World& world) override;
  void SceneLoaded(engine::World& world) override;
  void WorldEnded(engine::World& world) override;

 protected:
  // Implementation hooks: when the facade asks for something.
  virtual void OnInitializeRequested() = 0;
  virtual void OnLoadRequested(AdKind kind) = 0;
  // An ad of `kind` was loaded and is now opening under `placement`.
  virtual void OnAdOpened(AdKind, const std::string& /*placement*/) {}
  virtual void OnAdClosed(AdKind) {}
  virtual void OnDebuggerRequested() {}
  // Once a frame, before the queued events are raised (real seconds since the last frame).
  virtual void Advance(engine::World&, float /*realSeconds*/) {}

  // --- for implementations: each queues the matching events
  void FinishInitialize(bool success, const std::string& error);
  void FinishLoad(AdKind kind);
  void FailLoad(AdKind kind, const std::string& error);
  // The open rewarded ad was watched to the end.
  void EarnReward();
  // Closes the open ad (nothing happens when none is open).
  void CloseAd();
  void PayRevenue(AdKind kind, const AdValueOpt& value);
  void CompleteConsent(const std::string& error);
  void EnterForeground();
  bool loading(AdKind kind) const { return loading_[Index(kind)]; }
  engine::World* world() const { return world_; }
  void Queue(std::function<void()> event) { queue_.push_back(std::move(event)); }
  void Note(std::string call) { calls_.push_back(std::move(call)); }

 private:
  friend class Sdk;
  static int Index(AdKind k) { return k == AdKind::Interstitial ? 0 : 1; }
  void PauseGame();
  void ResumeGame();

  engine::World* world_ = nullptr;
  std::optional<bool> coppa_, gdprConsent_, ccpaDoNotSell_;
  Configuration configuration_;
  std::string userId_;
  std::map<std::string, std::string> consent_;
  bool initialized_ = false;
  bool loaded_[2] = {false, false};
  bool loading_[2] = {false, false};
  std::optional<AdKind> open_;
  bool paused_ = false;
  float timeScaleBefore_ = 1, volumeBefore_ = 1;
  std::vector<std::function<void()>> queue_;
  std::vector<std::string> calls_;
};

}  // namespace ads
