#include "garage/appearance/KX_UI_Spoiler.h"

#include <string>

#include "economy/KX_API.h"
#include "garage/appearance/ShownCar.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/engine/ui/text.h"
#include "platform/template/spoiler_manager.h"

namespace game {

using engine::Prefs;

tmpl::SpoilerManager* KX_UI_Spoiler::Manager() const { return world().FindObjectOfType<tmpl::SpoilerManager>(); }

void KX_UI_Spoiler::OnEnable() {
  // Spoilers show their own price, the one Buy charges.
  const std::string text = engine::fmtn::Grouped(price);
  if (moneyText) moneyText->SetText(text);
  if (goldText) goldText->SetText(text);
  CheckPurchase();
}

void KX_UI_Spoiler::ShowOwnership(const std::string& root) {
  if (Prefs::GetInt(root + "Spoiler" + std::to_string(spoilerIndex)) == 1) {
    purchased = true;
    engine::Show(checkIcon, Prefs::GetInt(root + "Spoiler", -1) == spoilerIndex);
    engine::Show(purchaseButton, false);
    engine::Show(moneyIcon, false);
    engine::Show(goldIcon, false);
    return;
  }
  purchased = false;
  engine::Show(purchaseButton, true);
  if (money) engine::Show(moneyIcon, true);
  else if (gold) engine::Show(goldIcon, true);
}

void KX_UI_Spoiler::CheckPurchase() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  Prefs::SetString("SpoilerManager", root);
  ShowOwnership(root);
}

void KX_UI_Spoiler::CheckButtons() {
  engine::Show(checkIcon, false);
  engine::Show(moneyIcon, false);
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  ShowOwnership(manager->RootName());
}

void KX_UI_Spoiler::RefreshSiblings() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  for (engine::Transform* t : parent->children())
    if (auto* b = t->gameObject().GetComponent<KX_UI_Spoiler>()) b->CheckPurchase();
}

void KX_UI_Spoiler::Upgrade() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  Prefs::SetInt("SpoilerButtonIndex", spoilerIndex);
  if (purchased) Prefs::SetInt(manager->RootName() + "Spoiler", spoilerIndex);
  manager->Upgrade(spoilerIndex);
  RefreshSiblings();
  engine::Show(purchaseButton, false);
  CheckPurchase();
}

void KX_UI_Spoiler::Purchase() {
  tmpl::SpoilerManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  if (Prefs::GetInt(root + "Spoiler" + std::to_string(spoilerIndex)) == 1) {
    engine::Log::Info("spoiler {} is already owned by '{}'; nothing bought", spoilerIndex, root);
    return;
  }
  if (money) {
    if (KX_API::GetCurrency() < price) return Money();
    KX_API::ConsumeCurrency(price);
  } else if (gold) {
    if (KX_API::GetGold() < price) return Gold();
    KX_API::ConsumeGold(price);
  } else {
    engine::Log::Warning("spoiler button '{}' is sold for neither cash nor gold; nothing bought", name());
    return;
  }
  Prefs::SetInt("Spoiler", Prefs::HasKey("Spoiler") ? Prefs::GetInt("Spoiler") + 1 : 1);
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
