/*
 * Answers two separate questions about a swap engine: whether a given car takes it, read from that
 * car's flags, and what it costs and delivers, read from one shared table. Both go by the id
 * strings in kEngineIds, and Validate holds the table's rows to those ids. A row in the table
 * therefore says nothing about a particular car; callers need EngineAllowed for that.
 */
#include "garage/performance/CarSwappableEngines.h"

#include <set>

#include "driving/CarUpgradeSystemController.h"
#include "platform/engine/resources.h"

namespace game {

const char* const kEngineIds[12] = {"Inline4", "Inline5", "Inline6", "Flat4", "Flat5", "Flat6",
                                    "Rotary",  "V6",      "V8",      "V10",   "V12",   "W16"};

namespace {
// The car's flag of each id, in the order of kEngineIds.
const bool* Flag(const CarUpgradeSystemController& c, int i) {
  // Matched to kEngineIds by position alone: V8 is entry 8 in both lists. A new or moved id needs
  // the same change here and, if the count changes, in the loop bound of IdIndex.
  const bool* flags[12] = {&c.inline4, &c.inline5, &c.inline6, &c.flat4, &c.flat5, &c.flat6,
                           &c.rotary,  &c.v6,      &c.v8,      &c.v10,   &c.v12,   &c.w16};
  return flags[i];
}
int IdIndex(const std::string& id) {
  for (int i = 0; i < 12; ++i)
    if (id == kEngineIds[i]) return i;
  return -1;
}
}  // namespace

bool EngineAllowed(const CarUpgradeSystemController& car, const std::string& id) {
  const int i = IdIndex(id);
  // The index test must come first, since an unknown id gives -1 and Flag does no range check.
  return i >= 0 && *Flag(car, i);
}

const CarSwappableEngines* CarSwappableEngines::instance() {
  return engine::Resources::Load<CarSwappableEngines>("CarSwappableEngines");
}

const CarSwappableEngines::Engines* CarSwappableEngines::Find(const std::string& id) const {
  // The match is exact and case-sensitive. The result points into the vector, so it holds only
  // while the rows stay unchanged.
  for (const Engines& e : engines)
    if (e.engineAlignment == id) return &e;
  return nullptr;
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarSwappableEngines::Engines& e) {
  r.Field(j, "engineName", e.engineName);
  r.Field(j, "engineAlignment", e.engineAlignment);
  r.Field(j, "torque", e.torque, 0, 1e5);
  r.Field(j, "maxTorque", e.maxTorque, 0, 1e5);
  r.Field(j, "money", e.money);
  r.Field(j, "gold", e.gold);
  r.Field(j, "amount", e.amount, 0, engine::JsonReader::kMaxAmount);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarSwappableEngines& t) { r.Field(j, "engines", t.engines); }

void Validate(engine::JsonReader& r, const CarSwappableEngines& t) {
  std::set<std::string> seen;
  for (size_t i = 0; i < t.engines.size(); ++i) {
    const auto& e = t.engines[i];
    const std::string at = "engines[" + std::to_string(i) + "].";
    if (IdIndex(e.engineAlignment) < 0) return r.FailField(at + "engineAlignment", "must be one of the twelve engine ids");
    // Find returns the first match, so a second row with the same id could never be reached.
    if (!seen.insert(e.engineAlignment).second) return r.FailField(at + "engineAlignment", "names an engine listed before");
    if (e.torque <= 0) return r.FailField(at + "torque", "must be positive");
    if (e.maxTorque <= 0) return r.FailField(at + "maxTorque", "must be positive");
    if (e.amount < 0) return r.FailField(at + "amount", "must not be negative");
  }
}

}  // namespace game
