#include "frontend/Player_MainMenu.h"

#include "economy/KX_API.h"
#include "frontend/PlayerName.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;

void Player_MainMenu::Start() {
  if (goldText) goldText->SetText(engine::fmtn::Grouped(gold));
  if (!Prefs::HasKey("Username")) {
    engine::Show(usernamePanel, true);
    return;
  }
  ShowName();
}

void Player_MainMenu::ShowName() {
  if (usernameText) usernameText->SetText(Prefs::GetString("Username"));
}

void Player_MainMenu::StartButton() {
  const auto name = CleanPlayerName(usernameInput ? usernameInput->text() : "");
  if (!name) return;  // the panel stays open for another try
  Prefs::SetString("Username", *name);
  engine::Show(usernamePanel, false);
  ShowName();
}

void Player_MainMenu::CancelButton() { engine::Show(usernamePanel, false); }

void Player_MainMenu::ChangeName() {
  engine::Show(usernamePanel, true);
  engine::Show(startButton, false);
  engine::Show(changeNameObjects, true);
}

void Player_MainMenu::OkayButton() {
  if (KX_API::GetGold() < gold) {
    StartCoroutine(Notice());
    return;
  }
  const auto name = CleanPlayerName(usernameInput ? usernameInput->text() : "");
  if (!name) {
    engine::Log::Info("rename: '{}' is no usable name; nothing charged", usernameInput ? usernameInput->text() : "");
    return;
  }
  KX_API::ConsumeGold(gold);
  Prefs::SetString("Username", *name);
  ShowName();
  if (goldTextTop) goldTextTop->SetText(engine::fmtn::Grouped(Prefs::GetInt("Gold")));
}

engine::Routine Player_MainMenu::Notice() {
  if (descriptionText) engine::Show(engine::Ref<engine::GameObject>(&descriptionText->gameObject()), true);
  co_await engine::WaitSeconds(5);
  if (descriptionText) engine::Show(engine::Ref<engine::GameObject>(&descriptionText->gameObject()), false);
}

}  // namespace game
