/*
 * Offers one drawn reward per weekday change until fifteen cards have been turned. Start renews
 * the day's card, OfferLater opens the panel and Spin draws, leaving the result in the public
 * fields. A face-down card then passes in its own parts through the underscore setters and calls
 * ShowCard, which pays and sets off the cover fade that Update carries out. Prefs keep the number
 * of turned cards in CardDay and the state of the day's card in CardSystemIndex, 1 for due and 0
 * for drawn.
 */
#include "rewards/CardSystem.h"

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace game {

using engine::Prefs;
using engine::Show;

namespace {
constexpr int kCardsInAll = 15;
constexpr int kGoldRowsFrom = 8;

// Hides every picture of a group, then shows picture `index` when it exists.
void ShowPicture(const engine::Ref<engine::GameObject>& group, int index, bool show) {
  if (!group) return;
  const auto& kids = group->transform().children();
  for (auto* k : kids) k->gameObject().SetActive(false);
  if (!show) return;
  // With the group already cleared, an index outside it leaves no picture on screen.
  if (index >= 0 && index < static_cast<int>(kids.size())) kids[static_cast<size_t>(index)]->gameObject().SetActive(true);
  else engine::Log::Error("card: no picture {} in '{}' ({} pictures)", index, group->name, kids.size());
}
}  // namespace

void CardSystem::Start() {
  if (!Prefs::HasKey("CardDay")) Prefs::SetInt("CardDay", 0);
  // CardDay counts turned cards from 0, so 14 still leaves one to offer and 15 switches the object
  // off.
  if (Prefs::GetInt("CardDay") >= kCardsInAll) {
    gameObject().SetActive(false);
    return;
  }
  if (!Prefs::HasKey("CardSystem")) Prefs::SetInt("CardSystem", 1);
  const int w = engine::Clock::Now().weekday;
  if (!Prefs::HasKey("CardSystemDay") || Prefs::GetInt("CardSystemDay") != w) {
    Prefs::SetInt("CardSystemDay", w);
    Prefs::SetInt("CardSystemIndex", 1);
  }
  StartCoroutine(OfferLater());
}

engine::Routine CardSystem::OfferLater() {
  co_await engine::WaitSeconds(0.1);
  // The keys are read after the wait, so a name stored meanwhile still counts.
  if (!Prefs::HasKey("Username") || Prefs::GetInt("CardSystemIndex") != 1) co_return;
  Show(cardPanel, true);
  Show(mainPanel, false);
  Spin();
}

void CardSystem::Spin() {
  if (!rewardList) {
    engine::Log::Error("card: no card table is set; no card is drawn");
    return;
  }
  // The fourth value is the key flag; it is not copied back, since a card pays cash or gold only.
  DrawResult r{possibility, cash, gold, false, amount, iconIndex_};
  DrawByPosition(rewardList->parts, cardMultiplier, Prefs::GetInt("Exp"), kGoldRowsFrom, DrawPossibility(), r, true);
  possibility = r.possibility;
  cash = r.cash;
  gold = r.gold;
  amount = r.amount;
  iconIndex_ = r.iconIndex;
  drawPending_ = true;
  Prefs::SetInt("CardSystemIndex", 0);
}

void CardSystem::_CardBG(ui::Image* cover) { lockImage_ = cover; }
void CardSystem::_Reward(ui::Text* label) {
  // Needs Spin to have run, as it prints the amount of the current draw.
  if (label) label->SetText(std::to_string(amount));
}
void CardSystem::_CashIcons(engine::GameObject* pictures) { cashIcons_ = pictures; }
void CardSystem::_GoldIcons(engine::GameObject* pictures) { goldIcons_ = pictures; }
void CardSystem::_Cash(engine::GameObject* mark) { cashIcon_ = mark; }
void CardSystem::_Gold(engine::GameObject* mark) {
  goldIcon_ = mark;
  CardViewButton();
}
void CardSystem::CardViewButton() { Show(collectButton, true); }

void CardSystem::ShowCard() {
  // One card per draw: the other face-down cards neither pay nor count.
  if (!drawPending_) {
    engine::Log::Info("card: no card drawn to reveal");
    return;
  }
  // Cleared before paying, so turning a second card stops at the test above.
  drawPending_ = false;
  ShowPicture(cashIcons_, iconIndex_, false);
  ShowPicture(goldIcons_, iconIndex_, false);
  Show(cashIcon_, false);
  Show(goldIcon_, false);
  if (cash) {
    ShowPicture(cashIcons_, iconIndex_, true);
    Show(cashIcon_, true);
    Show(goldIcon_, false);
  }
  if (gold) {
    ShowPicture(goldIcons_, iconIndex_, true);
    Show(goldIcon_, true);
    Show(cashIcon_, false);
  }
  WinButton();
  a_ = 0;
  check_ = true;
  Show(collectButton, true);
  Prefs::SetInt("CardDay", Prefs::GetInt("CardDay") + 1);
}

void CardSystem::WinButton() {
  if (cash) KX_API::AddCurrency(amount);
  if (gold) KX_API::AddGold(amount);
}

void CardSystem::Update() {
  if (!check_) return;
  ui::Image* cover = lockImage_.get();
  if (!cover) {
    check_ = false;
    return;
  }
  // The fixed step, not the frame time: the fade moves a constant amount per frame.
  a_ += speedAlpha * time().fixedDeltaTime;
  cover->color.a = 1 - a_;
  if (a_ > 0.9f) {
    check_ = false;
    // Full alpha is restored just before hiding, so the cover is opaque if it is activated again.
    cover->color.a = 1;
    cover->gameObject().SetActive(false);
  }
}

}  // namespace game
