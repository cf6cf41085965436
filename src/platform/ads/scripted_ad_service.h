#pragma once
// The ad service for tests: it records every call and does only what the test scripts, so loads,
// failures, shows, rewards and closes happen exactly when a test says. Events still arrive at the
// documented point of the frame (the next BeforeUpdate).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"

namespace ads {

class ScriptedAdService : public AdService {
 public:
  bool autoInitialize = true;     // = true; Initialize succeeds (or fails, below) by itself
  bool initSucceeds = true;       // = true
  std::string initError = "scripted initialisation failure";
  // = none: a load waits for CompleteLoad/FailLoad; true: it succeeds at once; false: it fails at once.
  std::optional<bool> autoLoad;
  std::string loadError = "No fill";  // the error of an automatic failure

  // Loads that reached the service (a load while loaded or loading does not).
  int loadRequests(AdKind kind) const { return loads_[kind == AdKind::Interstitial ? 0 : 1]; }
  // Shows asked for, with their placement ("" for none), in order.
  const std::vector<std::pair<AdKind, std::string>>& shows() const { return shows_; }

  void CompleteLoad(AdKind kind) { FinishLoad(kind); }
  void FailLoad(AdKind kind, const std::string& error) { AdService::FailLoad(kind, error); }
  void Earn() { EarnReward(); }
  void Close() { CloseAd(); }
  // Watched to the end: earned, then closed.
  void Watch() { Earn(); Close(); }
  void Revenue(AdKind kind, const AdValueOpt& value) { PayRevenue(kind, value); }
  void Consent(const std::string& error) { CompleteConsent(error); }
  void Foreground() { EnterForeground(); }
  void FinishInit(bool success, const std::string& error = {}) { FinishInitialize(success, error); }

 protected:
  void OnInitializeRequested() override;
  void OnLoadRequested(AdKind kind) override;
  void OnAdOpened(AdKind kind, const std::string& placement) override;

 private:
  int loads_[2] = {0, 0};
  std::vector<std::pair<AdKind, std::string>> shows_;
};

}  // namespace ads
