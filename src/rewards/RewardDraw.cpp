/*
 * Turns a draw value into a reward row and writes the outcome into the caller's DrawResult. The
 * two DrawByPosition overloads share one template and take the multiplier by table position, while
 * DrawChest matches it by season number. Both scan the whole table without stopping, so a later
 * matching row overwrites an earlier one. If no row matches, only possibility changes and -1 is
 * returned.
 */
#include "rewards/RewardDraw.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace game {

namespace {

// Both ends belong to the range: 1..50 and 50..100 both hold 50, and the later row wins.
bool Holds(int min, int max, int p) { return min <= p && p <= max; }

template <typename Row>
int DrawPositionForm(const std::vector<Row>& rows, const RewardMultiplier* multipliers, int exp, int goldOffset,
                     int possibility, DrawResult& result, bool logRows) {
  result.possibility = possibility;
  RewardMultiplier::Multiplier m;  // 1 and 1 when there is no table
  if (multipliers && !multipliers->seasons.empty()) {
    const int last = static_cast<int>(multipliers->seasons.size()) - 1;
    // Exp 1 is index 0. With five rows, Exp 0 gives index -1, clamped to 0, and Exp 7 gives 6,
    // clamped to 4.
    m = multipliers->seasons[static_cast<size_t>(std::clamp(exp - 1, 0, last))];
  }
  int won = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!Holds(row.possibilityMin, row.possibilityMax, possibility)) continue;
    if (logRows) {
      engine::Log::Info("Min: {} Max: {}", row.possibilityMin, row.possibilityMax);
      engine::Log::Info("Amount: {}", row.amount);
    }
    won = static_cast<int>(i);
    result.cash = row.cash;
    result.gold = row.gold;
    // These tables have no keys, so the flag is cleared in case the result still holds one.
    result.key = false;
    result.amount = row.amount;
    if (row.cash) {
      result.iconIndex = won;
      result.amount = ScaleAmount(result.amount, m.cashMultiplier);
    }
    // A row with both flags is scaled twice and keeps the gold picture. With goldOffset 3, a gold
    // row at position 5 shows picture 2.
    if (row.gold) {
      result.iconIndex = won - goldOffset;
      result.amount = ScaleAmount(result.amount, m.goldMultiplier);
    }
  }
  return won;
}

}  // namespace

// The upper bound is exclusive, hence 101 for a highest value of 100.
int DrawPossibility() { return engine::Random::Range(1, 101); }

int ScaleAmount(int amount, float multiplier) {
  // 333 x 1.5 is 499.5 and becomes 499. Amounts above 2^24 may already be rounded by the
  // conversion to float.
  const float product = static_cast<float>(amount) * multiplier;
  // NaN fails both comparisons below, and converting it or an out-of-range float to int is
  // undefined, so these cases are settled before the cast.
  if (std::isnan(product)) return 0;
  if (product >= 2147483520.0f) return INT_MAX;  // largest float below 2^31
  if (product <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(product);
}

int DrawByPosition(const std::vector<CardSystemReward>& rows, const RewardMultiplier* multipliers, int exp, int goldOffset,
                   int possibility, DrawResult& result, bool logRows) {
  return DrawPositionForm(rows, multipliers, exp, goldOffset, possibility, result, logRows);
}

int DrawByPosition(const std::vector<SpinTheWheelReward>& rows, const RewardMultiplier* multipliers, int exp,
                   int goldOffset, int possibility, DrawResult& result, bool logRows) {
  return DrawPositionForm(rows, multipliers, exp, goldOffset, possibility, result, logRows);
}

int DrawChest(const std::vector<ChestSystemReward>& rows, const ChestSystemMultipliers* multipliers, int exp,
              int possibility, DrawResult& result) {
  result.possibility = possibility;
  int won = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChestSystemReward& row = rows[i];
    if (!Holds(row.possibilityMin, row.possibilityMax, possibility)) continue;
    won = static_cast<int>(i);
    result.cash = row.cash;
    result.gold = row.gold;
    result.key = row.key;
    result.amount = row.amount;
    // Without a table the row's plain amount stands; the same holds when no seasonNo equals exp.
    if (!multipliers) continue;
    for (const auto& s : multipliers->seasons) {
      if (s.seasonNo != exp) continue;
      // Each step truncates before the next: 5 scaled twice by 1.5 goes 7.5 to 7, then 10.5 to 10,
      // not 11.
      if (row.cash) result.amount = ScaleAmount(result.amount, s.cashMultiplier);
      if (row.gold) result.amount = ScaleAmount(result.amount, s.goldMultiplier);
    }
  }
  return won;
}

}  // namespace game
