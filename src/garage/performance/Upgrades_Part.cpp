/*
 * Prices a stage button for the active car and sets its locked, selected and buyable look. Check
 * drives the refresh: it takes the active car, prices the stage from the car's table row and the
 * price factors, and ShowState then compares the stage with the stored bought and selected stages.
 * The part classes supply the part and its factor; the engine's also resets its button before the
 * refresh and prices again on enable.
 */
#include "garage/performance/Upgrades_Part.h"

#include "garage/performance/JSONReader.h"
#include "garage/performance/TuningManager.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

namespace game {

using engine::Prefs;

const char* PartName(UpgradePart part) {
  switch (part) {
    case UpgradePart::Engine: return "Engine";
    case UpgradePart::Suspension: return "Suspension";
    case UpgradePart::Brake: return "Brake";
    case UpgradePart::Turbo: return "Turbo";
    case UpgradePart::Exhaust: return "Exhaust";
  }
  return "";
}

float Upgrades_Brake::PartFactor(const TuningManager& f) const { return f.brake; }
float Upgrades_Suspension::PartFactor(const TuningManager& f) const { return f.suspension; }
float Upgrades_Turbo::PartFactor(const TuningManager& f) const { return f.turbo; }
float Upgrades_Exhaust::PartFactor(const TuningManager& f) const { return f.exhaust; }
float Upgrades_Engine::PartFactor(const TuningManager& f) const { return f.ecu; }

void UpgradeStageButton::PriceForCar() {
  StartFromAuthored();
  if (!carList || !tuningManager) {
    engine::Log::Warning("{} stage {}: no price table or factors; the authored price stays", PartName(part()), stage);
    return;
  }
  for (const JSONReader::Car& row : carList->Table().car) {
    // The loop does not stop at a match, so of several rows for one car the last decides; a car
    // without a row keeps the authored price.
    if (row.Cars != carName) continue;
    money = gold = false;  // a matching row decides afresh
    if (!row.priced || !tuningManager->Usable()) continue;  // logged at load: not for sale
    const TuningManager& f = *tuningManager;
    Take(pricing::StagePrice(f, f.StageFactor(stage), PartFactor(f), f.TierFactor(JSONReader::TierWord(row.Tier)),
                             row.Popularity, row.Index, stage));
  }
}

void UpgradeStageButton::Check() {
  if (!TakeActiveCar()) return;
  PriceForCar();
  ShowState();
}

void UpgradeStageButton::ShowState() {
  ShowPriceText();
  const std::string part = PartName(this->part());
  const std::string bought = Key("Purchase" + part + "StageNo"), selected = Key("Selected" + part + "StageNo");
  if (!Prefs::HasKey(bought)) Prefs::SetInt(bought, 0);
  if (!Prefs::HasKey(selected)) Prefs::SetInt(selected, 0);
  // With p = 2, stage 3 is the one that can be tapped, stages 4 and 5 show the lock, and stages 0
  // to 2 lose the price mark.
  const int p = Prefs::GetInt(bought);
  engine::Show(lockedImage, stage > p + 1);
  engine::Show(checkImage, stage == Prefs::GetInt(selected));
  ShowPriceMark(stage > p);
  SetInteractable(stage == p + 1);
}

void Upgrades_Engine::Check() {
  // Set before the car is taken, so that an early return leaves no lock, price mark or tappable
  // button from an earlier refresh.
  SetInteractable(false);
  engine::Show(lockedImage, false);
  ShowPriceMark(false);
  if (!TakeActiveCar()) return;
  PriceForCar();  // also here, so a car switched in the showroom never shows the last car's engine prices
  ShowState();
}

void Upgrades_Engine::OnEnable() {
  if (!carName.empty()) PriceForCar();
}

}  // namespace game
