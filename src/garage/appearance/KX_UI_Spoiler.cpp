/*
 * Runs one spoiler button in the same steps as the wheel button, but with the button's own price
 * and no first-visit grant. A tap has the spoiler manager show the spoiler and stores it as the
 * selection if it is owned. A purchase charges, stores ownership and selection and refreshes the
 * panel, without calling the manager to show anything, whichever currency is used.
 */
#include "garage/appearance/KX_UI_Spoiler.h"

#include <string>

#include "garage/appearance/ShopButton.h"
#include "garage/appearance/ShownCar.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/engine/ui/text.h"
#include "platform/template/spoiler_manager.h"

namespace game {

using engine::Prefs;

tmpl::SpoilerManager* KX_UI_Spoiler::Manager() const { return ShownCarPart<tmpl::SpoilerManager>(world()); }

void KX_UI_Spoiler::OnEnable() {
  // Spoilers show their own price, the one Buy charges.
  const std::string text = engine::fmtn::Grouped(price);
  if (moneyText) moneyText->SetText(text);
  if (goldText) goldText->SetText(text);
  CheckPurchase();
}

void KX_UI_Spoiler::ShowOwnership(const std::string& root) {
  const bool owned = Prefs::GetInt(root + "Spoiler" + std::to_string(spoilerIndex)) == 1;
  // With nothing stored the selection reads as -1, so spoiler 0 is not ticked by mistake. The
  // result is kept for Upgrade.
  purchased = ShowShopOwnership({checkIcon, purchaseButton, moneyIcon, goldIcon}, owned,
                                Prefs::GetInt(root + "Spoiler", -1) == spoilerIndex, money, gold);
}

void KX_UI_Spoiler::CheckPurchase() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  // Reset reads this name back to form its key.
  Prefs::SetString("SpoilerManager", root);
  ShowOwnership(root);
}

void KX_UI_Spoiler::CheckButtons() {
  // Cleared first because the unowned display leaves the tick as it finds it.
  engine::Show(checkIcon, false);
  engine::Show(moneyIcon, false);
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  ShowOwnership(manager->RootName());
}

void KX_UI_Spoiler::RefreshSiblings() { RefreshShopButtons<KX_UI_Spoiler>(*this); }

void KX_UI_Spoiler::Upgrade() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  Prefs::SetInt("SpoilerButtonIndex", spoilerIndex);
  // Relies on the last refresh; a preview of an unowned spoiler leaves the selection unchanged.
  if (purchased) Prefs::SetInt(manager->RootName() + "Spoiler", spoilerIndex);
  manager->Upgrade(spoilerIndex);
  RefreshSiblings();
  // CheckPurchase below shows it again for an unowned spoiler, so the order matters.
  engine::Show(purchaseButton, false);
  CheckPurchase();
}

void KX_UI_Spoiler::Purchase() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  // The stored key decides, so a second Buy on the same car takes no payment.
  if (Prefs::GetInt(root + "Spoiler" + std::to_string(spoilerIndex)) == 1) {
    engine::Log::Info("spoiler {} is already owned by '{}'; nothing bought", spoilerIndex, root);
    return;
  }
  const ShopCharge paid = ChargeShop(money, gold, price);
  if (paid == ShopCharge::ShortOfCash) return Money();
  if (paid == ShopCharge::ShortOfGold) return Gold();
  if (paid == ShopCharge::NotForSale) {
    engine::Log::Warning("spoiler button '{}' is sold for neither cash nor gold; nothing bought", name());
    return;
  }
  // A count across cars under the bare key "Spoiler"; the root name in front keeps each car's
  // selection key apart from it.
  Prefs::SetInt("Spoiler", Prefs::HasKey("Spoiler") ? Prefs::GetInt("Spoiler") + 1 : 1);
  // Both keys are written before the refresh that reads them. Buying spoiler 2 for root R stores
  // RSpoiler = 2 and RSpoiler2 = 1.
  Prefs::SetInt(root + "Spoiler", spoilerIndex);
  Prefs::SetInt(root + "Spoiler" + std::to_string(spoilerIndex), 1);
  RefreshSiblings();
  engine::Show(purchaseButton, false);
  CheckPurchase();
}

void KX_UI_Spoiler::Reset() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  Prefs::SetInt(Prefs::GetString("SpoilerManager") + "Spoiler", spoilerIndex);
  RefreshSiblings();
  manager->Upgrade(spoilerIndex);
  CheckPurchase();
  engine::Show(purchaseButton, false);
}

void KX_UI_Spoiler::Money() { StartCoroutine(ShowFor(descriptionMoney, kNoticeSeconds)); }

void KX_UI_Spoiler::Gold() { StartCoroutine(ShowFor(descriptionGold, kNoticeSeconds)); }

}  // namespace game
