/*
 * Holds the display and payment rules of the shop buttons, while the callers store ownership
 * themselves.
 */
#include "garage/appearance/ShopButton.h"

#include "economy/KX_API.h"

namespace game {

bool ShowShopOwnership(const ShopButtonParts& parts, bool owned, bool selected, bool money, bool gold) {
  if (owned) {
    engine::Show(parts.checkIcon, selected);
    engine::Show(parts.purchaseButton, false);
    engine::Show(parts.moneyIcon, false);
    engine::Show(parts.goldIcon, false);
    return true;
  }
  // The tick keeps its state here, so a caller that needs it gone hides it first.
  engine::Show(parts.purchaseButton, true);
  if (money) engine::Show(parts.moneyIcon, true);
  else if (gold) engine::Show(parts.goldIcon, true);
  return false;
}

ShopCharge ChargeShop(bool money, bool gold, int price) {
  if (money) {
    // A balance equal to the price is enough: 500 buys at 500 and leaves 0.
    if (KX_API::GetCurrency() < price) return ShopCharge::ShortOfCash;
    KX_API::ConsumeCurrency(price);
    return ShopCharge::Paid;
  }
  if (gold) {
    if (KX_API::GetGold() < price) return ShopCharge::ShortOfGold;
    KX_API::ConsumeGold(price);
    return ShopCharge::Paid;
  }
  return ShopCharge::NotForSale;
}

}  // namespace game
