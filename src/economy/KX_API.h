#pragma once
// The wallet and ownership register: three int balances in the stored prefs, change events, car
// ownership by key presence, and the four best scores. Static operations; no state of its own.
#include <array>
#include <vector>

#include "platform/engine/event.h"

namespace game {

class KX_API {
 public:
  using onPlayerCoinsChanged = engine::Event<>;
  using onPlayerGoldsChanged = engine::Event<>;
  using onPlayerKeysChanged = engine::Event<>;
  static inline onPlayerCoinsChanged OnPlayerCoinsChanged;
  static inline onPlayerGoldsChanged OnPlayerGoldsChanged;
  static inline onPlayerKeysChanged OnPlayerKeysChanged;

  static int GetCurrency();
  static int GetGold();
  static int GetKey();
  // Spend without a floor: callers test the balance first.
  static void ConsumeCurrency(int consume);
  static void ConsumeGold(int consume);
  static void ConsumeKey(int consume);
  // Earn; a sum past the int range saturates instead of wrapping.
  static void AddCurrency(int add);
  static void AddGold(int add);
  static void AddKey(int add);

  // Indices of all owned cars, ascending.
  static std::vector<int> UnlockedVehicles();
  static void UnlockVehice(int index);
  static void LockVehice(int index);
  static bool OwnedVehicle(int index);

  // One way, two way, time attack, bomb.
  static void SaveHighScores(const std::array<int, 4>& scores);
  static std::array<int, 4> GetHighScores();
};

}  // namespace game
