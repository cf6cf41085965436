#pragma once
// The career path: one row per chapter (85), each a timed mission or a drag race.
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

struct LevelIndex {
  struct Levels {
    std::string Season;     // label only
    std::string Level;      // label only
    std::string LevelType;  // "Mission" or "Drag"
    int Index = 0;          // row in the list of its kind
    int levelNo = 0;        // 0-based chapter number, equal to the row's position
  };
  std::vector<Levels> levels;

  static constexpr int kChapters = 85;
  static constexpr int kChaptersPerSeason = 17;
  // The table loaded by its name "LevelIndex" on first use (null after a logged error).
  static const LevelIndex* instance();
  // Season 1..5 of a chapter, and its place 0..16 on the season's page.
  static int SeasonOf(int chapter) { return chapter / kChaptersPerSeason + 1; }
  static int PageSlotOf(int chapter) { return chapter % kChaptersPerSeason; }
};

struct LevelManager {
  struct Levels {
    int levelNumber = 0;       // label only
    int minimumHighSpeed = 0;  // km/h above which a "HighSpeed" objective counts time
    std::string Season, Level, LevelRewards;  // labels only
    int Amount = 0;            // cash for a win
    std::string LevelType;     // "Score", "Distance", "Overtake" or "HighSpeed"
    int Timeleft = 0;          // seconds
    float Mission = 0;         // target: points, km, near misses or seconds
    int SkipRewardedAd = 1;    // rewarded ads the level skip asks for
  };
  std::vector<Levels> levels;

  static const LevelManager* instance();
  // The row a stored "CareerLevelID" plays: the id itself, or row 0 when the id is outside the table, so the
  // HUD, the pause menu and the mission controller all play one row; -1 when the table is empty.
  int PlayedRow(int id) const {
    if (levels.empty()) return -1;
    return id >= 0 && id < static_cast<int>(levels.size()) ? id : 0;
  }
  // Mission rows ending a season: their win also pays the season's gold.
  static bool IsSeasonEndRow(int row) { return row % 10 == 9 && row >= 9 && row <= 49; }
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelIndex::Levels& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelIndex& t);
void Validate(engine::JsonReader& r, LevelIndex& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelManager::Levels& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, LevelManager& t);
void Validate(engine::JsonReader& r, LevelManager& t);

}  // namespace game
