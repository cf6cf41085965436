#pragma once
// Stage buttons of the five staged parts (stages 0..5, 0 the stock part): each prices its stage for the
// active car from the price factors and the car's row of the stage price table, shows the price and
// the stage's state (bought, selected, next to buy, locked) and carries the stage's factor on the car.
#include <string>

#include "garage/performance/StageButton.h"

namespace game {

class JSONReader;
class TuningManager;

enum class UpgradePart { Engine, Suspension, Brake, Turbo, Exhaust };
// The staged parts in the order the screen refreshes, buys and selects them.
inline constexpr UpgradePart kStagedParts[] = {UpgradePart::Engine, UpgradePart::Suspension, UpgradePart::Brake,
                                               UpgradePart::Turbo, UpgradePart::Exhaust};
// "Engine", "Suspension", ...: the part's word in the stored keys.
const char* PartName(UpgradePart part);

class UpgradeStageButton : public StageButtonBase {
 public:
  float multiple = 1;                      // the stage's factor on the part's car value, relative to stock
  engine::Ref<JSONReader> carList;         // the stage price table
  engine::Ref<TuningManager> tuningManager;  // the price factors

  virtual UpgradePart part() const = 0;
  // The part's factor in the price formula.
  virtual float PartFactor(const TuningManager& f) const = 0;

  void PriceForCar() override;
  void Check() override;

 protected:
  // The refresh after the price: texts, stored-stage seeds and the button's state.
  void ShowState();
  std::string Key(const std::string& suffix) const { return carName + suffix; }
};

class Upgrades_Brake : public UpgradeStageButton {
 public:
  UpgradePart part() const override { return UpgradePart::Brake; }
  float PartFactor(const TuningManager& f) const override;
};

class Upgrades_Suspension : public UpgradeStageButton {
 public:
  UpgradePart part() const override { return UpgradePart::Suspension; }
  float PartFactor(const TuningManager& f) const override;
};

class Upgrades_Turbo : public UpgradeStageButton {
 public:
  UpgradePart part() const override { return UpgradePart::Turbo; }
  float PartFactor(const TuningManager& f) const override;
};

class Upgrades_Exhaust : public UpgradeStageButton {
 public:
  UpgradePart part() const override { return UpgradePart::Exhaust; }
  float PartFactor(const TuningManager& f) const override;
};

// The engine's button is also priced when it is enabled, for the car of its last refresh; its refresh
// starts with the button locked and unmarked.
class Upgrades_Engine : public UpgradeStageButton {
 public:
  UpgradePart part() const override { return UpgradePart::Engine; }
  float PartFactor(const TuningManager& f) const override;
  void Check() override;

 protected:
  void OnEnable() override;
};

}  // namespace game
