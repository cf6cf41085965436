/*
 * Parses, checks and looks up the factors that garage prices are built from. ReadJson fills a
 * factor set and Validate refuses one that could not price anything; LoadFrom copies an accepted
 * set over the component's own fields. The lookups then turn a stage, tier word or drive type into
 * a factor, with 0 for an unknown one. Usable must hold before prices are taken from the set.
 */
#include "garage/performance/TuningManager.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

namespace {
// The finite test is needed for infinity, which would pass the comparison with 0.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, TuningFactors& f) {
  r.Field(j, "tuningMultiplier", f.tuningMultiplier);
  r.Field(j, "drivetrainMultiplier", f.drivetrainMultiplier);
  r.Field(j, "ecu", f.ecu);
  r.Field(j, "suspension", f.suspension);
  r.Field(j, "brake", f.brake);
  r.Field(j, "turbo", f.turbo);
  r.Field(j, "exhaust", f.exhaust);
  r.Field(j, "stages", f.stages);
  r.Field(j, "tier1", f.tier1);
  r.Field(j, "tier2", f.tier2);
  r.Field(j, "tier3", f.tier3);
  r.Field(j, "tier4", f.tier4);
  r.Field(j, "tier5", f.tier5);
  r.Field(j, "cash", f.cash);
  r.Field(j, "gold", f.gold);
  r.Field(j, "drivetrainCash", f.drivetrainCash);
  r.Field(j, "drivetrainGold", f.drivetrainGold);
  r.Field(j, "fwd", f.fwd);
  r.Field(j, "rwd", f.rwd);
  r.Field(j, "awd", f.awd);
}

void Validate(engine::JsonReader& r, const TuningFactors& f) {
  // More than five elements are accepted, but the loop below then requires the extra ones to be
  // positive too.
  if (f.stages.size() < 5) return r.FailField("stages", "must hold 5 stage factors (stage 5 reads element 4)");
  for (size_t i = 0; i < f.stages.size(); ++i)
    if (!Positive(f.stages[i])) return r.FailField("stages[" + std::to_string(i) + "]", "must be a positive number");
  if (!Positive(f.tuningMultiplier)) return r.FailField("tuningMultiplier", "must be a positive number");
  if (!Positive(f.drivetrainMultiplier)) return r.FailField("drivetrainMultiplier", "must be a positive number");
}

bool TuningManager::LoadFrom(const std::string& name) {
  const TuningFactors* f = engine::Resources::Load<TuningFactors>(name);
  // Set on each call, so a later good load lifts an earlier refusal. After a failure the old
  // factors stay in the fields, and only this flag makes Usable return false.
  refused_ = f == nullptr;
  if (!f) return false;  // logged by the loader with the file and field
  // Assigns the factor part alone; refused_ and the component state are untouched.
  static_cast<TuningFactors&>(*this) = *f;
  return true;
}

bool TuningManager::Usable() const {
  if (refused_) return false;
  if (stages.size() < 5 || !Positive(tuningMultiplier) || !Positive(drivetrainMultiplier)) return false;
  for (float s : stages)
    if (!Positive(s)) return false;
  return true;
}

float TuningManager::StageFactor(int s) const {
  if (s == 0) return 1;
  // With five factors, stage 5 reads element 4 and stage 6 gives 0.
  if (s < 1 || static_cast<size_t>(s) > stages.size()) return 0;
  return stages[static_cast<size_t>(s - 1)];
}

float TuningManager::TierFactor(std::string_view word) const {
  if (word == "1") return tier1;
  if (word == "2") return tier2;
  if (word == "3") return tier3;
  if (word == "4") return tier4;
  if (word == "5") return tier5;
  return 0;
}

float TuningManager::TypeFactor(int type) const {
  switch (type) {
    case 0: return fwd;
    case 1: return rwd;
    case 2: return awd;
    default: return 0;
  }
}

}  // namespace game
