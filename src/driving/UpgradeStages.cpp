/*
 * Reads five lists of stage factors from JSON, checks their shape and serves them by part name.
 * ReadJson bounds each factor to 0.01 to 10, and Validate then relies on Of to reach every list by
 * its name in kParts.
 */
#include "driving/UpgradeStages.h"

#include "platform/engine/resources.h"

namespace game {
namespace {
// A stage factor far past this would turn a car's torque or top speed into nonsense.
constexpr double kMaxFactor = 10;
const char* const kParts[] = {"Engine", "Suspension", "Brake", "Turbo", "Exhaust"};
}  // namespace

const UpgradeStages* UpgradeStages::Instance() { return engine::Resources::Load<UpgradeStages>("UpgradeStages"); }

const std::vector<float>* UpgradeStages::Of(const std::string& part) const {
  // Must stay in the order of kParts, since the index of the matching name picks the list.
  const std::vector<float>* all[] = {&Engine, &Suspension, &Brake, &Turbo, &Exhaust};
  for (size_t i = 0; i < std::size(kParts); ++i)
    if (part == kParts[i]) return all[i];
  return nullptr;
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, UpgradeStages& s) {
  r.Field(j, "Engine", s.Engine, 0.01, kMaxFactor);
  r.Field(j, "Suspension", s.Suspension, 0.01, kMaxFactor);
  r.Field(j, "Brake", s.Brake, 0.01, kMaxFactor);
  r.Field(j, "Turbo", s.Turbo, 0.01, kMaxFactor);
  r.Field(j, "Exhaust", s.Exhaust, 0.01, kMaxFactor);
}

void Validate(engine::JsonReader& r, UpgradeStages& s) {
  for (const char* part : kParts) {
    // Never null, because the name comes from kParts itself.
    const std::vector<float>& f = *s.Of(part);
    // Checked before f[0] is read, so an empty list fails here.
    if (f.size() != UpgradeStages::kStages) return r.FailField(part, "must list the factors of stages 0 to 5");
    if (f[0] != 1) return r.FailField(std::string(part) + "[0]", "must be 1 (the stock part)");
  }
}

}  // namespace game
