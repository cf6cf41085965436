/*
 * Tracks which ads are loading, loaded or open and queues the matching events for the ad objects.
 * A load runs from Load through OnLoadRequested to FinishLoad or FailLoad; an ad runs from Show
 * through OnAdOpened to CloseAd. The flags change at once, but listeners, the pause and the resume
 * wait for BeforeUpdate to work through the queue, so a flag can be ahead of its event.
 */
#include "platform/ads/ad_service.h"

#include <exception>

#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/render/audio_listener.h"

namespace ads {

const char* KindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

std::string AdValue::ToString() const {
  return fmt::format("network {}, placement {}, revenue {:.6f} USD", network, placement.empty() ? "none" : placement, revenue);
}

std::string AdService::ConsentString(const std::string& key) const {
  auto it = consent_.find(key);
  return it == consent_.end() ? std::string() : it->second;
}

void AdService::Initialize() {
  Note("initialize");
  OnInitializeRequested();
}

void AdService::Load(AdKind kind) {
  Note(std::string("load ") + KindName(kind));
  if (loaded_[Index(kind)] || loading_[Index(kind)]) return;
  loading_[Index(kind)] = true;
  OnLoadRequested(kind);
}

void AdService::Show(AdKind kind, const std::string& placement) {
  Note(std::string("show ") + KindName(kind) + (placement.empty() ? "" : " " + placement));
  AdObject& ad = Sdk::Of(kind);
  // Checked before the loaded flag, so a refused show does not use up an ad that is loaded.
  if (open_) {
    Queue([&ad] { ad.onOpenFailed.Raise("another ad is open"); });
    return;
  }
  if (!loaded_[Index(kind)]) {
    Queue([&ad] { ad.onOpenFailed.Raise("no ad loaded"); });
    return;
  }
  // Both change now, not with the queued opening: a second Show in the same frame is refused with
  // "another ad is open".
  loaded_[Index(kind)] = false;
  open_ = kind;
  Queue([this, &ad, kind, placement] {
    PauseGame();
    OnAdOpened(kind, placement);
    ad.onOpening.Raise();
  });
  Queue([&ad] { ad.onOpened.Raise(); });
}

void AdService::FinishInitialize(bool success, const std::string& error) {
  initialized_ = success;
  InitInfo info{success, success ? std::string() : error, "", userAge};
  if (success)
    info.configuration = fmt::format("privacy dialog {}, tracking authorisation {}, consent platform {}",
                                     configuration_.privacyDialog ? "on" : "off",
                                     configuration_.trackingAuthorisation ? "on" : "off", configuration_.consentPlatform);
  Queue([info] {
    Sdk::onInitialized.Raise(info);
    Sdk::onInitializedWithConfiguration.Raise(info);
  });
}

void AdService::FinishLoad(AdKind kind) {
  loading_[Index(kind)] = false;
  loaded_[Index(kind)] = true;
  Queue([kind] { Sdk::Of(kind).onLoaded.Raise(); });
}

void AdService::FailLoad(AdKind kind, const std::string& error) {
  // Cleared before the event goes out, so a listener may ask for another load from its handler.
  loading_[Index(kind)] = false;
  Queue([kind, error] { Sdk::Of(kind).onLoadFailed.Raise(error); });
}

void AdService::EarnReward() {
  if (open_ != AdKind::Rewarded) return;
  Queue([] { Sdk::Rewarded().onEarned.Raise(); });
}

void AdService::CloseAd() {
  if (!open_) return;
  // Copied first, as open_ is emptied before the hook: a second CloseAd then does nothing, and
  // IsOpen() is already false inside OnAdClosed.
  const AdKind kind = *open_;
  open_.reset();
  OnAdClosed(kind);
  Queue([this, kind] {
    // Comes before onClosed, so listeners see the restored time scale and a change of theirs is
    // not overwritten.
    ResumeGame();
    Sdk::Of(kind).onClosed.Raise();
  });
}

void AdService::PayRevenue(AdKind kind, const AdValueOpt& value) {
  Queue([kind, value] { Sdk::Of(kind).onRevenuePaid.Raise(value); });
}

void AdService::CompleteConsent(const std::string& error) {
  Queue([error] { Sdk::onConsentCompleted.Raise(error); });
}

void AdService::EnterForeground() {
  Queue([] { Sdk::onAppForeground.Raise(); });
}

void AdService::BeforeUpdate(engine::World& world) {
  // Real time, since scaled time stands still during an ad. It runs before the queue is taken, so
  // what it queues is raised in this same frame.
  Advance(world, world.time().unscaledDeltaTime);
  // Events queued while these run wait for the next frame, so a handler that loads or shows at once
  // cannot keep this loop going.
  auto events = std::move(queue_);
  // A moved-from vector is not guaranteed to be empty.
  queue_.clear();
  for (auto& e : events) {
    // Caught per event, so one failing handler does not cost the later events their turn.
    try {
      e();
    } catch (const std::exception& ex) {
      engine::Log::Error("{}an ad event handler failed: {}", Sdk::kLogTag, ex.what());
    }
  }
}

void AdService::SceneLoaded(engine::World& world) {
  if (!paused_ || world_ != &world) return;
  timeScaleBefore_ = world.time().timeScale;
  volumeBefore_ = engine::AudioListener::volume();
  world.SetTimeScale(0);
  engine::AudioListener::SetVolume(0);
}

void AdService::WorldEnded(engine::World& world) {
  if (world_ != &world) return;
  world_ = nullptr;
  queue_.clear();
  open_.reset();
  paused_ = false;
}

void AdService::PauseGame() {
  // A second pause would save 0 as the time scale to go back to.
  if (!world_ || paused_) return;
  paused_ = true;
  timeScaleBefore_ = world_->time().timeScale;
  volumeBefore_ = engine::AudioListener::volume();
  world_->SetTimeScale(0);
  engine::AudioListener::SetVolume(0);
}

void AdService::ResumeGame() {
  if (!paused_) return;
  paused_ = false;
  // What it was before the ad, not 1: an ad over the pause menu leaves the game paused.
  if (world_) world_->SetTimeScale(timeScaleBefore_);
  engine::AudioListener::SetVolume(volumeBefore_);
}

}  // namespace ads
