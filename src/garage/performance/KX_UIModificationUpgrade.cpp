/*
 * Sells upgrades one tap at a time, with the template upgrade manager as the source of truth for
 * levels. Upgrade tries to buy and then starts a coroutine that refreshes the label and the cached
 * fullyUpgraded flag through CheckPurchase. Without a manager, both buying and refreshing do
 * nothing.
 */
#include "garage/performance/KX_UIModificationUpgrade.h"

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/template/info_popup.h"
#include "platform/template/upgrade_manager.h"

namespace game {

namespace {
// The kind is at its maximum: level 5 (or more), or the nitrous bought.
bool Full(const tmpl::UpgradeManager& m, KX_UIModificationUpgrade::UpgradeClass kind) {
  using K = KX_UIModificationUpgrade::UpgradeClass;
  switch (kind) {
    case K::Engine: return m.engineLevel() >= tmpl::UpgradeManager::kMaxLevel;
    case K::Handling: return m.handlingLevel() >= tmpl::UpgradeManager::kMaxLevel;
    case K::Brake: return m.brakeLevel() >= tmpl::UpgradeManager::kMaxLevel;
    case K::NOS: return m.nosBought();
    case K::Speed: return m.speedLevel() >= tmpl::UpgradeManager::kMaxLevel;
  }
  // Reached only by a value outside the enum; calling it full means Buy takes no money for it.
  return true;
}
}  // namespace

void KX_UIModificationUpgrade::CheckPurchase() {
  tmpl::UpgradeManager* m = tmpl::UpgradeManager::Instance();
  if (!m) return;
  fullyUpgraded = Full(*m, upgradeClass);
  // The icon should be active exactly when the kind is not full, so equal values mean it is in the
  // wrong state. It is switched only then.
  if (priceImage && priceImage->gameObject().activeSelf() == fullyUpgraded) priceImage->gameObject().SetActive(!fullyUpgraded);
  const std::string label = fullyUpgraded ? "UPGRADED" : std::to_string(upgradePrice);
  if (priceLabel && priceLabel->text != label) priceLabel->SetText(label);
}

void KX_UIModificationUpgrade::Upgrade() {
  if (!fullyUpgraded) Buy();
  // Started whether or not anything was bought. Until it runs, fullyUpgraded keeps its old value.
  StartCoroutine(CheckPurchase2());
}

void KX_UIModificationUpgrade::Buy() {
  tmpl::UpgradeManager* m = tmpl::UpgradeManager::Instance();
  if (!m) return;
  const int cash = KX_API::GetCurrency();
  if (cash < upgradePrice) {
    // With a price of 2500 and 1800 in cash the pop-up asks for 700 more. The subtraction is done
    // in long long so that it cannot overflow int.
    if (auto* popup = tmpl::InfoPopup::Instance())
      popup->ShowInfo("Not Enough Coins",
                      "You have to earn " + std::to_string(static_cast<long long>(upgradePrice) - cash) +
                          " more coins to purchase this upgrade",
                      tmpl::InfoType::NotEnoughMoney);
    return;
  }
  // Read afresh from the manager, because a second tap before the delayed refresh still sees the
  // old flag; without this the player would pay at the maximum.
  if (Full(*m, upgradeClass)) return;
  switch (upgradeClass) {
    case UpgradeClass::Engine: m->UpgradeEngine(); break;
    case UpgradeClass::Handling: m->UpgradeHandling(); break;
    case UpgradeClass::Brake: m->UpgradeBrake(); break;
    case UpgradeClass::NOS: m->UpgradeNOS(); break;
    case UpgradeClass::Speed: m->UpgradeSpeed(); break;
  }
  KX_API::ConsumeCurrency(upgradePrice);
}

engine::Routine KX_UIModificationUpgrade::CheckPurchase2() {
  co_await engine::NextFixedStep{};
  CheckPurchase();
}

}  // namespace game
