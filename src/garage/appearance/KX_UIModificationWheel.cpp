/*
 * Runs one wheel button, from its price label to preview, sale and selection. Being enabled takes
 * the price from the wheel list, refreshes the ownership display and looks up two wheel widths,
 * which a later tap stores in the preferences. Ownership and selection are kept in preference
 * keys: a tap, a purchase or a reset writes them first, then has the buttons of the panel read
 * them back. That refresh also sets `purchased`, which decides whether a tap may change the
 * selection. Mounting is left to the wheel manager.
 */
#include "garage/appearance/KX_UIModificationWheel.h"

#include <string>

#include "driving/CarUpgradeSystemController.h"
#include "economy/KX_PlayerCars.h"
#include "garage/appearance/KX_VehicleUpgrade_WheelManager.h"
#include "garage/appearance/KX_Wheels.h"
#include "garage/appearance/ShopButton.h"
#include "garage/appearance/ShownCar.h"
#include "garage/appearance/WheelLength.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

namespace {
// An absent key starts at 1. "Wheels" carries no car prefix, so stock grants and purchases of
// different cars add up in one count.
void AddOne(const char* key) { Prefs::SetInt(key, Prefs::HasKey(key) ? Prefs::GetInt(key) + 1 : 1); }
}  // namespace

KX_VehicleUpgrade_WheelManager* KX_UIModificationWheel::Manager() const {
  return ShownCarPart<KX_VehicleUpgrade_WheelManager>(world());
}

void KX_UIModificationWheel::OnEnable() {
  const KX_Wheels::Wheels* row = wheelList ? wheelList->Row(wheelIndex) : nullptr;
  // Without a row there is nothing to price or sell, so the button is left as it was, with no
  // refresh.
  if (!row) {
    engine::Log::Error("wheel button '{}': wheel {} is not in the wheel list", name(), wheelIndex);
    return;
  }
  // The price shown is the price charged.
  if (price != row->price) {
    engine::Log::Warning("wheel button '{}': price {} differs from the wheel list's {}; the list's is used", name(), price,
                         row->price);
    price = row->price;
  }
  const std::string text = engine::fmtn::Grouped(row->price);
  if (moneyText) moneyText->SetText(text);
  if (goldText) goldText->SetText(text);
  CheckPurchase();
  // A wheel with no source car in the list keeps its previous width.
  if (carList)
    if (const int source = KX_Wheels::SourceCar(row->wheel, *carList); source >= 0)
      wheelLength = WheelLength::OfModel(carList->cars[static_cast<size_t>(source)].playerCar);
  if (vehicle::VDX_CarController* car = ShownCar(world(), sceneManager.get()))
    if (auto* len = car->gameObject().GetComponentInParent<WheelLength>()) wheelLengthSelectedCar = len->length;
}

void KX_UIModificationWheel::CheckPurchase() {
  KX_VehicleUpgrade_WheelManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  // Reset builds its key from this stored name, so a refresh for the shown car has to come before
  // it.
  Prefs::SetString("WheelManager", root);
  vehicle::VDX_CarController* car = ShownCar(world(), sceneManager.get());
  if (!car) return;
  const KX_Wheels::Wheels* row = wheelList ? wheelList->Row(wheelIndex) : nullptr;
  auto* upgrades = car->gameObject().GetComponentInParent<CarUpgradeSystemController>();
  // Needs the car to have no selection yet, and the writes below end that state, so the grant does
  // not repeat. Just the button of the car's own wheel passes: for root R and index 3 it stores
  // RWheel = 3 and RWheel3 = 1.
  if (row && upgrades && !Prefs::HasKey(root + "Wheel") && row->wheel == "Wheel_" + upgrades->carName) {
    AddOne("Wheels");
    Prefs::SetInt(root + "Wheel", wheelIndex);
    Prefs::SetInt(root + "Wheel" + std::to_string(wheelIndex), 1);
  }
  ShowOwnership(root);
}

