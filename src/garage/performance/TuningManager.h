#pragma once
// The price factors of the garage's performance upgrades: one set per menu scene, read from the data
// asset "TuningManager" and only read by the stage buttons.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_reader.h"

namespace game {

// The factor set as authored; an unset factor is 0.
struct TuningFactors {
  float tuningMultiplier = 0;      // last multiplier of every staged price
  float drivetrainMultiplier = 0;  // multiplier of a drive-type price, before the type factor
  float ecu = 0, suspension = 0, brake = 0, turbo = 0, exhaust = 0;  // part factors
  std::vector<float> stages;       // stage factors; element s - 1 is stage s (1..5)
  float tier1 = 0, tier2 = 0, tier3 = 0, tier4 = 0, tier5 = 0;       // by the tier word "1".."5"
  float cash = 0, gold = 0;                      // currency factors of staged prices
  float drivetrainCash = 0, drivetrainGold = 0;  // currency factors of drive-type prices
  float fwd = 0, rwd = 0, awd = 0;               // type factors of FWD 0, RWD 1, AWD 2
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, TuningFactors& f);
// Whole-set checks: five stage factors and positive multipliers.
void Validate(engine::JsonReader& r, const TuningFactors& f);

class TuningManager : public engine::Component, public TuningFactors {
 public:
  // Copies the shipped factor set NAME.json; false (logged) on a bad file, which leaves nothing for sale.
  bool LoadFrom(const std::string& name = "TuningManager");
  // The factors can price anything: five positive stage factors and positive multipliers.
  bool Usable() const;
  // Stage factor of stage s: 1 for stage 0, else stages[s - 1]; 0 when there is none.
  float StageFactor(int s) const;
  // Factor of a tier word "1".."5"; 0 for any other word.
  float TierFactor(std::string_view word) const;
  // The type factor of drive type 0 FWD, 1 RWD, 2 AWD; 0 for any other.
  float TypeFactor(int type) const;

 private:
  bool refused_ = false;  // the last factor file was refused: nothing is for sale
};

}  // namespace game
