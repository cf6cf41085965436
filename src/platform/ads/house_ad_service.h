#pragma once
// The desktop's ad service: house ads for the game itself. A load finishes after a set delay and is
// filled at a set rate; a shown ad is a full-screen panel on a canvas above every other, with a countdown
// and a close button. Either kind offers its close button only when the countdown ends, and for a rewarded
// ad that end is what earns the reward. Delays count real seconds, since the game stands still while an
// ad is open.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

namespace ads {

struct HouseAdSettings {
  float loadDelay = 1;            // = 1 s from a load request to its result
  float fill = 1;                 // = 1; share of loads that get an ad, 0..1 (0: every load fails)
  std::string loadError = "No fill";  // error of a load that gets no ad
  float interstitialSeconds = 5;  // = 5 s countdown of an interstitial; it can be closed when it ends
  float rewardedSeconds = 5;      // = 5 s a rewarded ad must run before it pays and can be closed
  std::uint32_t seed = 1;         // = 1; draws of the fill, apart from the game's random source
  bool initFails = false;         // = false; true makes the initialisation fail (to see the game go on)
};

// Reads the "ads" object of the settings file; a missing file or object keeps the defaults. False (logged,
// naming file and field) on a bad value.
bool LoadHouseAdSettings(const std::filesystem::path& settingsFile, HouseAdSettings& out);

class HouseAdService : public AdService {
 public:
  explicit HouseAdService(HouseAdSettings settings = {});

  HouseAdSettings settings;

  // Seconds left on the open ad's countdown (0 when none is open).
  float countdown() const { return countdown_; }
  // The close button of the open ad; closes it once its countdown has ended.
  void ClickClose();

  static constexpr const char* kCanvasName = "HouseAdCanvas";
  static constexpr const char* kCloseButton = "HouseAdCloseButton";
  static constexpr const char* kCountdownText = "HouseAdCountdownText";

 protected:
  void OnInitializeRequested() override;
  void OnLoadRequested(AdKind kind) override;
  void OnAdOpened(AdKind kind, const std::string& placement) override;
  void OnAdClosed(AdKind kind) override;
  void OnDebuggerRequested() override;
  void Advance(engine::World& world, float realSeconds) override;

 private:
  void BuildPanel(engine::World& world, AdKind kind);
  void WriteCountdown();
  // The open ad has run its countdown: a rewarded ad pays, and either kind may now be closed.
  void CountdownEnded();

  float loadLeft_[2] = {-1, -1};  // < 0: no load running
  float countdown_ = 0;
  bool rewardDue_ = false;
  std::mt19937 fillDraws_;
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<ui::Text> countdownText_;
  engine::Ref<ui::Text> kindText_;
};

}  // namespace ads
