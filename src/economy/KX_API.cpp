/*
 * Keeps the player's balances, car ownership and best scores directly in the stored prefs, so
 * nothing is cached between calls. A small record describes each balance, and a change runs in a
 * fixed order: store the new value, raise the change event, then refresh the label if one can be
 * found. Car ownership rests on a key built from the car's row in the list, so it depends on that
 * list being loaded.
 */
#include "economy/KX_API.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/format.h"
#include "platform/engine/prefs.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace game {
namespace {

using engine::Prefs;

// Position i here is score i in both SaveHighScores and GetHighScores; reordering the names would
// hand stored scores to the wrong race kind.
const char* const kScoreKeys[4] = {"bestScoreOneWay", "bestScoreTwoWay", "bestScoreTimeAttack", "bestScoreBomb"};

// The event is held by reference, so raising it through a temporary record still reaches the
// listeners of the shared static event.
struct Balance {
  const char* key;
  const char* label;
  engine::Event<>& changed;
  bool grouped;  // cash and gold show "{0:0,0}", keys a plain integer
};

Balance Cash() { return {"Currency", "MainCashText", KX_API::OnPlayerCoinsChanged, true}; }
Balance Gold() { return {"Gold", "MainGoldText", KX_API::OnPlayerGoldsChanged, true}; }
Balance Keys() { return {"Key", "MainKeyText", KX_API::OnPlayerKeysChanged, false}; }

void WriteLabel(const Balance& b) {
  auto* world = engine::World::Current();
  if (!world) return;
  auto* obj = world->Find(b.label);
  auto* text = obj ? obj->GetComponent<ui::Text>() : nullptr;
  if (!text) return;
  int v = Prefs::GetInt(b.key);
  text->SetText(b.grouped ? engine::fmtn::Grouped(static_cast<long long>(v)) : std::to_string(v));
}

void Consume(const Balance& b, int amount) {
  // A balance of 100 less 250 stores -150. The subtraction runs in 64 bits, so an extreme result
  // is saturated instead of overflowing first.
  Prefs::SetInt(b.key, engine::SaturateInt(static_cast<std::int64_t>(Prefs::GetInt(b.key)) - amount));
  // Raised after the store, so a listener that reads the balance back gets the new amount.
  b.changed.Raise();
  WriteLabel(b);
}

void Add(const Balance& b, int amount) {
  Prefs::SetInt(b.key, engine::SaturatingAdd(amount, Prefs::GetInt(b.key)));
  b.changed.Raise();
  // Race scenes have no balance labels; the menu shows the new balance when it starts.
  auto* world = engine::World::Current();
  if (world && world->activeScene().buildIndex == 0) WriteLabel(b);
}

// The ownership key of a car row, or "" outside the list.
std::string OwnedKey(int index) {
  const auto* list = KX_PlayerCars::Instance();
  const auto* row = list ? list->Row(index) : nullptr;
  return row ? row->playerCar + "Owned" : std::string();
}

}  // namespace

int KX_API::GetCurrency() { return Prefs::GetInt("Currency"); }
int KX_API::GetGold() { return Prefs::GetInt("Gold"); }
int KX_API::GetKey() { return Prefs::GetInt("Key"); }

void KX_API::ConsumeCurrency(int consume) { Consume(Cash(), consume); }
void KX_API::ConsumeGold(int consume) { Consume(Gold(), consume); }
void KX_API::ConsumeKey(int consume) { Consume(Keys(), consume); }
void KX_API::AddCurrency(int add) { Add(Cash(), add); }
void KX_API::AddGold(int add) { Add(Gold(), add); }
void KX_API::AddKey(int add) { Add(Keys(), add); }

std::vector<int> KX_API::UnlockedVehicles() {
  std::vector<int> out;
  const auto* list = KX_PlayerCars::Instance();
  if (!list) return out;
  for (int i = 0; i < list->Count(); ++i)
    if (Prefs::HasKey(list->cars[static_cast<size_t>(i)].playerCar + "Owned")) out.push_back(i);
  return out;
}

void KX_API::UnlockVehice(int index) {
  auto key = OwnedKey(index);
  if (!key.empty()) Prefs::SetInt(key, 1);
}

// Deletes the key rather than writing 0, because OwnedVehicle tests only for its presence and
// would still count a stored 0 as owned.
void KX_API::LockVehice(int index) {
  auto key = OwnedKey(index);
  if (!key.empty()) Prefs::DeleteKey(key);
}

bool KX_API::OwnedVehicle(int index) {
  auto key = OwnedKey(index);
  return !key.empty() && Prefs::HasKey(key);
}

void KX_API::SaveHighScores(const std::array<int, 4>& scores) {
  for (size_t i = 0; i < 4; ++i) Prefs::SetInt(kScoreKeys[i], scores[i]);
}

std::array<int, 4> KX_API::GetHighScores() {
  std::array<int, 4> out{};
  for (size_t i = 0; i < 4; ++i) out[i] = Prefs::GetInt(kScoreKeys[i]);
  return out;
}

}  // namespace game
