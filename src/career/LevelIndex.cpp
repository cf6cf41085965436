/*
 * Loads the two career tables by name and checks their rows. The ReadJson overloads copy the
 * fields with a range for most numbers, and the Validate overloads test what a single range cannot
 * express: numbering across rows, known kinds and targets above zero. The numbering rule lets a
 * chapter's Index serve directly as a row number in the list of its kind.
 */
#include "career/LevelIndex.h"

#include "platform/engine/resources.h"

namespace game {

const LevelIndex* LevelIndex::instance() { return engine::Resources::Load<LevelIndex>("LevelIndex"); }
const LevelManager* LevelManager::instance() { return engine::Resources::Load<LevelManager>("LevelManager"); }

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelIndex::Levels& row) {
  r.Field(j, "Season", row.Season);
  r.Field(j, "Level", row.Level);
  r.Field(j, "LevelType", row.LevelType);
  r.Field(j, "Index", row.Index, 0, 100000);
  r.Field(j, "levelNo", row.levelNo, 0, 100000);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelIndex& t) { r.Field(j, "levels", t.levels); }

void Validate(engine::JsonReader& r, LevelIndex& t) {
  // Each kind's Index counts the chapters of that kind before it: the advance relies on it.
  int missions = 0, drags = 0;
  // Chapters of kind Mission, Mission, Drag, Mission must carry Index 0, 1, 0, 2. The first row
  // that breaks a rule ends the check.
  for (size_t i = 0; i < t.levels.size(); ++i) {
    const auto& row = t.levels[i];
    const std::string at = "levels[" + std::to_string(i) + "]";
    if (row.levelNo != static_cast<int>(i)) return r.FailField(at + ".levelNo", "must equal its position");
    if (row.LevelType == "Mission") {
      // The post-increment compares with the number of missions before this row and then counts
      // the row itself.
      if (row.Index != missions++) return r.FailField(at + ".Index", "must count the missions before it");
    } else if (row.LevelType == "Drag") {
      if (row.Index != drags++) return r.FailField(at + ".Index", "must count the drag races before it");
    } else {
      return r.FailField(at + ".LevelType", "must be \"Mission\" or \"Drag\"");
    }
  }
  // An empty list passes through the loop without a failure, so it needs this test of its own.
  if (t.levels.empty()) r.FailField("levels", "must not be empty");
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelManager::Levels& row) {
  r.Field(j, "levelNumber", row.levelNumber, 0, 100000);
  r.Field(j, "minimumHighSpeed", row.minimumHighSpeed, 0, 1000);
  r.Field(j, "Season", row.Season);
  r.Field(j, "Level", row.Level);
  r.Field(j, "LevelRewards", row.LevelRewards);
  r.Field(j, "Amount", row.Amount, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "LevelType", row.LevelType);
  r.Field(j, "Timeleft", row.Timeleft, 0, 3600);
  r.Field(j, "Mission", row.Mission, 0, 1e9);
  r.Field(j, "SkipRewardedAd", row.SkipRewardedAd, 0, 1000);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelManager& t) { r.Field(j, "levels", t.levels); }

// An empty mission list is accepted here; PlayedRow answers -1 for it.
void Validate(engine::JsonReader& r, LevelManager& t) {
  for (size_t i = 0; i < t.levels.size(); ++i) {
    const auto& row = t.levels[i];
    const std::string at = "levels[" + std::to_string(i) + "]";
    if (row.LevelType != "Score" && row.LevelType != "Distance" && row.LevelType != "Overtake" && row.LevelType != "HighSpeed")
      return r.FailField(at + ".LevelType", "must be Score, Distance, Overtake or HighSpeed");
    // The field range lets 0 through, but a mission with no time could not be played.
    if (row.Timeleft <= 0) return r.FailField(at + ".Timeleft", "must be above 0");
    // Written as a negation so that a NaN target fails too; a plain "<= 0" test would let it pass.
    if (!(row.Mission > 0)) return r.FailField(at + ".Mission", "must be above 0");
    if (row.SkipRewardedAd < 1) return r.FailField(at + ".SkipRewardedAd", "must be at least 1");
  }
}

}  // namespace game
