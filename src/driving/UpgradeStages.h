#pragma once
// The stage factors of the five staged parts: the upgrade screen's stage buttons carry them, and the stored
// factor of a part (its key prefix + Part + "UpgradeMultiplier") can only ever be one of them.
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

struct UpgradeStages {
  static constexpr int kStages = 6;  // stage 0 (stock) to 5
  // Per part, the factor of stages 0..5 on the car's stock value; stage 0 is 1.
  std::vector<float> Engine, Suspension, Brake, Turbo, Exhaust;

  // The table loaded by its resource name "UpgradeStages" (null after a logged error).
  static const UpgradeStages* Instance();
  // The factors of the part named `part` ("Engine" .. "Exhaust"), or null for another name.
  const std::vector<float>* Of(const std::string& part) const;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, UpgradeStages& s);
void Validate(engine::JsonReader& r, UpgradeStages& s);

}  // namespace game
