#include "garage/appearance/KX_Wheels.h"

#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

const KX_Wheels* KX_Wheels::Instance() { return engine::Resources::Load<KX_Wheels>("KX_Wheels"); }

const KX_Wheels::Wheels* KX_Wheels::Row(int index) const {
  return index >= 0 && index < Count() ? &wheels[static_cast<size_t>(index)] : nullptr;
}

int KX_Wheels::SourceCar(const std::string& wheelModel, const KX_PlayerCars& cars) {
  int byName = -1, byModel = -1;
  for (int i = 0; i < cars.Count(); ++i) {
    if ("Wheel_" + cars.cars[static_cast<size_t>(i)].vehicleName == wheelModel) byName = i;
    if ("Wheel_" + cars.cars[static_cast<size_t>(i)].playerCar == wheelModel) byModel = i;
  }
  return byName >= 0 ? byName : byModel;
}

int KX_Wheels::StockWheel(const std::string& carName) const {
  for (int i = 0; i < Count(); ++i)
    if (wheels[static_cast<size_t>(i)].wheel == "Wheel_" + carName) return i;
  return -1;
}

bool KX_Wheels::CheckSources(const KX_PlayerCars& cars) const {
  bool ok = true;
  for (int i = 0; i < Count(); ++i)
    if (SourceCar(wheels[static_cast<size_t>(i)].wheel, cars) < 0) {
      engine::Log::Error("KX_Wheels.json: field 'wheels[{}].wheel' = '{}' names no car of the car list", i,
                         wheels[static_cast<size_t>(i)].wheel);
      ok = false;
    }
  return ok;
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels::Look& l) {
  r.Field(j, "spokes", l.spokes);
  r.Field(j, "spokeWidth", l.spokeWidth);
  std::string rim, cap;
  r.Field(j, "rim", rim);
  if (!rim.empty() && !engine::Color::FromHex(rim, l.rim)) r.Fail("field 'rim' must be a colour \"#RRGGBB\"");
  r.Field(j, "cap", cap);
  if (!cap.empty() && cap != "round" && cap != "square") r.Fail("field 'cap' must be \"round\" or \"square\"");
  l.squareCap = cap == "square";
  r.Field(j, "name", l.name);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels::Wheels& w) {
  r.Field(j, "wheel", w.wheel);
  r.Field(j, "unlocked", w.unlocked);
  r.Field(j, "price", w.price, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "gold", w.gold);
  r.Field(j, "look", w.look);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels& list) { r.Field(j, "wheels", list.wheels); }

void Validate(engine::JsonReader& r, KX_Wheels& list) {
  if (list.wheels.empty()) return r.FailField("wheels", "must list at least one wheel");
  for (size_t i = 0; i < list.wheels.size(); ++i) {
    const auto& w = list.wheels[i];
    const std::string at = "wheels[" + std::to_string(i) + "]";
    if (w.wheel.rfind("Wheel_", 0) != 0) return r.FailField(at + ".wheel", "must be a model named \"Wheel_\" + its car");
    if (w.price < 0) return r.FailField(at + ".price", "must not be negative");
    if (w.look.spokes < 0 || w.look.spokes > 24) return r.FailField(at + ".look.spokes", "must be 0 to 24");
    if (!(w.look.spokeWidth > 0)) return r.FailField(at + ".look.spokeWidth", "must be above 0");
  }
}

}  // namespace game
