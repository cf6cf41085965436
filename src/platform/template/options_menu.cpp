#include "platform/template/options_menu.h"

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/world.h"

namespace tmpl {

namespace {
void Call(const std::function<void()>& f, const char* what) {
  if (f) f();
  else engine::Log::Warning("options menu: no {} in this scene", what);
}
}  // namespace

void OptionsMenu::Follow(engine::Event<>& paused, engine::Event<>& resumed) {
  pausedLink_.Bind(paused, [this] { OnPaused(); });
  resumedLink_.Bind(resumed, [this] { OnResumed(); });
  if (isActiveAndEnabled()) OnEnable();
}

void OptionsMenu::OnEnable() {
  pausedLink_.On();
  resumedLink_.On();
}

void OptionsMenu::OnDisable() {
  pausedLink_.Off();
  resumedLink_.Off();
}

void OptionsMenu::Update() {
  // Time may stand still here, but frames and input go on.
  if (engine::Input::Pressed("Pause")) PauseToggle();
}

void OptionsMenu::PauseToggle() { Call(togglePause, "pause toggle"); }

void OptionsMenu::MainMenu() {
  // The menu scene does not undo a pause it did not make.
  OnResumed();
  Call(mainMenu, "way back to the menu");
}

void OptionsMenu::Restart() { Call(restartGame, "restart"); }

void OptionsMenu::OnPaused() {
  if (shown_) return;
  shown_ = true;
  timeScaleBefore_ = world().time().timeScale;
  listenerPausedBefore_ = engine::AudioListener::pause();
  world().SetTimeScale(0);
  engine::AudioListener::SetPause(true);
  if (panel) panel->SetActive(true);
}

void OptionsMenu::OnResumed() {
  if (!shown_) return;
  shown_ = false;
  if (panel) panel->SetActive(false);
  // Back to what ran before the pause (another pause underneath stays in force).
  world().SetTimeScale(timeScaleBefore_);
  engine::AudioListener::SetPause(listenerPausedBefore_);
}

}  // namespace tmpl
