#pragma once
// The drag tables: the career's drag opponents and levels, the quick-race matches with their pool of
// opponent cars, and the season gold. Read-only data, indexed by row.
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

// Track ids: the object name of a start placement names its track; unknown names have length 0.
inline constexpr const char* kTrackIds[] = {"Road1_400", "Road2_600", "Road2_800", "Highway2_1000", "Highway1_1500"};
// Race length in metres from a start placement named `trackId` to its finish line (0 for an unknown id).
float TrackLength(const std::string& trackId);
// True for one of the five track ids.
bool IsTrackId(const std::string& trackId);

struct DragMode_Cars {
  struct Drag_Cars {
    std::string car;         // opponent car model (prefab name, tagged "DragCar")
    std::string spawnPoint;  // start placement: its object name is the track id
    std::string LevelCar;    // label only
    std::string FakeNames;   // the opponent car's model name on the results panel
    int Distance = 0;        // label only; the track id gives the length
    std::string FakeName;    // the opponent racer's name
  };
  std::vector<Drag_Cars> cars;  // one row per career drag level, in career order

  static constexpr int kRows = 35;
  // The table loaded by its name "DragMode_Cars" on first use (null after a logged error).
  static const DragMode_Cars* Instance();
};

struct Drag_LevelManager {
  struct Drag_Levels {
    int levelNumber = 0;                      // label only
    std::string Season, Level, LevelRewards;  // labels only
    int Amount = 0;                           // cash for a win
    int SkipRewardedAd = 1;                   // rewarded ads the level skip asks for
  };
  std::vector<Drag_Levels> drag_levels;  // row i describes the same drag level as DragMode_Cars.cars[i]

  static const Drag_LevelManager* Instance();
  // Drag rows ending a season (6, 13, 20, 27, 34): their win also pays the season's gold.
  static bool IsSeasonEndRow(int row) { return row >= 0 && row < DragMode_Cars::kRows && row % 7 == 6; }
};

struct MultiplayerDragRace {
  struct RaceProperties {
    std::string spawnPoint;    // start placement: its object name is the track id
    float difficultyMin = 1;   // opponent peak torque as a multiple of the player's, inclusive
    float difficultyMax = 1;   // upper bound, inclusive
    std::string aiCar;         // label only; the opponent comes from the pool
    std::string racerName;     // the opponent racer's name
    std::string carModel;      // the opponent car's model name on the results panel
  };
  // One opponent car of the pool: its prefab is registered under `name`.
  struct PoolCar {
    std::string name;          // unique object name (the prefab's root is named so)
    std::string model;         // car data file cars/<model>.json the body and chassis come from
    float maxEngineTorque = 0; // N m; the model's curve is scaled to this peak
  };
  std::vector<RaceProperties> matches;  // in the order they are played
  std::vector<PoolCar> cars;            // the opponent pool

  static const MultiplayerDragRace* Instance();
  // The pool car whose name is `name` (the last of several); the first car when none matches; null when empty.
  const PoolCar* CarNamed(const std::string& name) const;
};

struct SeasonReward {
  struct Rewards {
    std::vector<int> mission;  // [0]: gold for the season's last mission
    std::vector<int> drag;     // [0]: gold for the season's last drag level
  };
  std::vector<Rewards> rewards;  // row s - 1 for season s

  static constexpr int kSeasons = 5;
  static const SeasonReward* Instance();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, DragMode_Cars::Drag_Cars& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, DragMode_Cars& t);
void Validate(engine::JsonReader& r, DragMode_Cars& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, Drag_LevelManager::Drag_Levels& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, Drag_LevelManager& t);
void Validate(engine::JsonReader& r, Drag_LevelManager& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace::RaceProperties& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace::PoolCar& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, MultiplayerDragRace& t);
void Validate(engine::JsonReader& r, MultiplayerDragRace& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SeasonReward::Rewards& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SeasonReward& t);
void Validate(engine::JsonReader& r, SeasonReward& t);

}  // namespace game
