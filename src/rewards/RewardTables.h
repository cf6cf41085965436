#pragma once
// The reward tables of the card, the wiper and the chests, and the season multipliers that scale their
// cash and gold. Read-only data assets; row positions matter (they pick the reward pictures).
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

// One row of the card table: the currency, the base amount and the draw values 1..100 that pick it.
struct CardSystemReward {
  bool cash = false;
  bool gold = false;
  int amount = 0;          // before the season multiplier
  int possibilityMin = 0;  // inclusive
  int possibilityMax = 0;  // inclusive
};

// One row of the wiper table (same layout as the card's).
struct SpinTheWheelReward {
  bool cash = false;
  bool gold = false;
  int amount = 0;
  int possibilityMin = 0;
  int possibilityMax = 0;
};

// One row of a chest table; a chest may also pay keys.
struct ChestSystemReward {
  bool cash = false;
  bool gold = false;
  bool key = false;
  int amount = 0;
  int possibilityMin = 0;
  int possibilityMax = 0;
};

// The daily card's table: rows 0-7 cash, gold rows from row 8.
struct CardSystemParts {
  std::vector<CardSystemReward> parts;
  // The asset "CardSystemParts" (null after a logged error).
  static const CardSystemParts* Instance();
};

// The wiper's table: rows 0-5 cash, gold rows from row 6.
struct SpinTheWheelParts {
  std::vector<SpinTheWheelReward> parts;
  static const SpinTheWheelParts* Instance();
};

// A chest's table; the four chests each have an asset of this class ("WoodChestParts", ...).
struct ChestSystemParts {
  std::vector<ChestSystemReward> parts;
  // The class's own asset "ChestSystemParts" (the wood chest's rows).
  static const ChestSystemParts* Instance();
  // A chest table by asset name.
  static const ChestSystemParts* Load(const std::string& name);
};

// Season multipliers picked by position: row "Exp" - 1 (card and wiper).
struct RewardMultiplier {
  struct Multiplier {
    int season = 0;  // descriptive only
    float cashMultiplier = 1;
    float goldMultiplier = 1;
  };
  std::vector<Multiplier> seasons;
  static const RewardMultiplier* Instance();
};

// Season multipliers picked by season number: every row whose seasonNo equals "Exp" (chests).
struct ChestSystemMultipliers {
  struct SeasonMultiplier {
    int seasonNo = 0;
    float cashMultiplier = 1;
    float goldMultiplier = 1;
  };
  std::vector<SeasonMultiplier> seasons;
  static const ChestSystemMultipliers* Instance();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CardSystemReward& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SpinTheWheelReward& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemReward& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CardSystemParts& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, SpinTheWheelParts& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemParts& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardMultiplier::Multiplier& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardMultiplier& t);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemMultipliers::SeasonMultiplier& row);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, ChestSystemMultipliers& t);
void Validate(engine::JsonReader& r, CardSystemParts& t);
void Validate(engine::JsonReader& r, SpinTheWheelParts& t);
void Validate(engine::JsonReader& r, ChestSystemParts& t);
void Validate(engine::JsonReader& r, RewardMultiplier& t);
void Validate(engine::JsonReader& r, ChestSystemMultipliers& t);

}  // namespace game
