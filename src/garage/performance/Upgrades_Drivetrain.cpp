/*
 * Prices one drive-type button for the active car and shows whether its type is owned, selected or
 * for sale. Check finds the car, lets PriceForCar work out the price, then sets the marks from the
 * stored keys. These hold one owned flag per type and a single selected type.
 */
#include "garage/performance/Upgrades_Drivetrain.h"

#include <string>

#include "driving/CarUpgradeSystemController.h"
#include "garage/performance/ActiveCar.h"
#include "garage/performance/JSONReader_Drivetrain.h"
#include "garage/performance/TuningManager.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

const char* DriveTypeName(int type) {
  static const char* const names[] = {"FWD", "RWD", "AWD"};
  return type >= 0 && type <= 2 ? names[type] : "";
}

void Upgrades_Drivetrain::PriceForCar() {
  StartFromAuthored();
  if (!carListDrivetrain || !tuningManager) {
    engine::Log::Warning("drive type {}: no price table or factors; the authored price stays", stage);
    return;
  }
  for (const JSONReader_Drivetrain::CarProperties& row : carListDrivetrain->Table().car) {
    if (row.Car != carName) continue;
    // Cleared before the tests, so a car whose row cannot be priced is not for sale. A car without
    // a row skips this and keeps its starting price.
    money = gold = false;
    if (!row.priced || !tuningManager->Usable()) continue;  // logged at load: not for sale
    Take(pricing::DrivetrainPrice(*tuningManager, tuningManager->TypeFactor(stage), row.Popularity, row.Index, stage));
  }
}

void Upgrades_Drivetrain::Check() {
  CarUpgradeSystemController* car = ActiveCarUpgrades(sceneManager, world(), "drive-type button");
  if (!car) return;
  carName = car->carName;
  PriceForCar();
  ShowPriceText();

  const std::string selected = carName + "SelectedDrivetrainStageNo";
  if (!Prefs::HasKey(selected)) {
    // The car's own type is owned and selected; seeded once, so a later purchase is never overwritten.
    int own = car->carController() ? static_cast<int>(car->carController()->driveType) : 0;
    // An unknown type falls back to 0, FWD, so that one valid type is owned and selected.
    if (own < 0 || own > 2) own = 0;
    Prefs::SetInt(carName + "PurchaseDrivetrainStageNo" + std::to_string(own), 1);
    Prefs::SetInt(selected, own);
  }
  const bool owned = Prefs::GetInt(carName + "PurchaseDrivetrainStageNo" + std::to_string(stage)) == 1;
  const bool isSelected = Prefs::GetInt(selected) == stage;
  ShowPriceMark(!owned && !isSelected);
  engine::Show(checkImage, isSelected);
  // An owned type that is not selected stays tappable, so the player can switch back to it without
  // paying.
  SetInteractable(!isSelected);
}

}  // namespace game
