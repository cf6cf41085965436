#pragma once
// The racing template's options menu: the keyboard's pause toggles the race through the race core, whose
// pause and resume events show and hide this menu; its buttons resume, restart or leave for the menu.
#include <functional>

#include "platform/engine/component.h"
#include "platform/template/event_link.h"

namespace tmpl {

class OptionsMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // shown while paused
  // What the race core offers; set by the scene. An unset one is logged and skipped.
  std::function<void()> togglePause;  // the race core's pause toggle (it raises paused or resumed)
  std::function<void()> mainMenu;
  std::function<void()> restartGame;

  // The race core's pause and resume events.
  void Follow(engine::Event<>& paused, engine::Event<>& resumed);

  // Button operations.
  void PauseToggle();
  void MainMenu();
  void Restart();

  bool shown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPaused();
  void OnResumed();
  EventLink pausedLink_, resumedLink_;
  bool shown_ = false;
  float timeScaleBefore_ = 1;
  bool listenerPausedBefore_ = false;
};

}  // namespace tmpl
