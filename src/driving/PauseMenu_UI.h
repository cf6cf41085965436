#pragma once
// The pause menu of a race scene: pause and resume, settings, main menu, restart and next level, and the
// career level skip bought with rewarded ads.
#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace game {

struct Drag_LevelManager;
struct LevelIndex;
struct LevelManager;

class PauseMenu_UI : public engine::Component {
 public:
  const Drag_LevelManager* dragLevelManager = nullptr;  // drag-career level table
  const LevelManager* levelManager = nullptr;  // mission table
  const LevelIndex* levels = nullptr;          // chapter list
  engine::Ref<engine::GameObject> pausePanel, settingsPanel, loadingPanel;
  engine::Ref<engine::GameObject> restart, skipLevel;  // shown in the career
  engine::Ref<ui::Text> skipLevelText;                 // ads watched "/" ads needed

  // Button operations.
  // Stops game time and pauses the listener; the state before is kept for ResumeButton.
  void PauseButton();
  // Hides the panel and brings back the time scale, listener volume and pause from before PauseButton.
  void ResumeButton();
  // Opens the settings panel over the pause panel.
  void SettingsButton();
  // Back to the menu through the race core, leaving the pause behind.
  void MainMenu();
  // Counts a level entry and asks the ad hub for a "SkipLevel" rewarded ad; with no active hub nothing happens.
  void SkipLevel();
  // Reloads the race (the career has already moved on after a win) and counts a level entry.
  void NextLevel();
  // Shows the loading cover, reloads the race and counts a level entry.
  void Restart();
  // The skip at once, without an ad (testing builds).
  void TestSkipLeve();
  // One earned skip ad (called by the ad hub); the last one needed advances the career and reloads.
  void ShowAd();

  int currentIndex() const { return currentIndex_; }      // skip ads watched in this scene
  int skipLevelIndex() const { return skipLevelIndex_; }  // skip ads this level needs
  bool paused() const { return paused_; }                 // between PauseButton and ResumeButton

 protected:
  void Start() override;

 private:
  void Skip();
  void Unpause();
  void WriteCounter();
  engine::GameObject* FindAdHub() const;

  int skipLevelIndex_ = 0;  // rewarded ads needed to skip this level
  int currentIndex_ = 0;    // rewarded ads watched for the skip in this scene
  int levelIndex_ = 0;
  bool checkLevel_ = true;  // the chapter advance may still run (once)
  bool paused_ = false;
  float timeScaleBefore_ = 1, volumeBefore_ = 1;
  bool listenerPausedBefore_ = false;
};

}  // namespace game
