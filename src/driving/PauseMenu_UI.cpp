#include "driving/PauseMenu_UI.h"

#include <string>

#include "career/CareerProgress.h"
#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "driving/KX_GamePlayHandler.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;

namespace {

// The ad hub lives on the surviving object tagged "AdsManager" and takes rewarded-ad requests as the
// message "ShowRewardedAdsV2" with the placement.
constexpr const char* kAdHubTag = "AdsManager";
constexpr const char* kRewardedRequest = "ShowRewardedAdsV2";

using engine::Show;

void CountLevelEntry() { Prefs::SetInt("LevelEnterCount", engine::SaturatingAdd(Prefs::GetInt("LevelEnterCount"), 1)); }

}  // namespace

void PauseMenu_UI::Start() {
  const std::string gameMode = Prefs::GetString("GameMode");
  if (gameMode == "DragCareer" || gameMode == "Career") {
    Show(restart, true);
    Show(skipLevel, true);
  }
  if (gameMode == "DragCareer") {
    const int stored = GuardedPrefs::GetInt("DragCareerLevelID");
    const int rows = dragLevelManager ? static_cast<int>(dragLevelManager->drag_levels.size()) : 0;
    levelIndex_ = stored;
    if (rows == 0) {
      engine::Log::Error("pause menu: no drag level table; drag row {} cannot be skipped", stored);
      skipLevelIndex_ = 0;
    } else if (stored < 0 || stored >= rows) {
      // The drag race itself places nothing for such a row: there is no level to skip.
      engine::Log::Warning("pause menu: stored drag row {} is outside the {} drag rows; it cannot be skipped", stored, rows);
      skipLevelIndex_ = 0;
    } else {
      skipLevelIndex_ = dragLevelManager->drag_levels[static_cast<size_t>(stored)].SkipRewardedAd;
    }
  } else {
    const int stored = GuardedPrefs::GetInt("CareerLevelID");
    levelIndex_ = levelManager ? levelManager->PlayedRow(stored) : -1;
    if (levelIndex_ < 0) {
      engine::Log::Error("pause menu: no mission table; the level cannot be skipped");
      levelIndex_ = 0;
      skipLevelIndex_ = 0;
    } else {
      if (levelIndex_ != stored)
        engine::Log::Warning("pause menu: stored mission row {} is outside the {} mission rows; row {} is used", stored,
                             levelManager->levels.size(), levelIndex_);
      skipLevelIndex_ = levelManager->levels[static_cast<size_t>(levelIndex_)].SkipRewardedAd;
    }
  }
  WriteCounter();
}

void PauseMenu_UI::WriteCounter() {
  if (skipLevelText) skipLevelText->SetText(std::to_string(currentIndex_) + "/" + std::to_string(skipLevelIndex_));
}

void PauseMenu_UI::PauseButton() {
  // A second press while paused keeps the state from before the first one.
  if (!paused_) {
    timeScaleBefore_ = world().time().timeScale;
    volumeBefore_ = engine::AudioListener::volume();
    listenerPausedBefore_ = engine::AudioListener::pause();
    paused_ = true;
  }
  world().SetTimeScale(0);
  engine::AudioListener::SetPause(true);  // the music ignores the listener pause and plays on
  Show(pausePanel, true);
}

void PauseMenu_UI::ResumeButton() {
  Show(pausePanel, false);
  Unpause();
}

void PauseMenu_UI::Unpause() {
  if (!paused_) return;
  // Back to the state before the pause, not to a fixed 1: a pause over a slowed or muted game keeps it so.
  paused_ = false;
  world().SetTimeScale(timeScaleBefore_);
  engine::AudioListener::SetVolume(volumeBefore_);
  engine::AudioListener::SetPause(listenerPausedBefore_);
}

void PauseMenu_UI::SettingsButton() { Show(settingsPanel, true); }

void PauseMenu_UI::MainMenu() {
  auto* core = KX_GamePlayHandler::Instance();
  if (!core) {
    engine::Log::Error("pause menu: no race core in this scene; main menu ignored");
    return;
  }
  // The menu scene does not undo a pause it did not make.
  Unpause();
  core->MainMenu();
}

void PauseMenu_UI::SkipLevel() {
  engine::GameObject* hub = FindAdHub();
  // Without an active ad hub there is no ad to watch: the request is not made and nothing counts.
  if (!hub) {
    engine::Log::Info("pause menu: no active ad hub; the level skip request is skipped");
    return;
  }
  CountLevelEntry();  // every request counts, watched to the end or not
  engine::SendMessage(*hub, kRewardedRequest, std::string("SkipLevel"));
}

engine::GameObject* PauseMenu_UI::FindAdHub() const {
  for (engine::GameObject* hub : world().FindGameObjectsWithTag(kAdHubTag)) {
    if (!hub->activeInHierarchy()) continue;
    for (auto& c : hub->components())
      if (c->isActiveAndEnabled() && c->HandlesMessage(kRewardedRequest)) return hub;
  }
  return nullptr;
}

void PauseMenu_UI::ShowAd() {
  ++currentIndex_;
  WriteCounter();
  if (currentIndex_ == skipLevelIndex_) Skip();
}

void PauseMenu_UI::TestSkipLeve() { Skip(); }

void PauseMenu_UI::Skip() {
  // No reward is paid: the career moves on as after a win, at most once in this scene.
  if (!levels) engine::Log::Error("pause menu: no chapter list; the career does not move on");
  else if (checkLevel_ && !CareerProgress::Held("pause menu") && !CareerProgress::AdvanceChapter(*levels, checkLevel_))
    engine::Log::Warning("pause menu: stored chapter {} is not in the chapter list; the career does not move on",
                         Prefs::GetInt("ChapterIndex"));
  if (auto* core = KX_GamePlayHandler::Instance()) core->RestartGame();
  else engine::Log::Error("pause menu: no race core in this scene; no reload");
  Show(loadingPanel, true);
}

void PauseMenu_UI::NextLevel() { Restart(); }

void PauseMenu_UI::Restart() {
  Show(loadingPanel, true);
  if (auto* core = KX_GamePlayHandler::Instance()) core->RestartGame();
  else engine::Log::Error("pause menu: no race core in this scene; no reload");
  CountLevelEntry();
}

}  // namespace game
