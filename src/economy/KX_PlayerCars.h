#pragma once
// The car list: every car the player can own, in showroom order. Row indices identify cars everywhere.
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

struct KX_PlayerCars {
  struct Cars {
    std::string vehicleName;  // display name in the showroom
    std::string playerCar;    // car model (prefab) name; its object name + "Owned" is the ownership key
    int tier = 0;             // season level needed to buy
    bool unlocked = false;    // owned from the start
    int price = 25000;        // below 1: free
    bool money = false;       // priced in cash
    bool gold = false;        // priced in gold (only when money is false)
  };
  std::vector<Cars> cars;

  // The car list loaded by its resource name "KX_PlayerCars" (null after a logged error).
  static const KX_PlayerCars* Instance();
  int Count() const { return static_cast<int>(cars.size()); }
  // Row `index`, or null outside the list.
  const Cars* Row(int index) const;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_PlayerCars::Cars& c);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_PlayerCars& list);
void Validate(engine::JsonReader& r, KX_PlayerCars& list);

}  // namespace game
