/*
 * Keeps the price state that stage buttons share and shows it. Since a computed price overwrites
 * the same public fields that hold the authored one, a computation should begin with
 * StartFromAuthored and then call Take, or values of the previous car would remain.
 */
#include "garage/performance/StageButton.h"

#include "driving/CarUpgradeSystemController.h"
#include "garage/performance/ActiveCar.h"
#include "platform/engine/format.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace game {

void StageButtonBase::StartFromAuthored() {
  // The copy is made on the first call only; by the second, the fields may already hold a computed
  // price.
  if (!authoredTaken_) {
    authoredTaken_ = true;
    authoredMoney_ = money;
    authoredGold_ = gold;
    authoredPrice_ = price;
  }
  money = authoredMoney_;
  gold = authoredGold_;
  price = authoredPrice_;
}

void StageButtonBase::Take(const pricing::Price& p) {
  money = p.currency == pricing::Currency::Cash;
  gold = p.currency == pricing::Currency::Gold;
  // With no currency both flags are cleared but price keeps its former number, which ShowPriceText
  // then does not write.
  if (p.currency != pricing::Currency::None) price = p.amount;
}

bool StageButtonBase::TakeActiveCar() {
  CarUpgradeSystemController* car = ActiveCarUpgrades(sceneManager, world(), "stage button");
  if (!car) return false;
  carName = car->carName;
  return true;
}

void StageButtonBase::ShowPriceText() {
  if (money && moneyText) moneyText->SetText(engine::fmtn::Grouped(price));
  else if (gold && goldText) goldText->SetText(engine::fmtn::Grouped(price));
}

void StageButtonBase::ShowPriceMark(bool shown) {
  engine::Show(moneyImage, shown && money);
  // Cash wins if both flags are set, so the two marks never show together.
  engine::Show(goldImage, shown && !money && gold);
}

void StageButtonBase::SetInteractable(bool on) {
  if (auto* b = GetComponent<ui::Button>()) b->interactable = on;
}

}  // namespace game
