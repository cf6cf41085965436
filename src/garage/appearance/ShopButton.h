#pragma once
// What the wheel and spoiler buttons share: the ownership display, the refresh of the panel's other
// buttons and the charge of a purchase in the button's one currency (cash first).
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// The icons and controls of one shop button.
struct ShopButtonParts {
  const engine::Ref<engine::GameObject>& checkIcon;
  const engine::Ref<engine::GameObject>& purchaseButton;
  const engine::Ref<engine::GameObject>& moneyIcon;
  const engine::Ref<engine::GameObject>& goldIcon;
};

// Owned: the tick on the selected one, no buy control or price. Not owned: the buy control and the mark of
// the button's currency (cash when both flags are set). Returns `owned`.
bool ShowShopOwnership(const ShopButtonParts& parts, bool owned, bool selected, bool money, bool gold);

// What a purchase did: paid, or short of the button's currency (nothing charged).
enum class ShopCharge { Paid, ShortOfCash, ShortOfGold, NotForSale };
// Charges `price` in cash when `money` is set, else in gold when `gold` is set.
ShopCharge ChargeShop(bool money, bool gold, int price);

// CheckPurchase() on every button of type T beside `self` (itself included), in child order.
template <typename T>
void RefreshShopButtons(const engine::Component& self) {
  const engine::Transform* parent = self.transform().parent();
  if (!parent) return;
  for (engine::Transform* t : parent->children())
    if (auto* b = t->gameObject().GetComponent<T>()) b->CheckPurchase();
}

}  // namespace game