void KX_UIModificationWheel::ShowOwnership(const std::string& root) {
  const bool owned = Prefs::GetInt(root + "Wheel" + std::to_string(wheelIndex)) == 1;
  // The default -1 keeps wheel 0 from passing for the selected one when nothing is stored.
  purchased = ShowShopOwnership({checkIcon, purchaseButton, moneyIcon, goldIcon}, owned,
                                Prefs::GetInt(root + "Wheel", -1) == wheelIndex, money, gold);
}

void KX_UIModificationWheel::CheckButtons() {
  // The display of an unowned wheel does not touch the tick, so it is cleared here first.
  engine::Show(checkIcon, false);
  engine::Show(moneyIcon, false);
  KX_VehicleUpgrade_WheelManager* manager = Manager();
  if (!manager) return;
  ShowOwnership(manager->RootName());
}

void KX_UIModificationWheel::RefreshSiblings() { RefreshShopButtons<KX_UIModificationWheel>(*this); }

void KX_UIModificationWheel::Upgrade() {
  KX_VehicleUpgrade_WheelManager* manager = Manager();
  if (!manager) return;
  Prefs::SetInt("WheelButtonIndex", wheelIndex);
  // An unowned wheel is mounted as a preview without being selected, so the stored selection can
  // still be mounted again.
  if (purchased) Prefs::SetInt(manager->RootName() + "Wheel", wheelIndex);
  Prefs::SetFloat("WheelLength", wheelLength);
  Prefs::SetFloat("WheelLengthSelectedCar", wheelLengthSelectedCar);
  manager->UpdateWheel(wheelIndex);
  RefreshSiblings();
  // Must come before CheckPurchase, which brings the control back if the wheel is still unowned.
  engine::Show(purchaseButton, false);
  CheckPurchase();
}

void KX_UIModificationWheel::Acquire(const std::string& root) {
  Prefs::SetInt(root + "Wheel", wheelIndex);
  Prefs::SetInt(root + "Wheel" + std::to_string(wheelIndex), 1);
}

void KX_UIModificationWheel::Purchase() {
  KX_VehicleUpgrade_WheelManager* manager = Manager();
  if (!manager) return;
  const std::string root = manager->RootName();
  // Asks the stored key, not `purchased`, which is only as recent as the last refresh.
  if (Prefs::GetInt(root + "Wheel" + std::to_string(wheelIndex)) == 1) {
    engine::Log::Info("wheel {} is already owned by '{}'; nothing bought", wheelIndex, root);
    return;
  }
  // Charged before any key is written, so the three refusals below leave ownership and selection
  // alone.
  const ShopCharge paid = ChargeShop(money, gold, price);
  if (paid == ShopCharge::ShortOfCash) return Money();
  if (paid == ShopCharge::ShortOfGold) return Gold();
  if (paid == ShopCharge::NotForSale) {
    engine::Log::Warning("wheel button '{}' is sold for neither cash nor gold; nothing bought", name());
    return;
  }
  AddOne("Wheels");
  Acquire(root);
  // The cash path updates the buttons but mounts nothing.
  if (money) {
    RefreshSiblings();
    CheckPurchase();
  } else {
    // No refresh has run since Acquire, so the flag is set by hand for Upgrade to take the wheel
    // as owned.
    purchased = true;
    Upgrade();  // a gold wheel is mounted and every button refreshed as by a tap
  }
  engine::Show(purchaseButton, false);
}

void KX_UIModificationWheel::Reset() {
  KX_VehicleUpgrade_WheelManager* manager = Manager();
  if (!manager) return;
  // Stored before the refresh, which reads the selection to place the tick.
  Prefs::SetInt(Prefs::GetString("WheelManager") + "Wheel", wheelIndex);
  RefreshSiblings();
  manager->UpdateWheel(wheelIndex);
  CheckPurchase();
  engine::Show(purchaseButton, false);
}

void KX_UIModificationWheel::Money() { StartCoroutine(ShowFor(descriptionMoney, kNoticeSeconds)); }

void KX_UIModificationWheel::Gold() { StartCoroutine(ShowFor(descriptionGold, kNoticeSeconds)); }

}  // namespace game
