/*
 * Keeps the player's name in Prefs and on the menu. Start either opens the name panel or shows the
 * stored name. StartButton and OkayButton both take the text through TypedName, which shows a
 * refusal itself, so they just return without storing when it gives none. Notices run as ShowFor
 * routines.
 */
#include "frontend/Player_MainMenu.h"

#include "economy/KX_API.h"
#include "frontend/PlayerName.h"
#include "platform/engine/format.h"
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

std::optional<std::string> Player_MainMenu::TypedName() {
  std::string why;
  auto name = CleanPlayerName(usernameInput ? usernameInput->text() : "", &why);
  if (name) {
    if (refusal_) StopCoroutine(refusal_);
    if (refusedText) refusedText->gameObject().SetActive(false);
  } else {
    SayWhy(why);
  }
  return name;
}

// A text of exactly kNameMaxLength characters already brings up the notice, although
// CleanPlayerName still accepts it. The count is of the raw field text, before any character is
// dropped.
void Player_MainMenu::NameTyped(const std::string& text) {
  // The field takes no letter past the cap; once it is full, say so rather than drop keys unseen.
  if (NameCharacters(text) >= kNameMaxLength) SayWhy(NameLengthReason());
}

void Player_MainMenu::SayWhy(const std::string& why) {
  // An older timer left running would hide the new reason early: shown at 0 s and again at 3 s, it
  // would vanish at 5 s instead of 8 s.
  if (refusal_) StopCoroutine(refusal_);
  if (!refusedText) return;
  refusedText->SetText(why);
  refusal_ = StartCoroutine(ShowFor(engine::Ref<engine::GameObject>(&refusedText->gameObject())));
}

void Player_MainMenu::StartButton() {
  const auto name = TypedName();
  if (!name) return;  // the panel stays open for another try, saying why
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
  // The balance is checked first, so a player short of gold sees that notice and the name is not
  // judged. A balance equal to the price is enough.
  if (KX_API::GetGold() < gold) {
    if (descriptionText) StartCoroutine(ShowFor(engine::Ref<engine::GameObject>(&descriptionText->gameObject())));
    return;
  }
  const auto name = TypedName();
  if (!name) return;  // nothing charged
  KX_API::ConsumeGold(gold);
  Prefs::SetString("Username", *name);
  ShowName();
  if (goldTextTop) goldTextTop->SetText(engine::fmtn::Grouped(Prefs::GetInt("Gold")));
}

engine::Routine Player_MainMenu::ShowFor(engine::Ref<engine::GameObject> notice) {
  engine::Show(notice, true);
  co_await engine::WaitSeconds(5);
  engine::Show(notice, false);
}

}  // namespace game
