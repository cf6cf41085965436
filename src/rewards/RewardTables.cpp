/*
 * Loads the reward and multiplier tables, reads them from JSON and checks the rules that the draw
 * relies on. Templates serve the three row types and the two multiplier types, so a rule changed
 * there changes for all of them. Each check reports the first problem with its path, such as
 * "parts[2].amount", and stops. Rows are not compared with each other: ranges may overlap or leave
 * values uncovered.
 */
#include "rewards/RewardTables.h"

#include <cmath>

#include "platform/engine/resources.h"

namespace game {

namespace {

// Path of a row for error messages, with a zero-based index: the third row is "parts[2]".
std::string At(size_t i) { return "parts[" + std::to_string(i) + "]"; }

template <typename Row>
void ReadRow(engine::JsonReader& r, const nlohmann::json& j, Row& row) {
  r.Field(j, "cash", row.cash);
  r.Field(j, "gold", row.gold);
  // Compiled only for row types that have a key member, which here means the chest rows; the other
  // types do not read "key".
  if constexpr (requires { row.key; }) r.Field(j, "key", row.key);
  r.Field(j, "amount", row.amount);
  r.Field(j, "possibilityMin", row.possibilityMin);
  r.Field(j, "possibilityMax", row.possibilityMax);
}

template <typename Row>
bool PaysSomething(const Row& row) {
  // For rows with keys, a key alone is enough. For the others this line is dropped at compile
  // time, so key is never named.
  if constexpr (requires { row.key; }) return row.cash || row.gold || row.key;
  return row.cash || row.gold;
}

// Rows must pay something, a non-negative amount, over a range that can be drawn (1..100).
template <typename Table>
void ValidateRows(engine::JsonReader& r, const Table& t) {
  for (size_t i = 0; i < t.parts.size(); ++i) {
    const auto& row = t.parts[i];
    if (!PaysSomething(row)) return r.FailField(At(i), "must pay cash, gold or keys");
    if (row.amount < 0) return r.FailField(At(i) + ".amount", "must not be negative");
    // Tested before the overlap rule below, which makes sense only for an ordered range.
    if (row.possibilityMin > row.possibilityMax)
      return r.FailField(At(i) + ".possibilityMin", "must not be above possibilityMax");
    // Meeting 1..100 in part is enough: 0..5 passes and can win on 1 to 5, while -5..0 and
    // 101..200 could never be drawn and fail.
    if (row.possibilityMax < 1 || row.possibilityMin > 100)
      return r.FailField(At(i) + ".possibilityMin", "range must meet the draw values 1..100");
  }
}

template <typename Table>
void ValidateMultipliers(engine::JsonReader& r, const Table& t) {
  for (size_t i = 0; i < t.seasons.size(); ++i) {
    const auto& s = t.seasons[i];
    const std::string at = "seasons[" + std::to_string(i) + "]";
    // The finite test is needed beside the sign test, because NaN < 0 is false and infinity is
    // positive. Zero is allowed and scales a reward to nothing.
    if (!std::isfinite(s.cashMultiplier) || s.cashMultiplier < 0)
      return r.FailField(at + ".cashMultiplier", "must be a number of at least 0");
    if (!std::isfinite(s.goldMultiplier) || s.goldMultiplier < 0)
      return r.FailField(at + ".goldMultiplier", "must be a number of at least 0");
  }
}

}  // namespace

const CardSystemParts* CardSystemParts::Instance() { return engine::Resources::Load<CardSystemParts>("CardSystemParts"); }
const SpinTheWheelParts* SpinTheWheelParts::Instance() {
  return engine::Resources::Load<SpinTheWheelParts>("SpinTheWheelParts");
}
const ChestSystemParts* ChestSystemParts::Instance() { return Load("ChestSystemParts"); }
// Lets a caller choose another chest table by asset name; Instance uses the default one. Both give
// the same type, so the same rules apply.
const ChestSystemParts* ChestSystemParts::Load(const std::string& name) {
  return engine::Resources::Load<ChestSystemParts>(name);
}
const RewardMultiplier* RewardMultiplier::Instance() { return engine::Resources::Load<RewardMultiplier>("RewardMultiplier"); }
const ChestSystemMultipliers* ChestSystemMultipliers::Instance() {
  return engine::Resources::Load<ChestSystemMultipliers>("ChestSystemMultipliers");
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CardSystemReward& row) { ReadRow(r, j, row); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SpinTheWheelReward& row) { ReadRow(r, j, row); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemReward& row) { ReadRow(r, j, row); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CardSystemParts& t) { r.Field(j, "parts", t.parts); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SpinTheWheelParts& t) { r.Field(j, "parts", t.parts); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemParts& t) { r.Field(j, "parts", t.parts); }

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardMultiplier::Multiplier& row) {
  // The season number is only read in; DrawByPosition goes by the order of the rows, so they must
  // stand in season order.
  r.Field(j, "season", row.season);
  r.Field(j, "cashMultiplier", row.cashMultiplier);
  r.Field(j, "goldMultiplier", row.goldMultiplier);
}
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardMultiplier& t) { r.Field(j, "seasons", t.seasons); }
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemMultipliers::SeasonMultiplier& row) {
  // Here the number does count: DrawChest compares it with the season level, and the order matters
  // only when rows repeat a number.
  r.Field(j, "seasonNo", row.seasonNo);
  r.Field(j, "cashMultiplier", row.cashMultiplier);
  r.Field(j, "goldMultiplier", row.goldMultiplier);
}
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemMultipliers& t) {
  r.Field(j, "seasons", t.seasons);
}

void Validate(engine::JsonReader& r, CardSystemParts& t) { ValidateRows(r, t); }
void Validate(engine::JsonReader& r, SpinTheWheelParts& t) { ValidateRows(r, t); }
void Validate(engine::JsonReader& r, ChestSystemParts& t) { ValidateRows(r, t); }
void Validate(engine::JsonReader& r, RewardMultiplier& t) {
  // One row per season level 1..5.
  if (t.seasons.size() < 5) return r.FailField("seasons", "must hold a row for each of the 5 seasons");
  ValidateMultipliers(r, t);
}
// No minimum count here, since a season without a row simply leaves chest amounts unscaled.
void Validate(engine::JsonReader& r, ChestSystemMultipliers& t) { ValidateMultipliers(r, t); }

}  // namespace game
