#pragma once
// The one reward draw of the card, the wiper and the chests: a value 1..100 picks the last row whose
// range holds it, and the row's cash or gold is scaled by the season level "Exp" in single precision.
#include <vector>

#include "rewards/RewardTables.h"

namespace game {

// The last draw of a feature; kept between draws, so a draw that matches no row repeats the previous one.
struct DrawResult {
  int possibility = 0;  // the drawn value 1..100
  bool cash = false;
  bool gold = false;
  bool key = false;     // chests only
  int amount = 0;       // after the season multiplier
  int iconIndex = 0;    // picture index (card and wiper)
};

// A uniform draw value 1..100 from the engine's random source.
int DrawPossibility();
// amount x multiplier in single precision, truncated toward zero (saturating at the int range).
int ScaleAmount(int amount, float multiplier);

// Card and wiper form: the multiplier row at "Exp" - 1, clamped to the table (1 for an empty table); a
// cash row's picture is its position, a gold row's its position - goldOffset. Returns the winning row or -1.
int DrawByPosition(const std::vector<CardSystemReward>& rows, const RewardMultiplier* multipliers, int exp, int goldOffset,
                   int possibility, DrawResult& result, bool logRows = false);
int DrawByPosition(const std::vector<SpinTheWheelReward>& rows, const RewardMultiplier* multipliers, int exp,
                   int goldOffset, int possibility, DrawResult& result, bool logRows = false);
// Chest form: every multiplier row whose seasonNo equals "Exp" scales in turn; keys alone are never scaled.
// Returns the winning row or -1.
int DrawChest(const std::vector<ChestSystemReward>& rows, const ChestSystemMultipliers* multipliers, int exp,
              int possibility, DrawResult& result);

}  // namespace game
