/*
 * Loads the car list as a named resource and fills it from JSON, with one check for each row and
 * one for the list as a whole.
 */
#include "economy/KX_PlayerCars.h"

#include "platform/engine/resources.h"

namespace game {

const KX_PlayerCars* KX_PlayerCars::Instance() { return engine::Resources::Load<KX_PlayerCars>("KX_PlayerCars"); }

// The pointer aims into the vector, so it holds only while the list is not resized. The index test
// comes before the cast, which would turn -1 into a huge position.
const KX_PlayerCars::Cars* KX_PlayerCars::Row(int index) const {
  return index >= 0 && index < Count() ? &cars[static_cast<size_t>(index)] : nullptr;
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_PlayerCars::Cars& c) {
  r.Field(j, "vehicleName", c.vehicleName);
  r.Field(j, "playerCar", c.playerCar);
  r.Field(j, "tier", c.tier, 0, 1000);
  r.Field(j, "unlocked", c.unlocked);
  r.Field(j, "price", c.price, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "money", c.money);
  r.Field(j, "gold", c.gold);
}

// One bad row costs that car alone: the rest of the showroom stays.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_PlayerCars& list) {
  r.Rows(j, "cars", list.cars, [](engine::JsonReader& row, const KX_PlayerCars::Cars& c) {
    if (c.playerCar.empty()) row.FailIn("playerCar", "must name a car model");
  });
}

// The row check cannot catch a list without rows, so that case is refused here.
void Validate(engine::JsonReader& r, KX_PlayerCars& list) {
  if (list.cars.empty()) return r.FailField("cars", "must list at least one car");
}

}  // namespace game
