/*
 * Loads and checks the wheel list and answers lookups by index or by name. Wheels and cars are
 * tied by name alone, through the "Wheel_" prefix. Whether each wheel has a source car is a
 * separate check, because it needs the car list as well.
 */
#include "garage/appearance/KX_Wheels.h"

#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

const KX_Wheels* KX_Wheels::Instance() { return engine::Resources::Load<KX_Wheels>("KX_Wheels"); }

// Points into the vector, so it must not be kept across a change of the list. A stored "none" of
// -1 gives null.
const KX_Wheels::Wheels* KX_Wheels::Row(int index) const {
  return index >= 0 && index < Count() ? &wheels[static_cast<size_t>(index)] : nullptr;
}

int KX_Wheels::SourceCar(const std::string& wheelModel, const KX_PlayerCars& cars) {
  // Both searches run to the end and later matches overwrite earlier ones. A match by vehicleName
  // wins wherever it stands: by name in row 2 and by model in row 5 gives 2.
  int byName = -1, byModel = -1;
  for (int i = 0; i < cars.Count(); ++i) {
    if ("Wheel_" + cars.cars[static_cast<size_t>(i)].vehicleName == wheelModel) byName = i;
    if ("Wheel_" + cars.cars[static_cast<size_t>(i)].playerCar == wheelModel) byModel = i;
  }
  return byName >= 0 ? byName : byModel;
}

int KX_Wheels::StockWheel(const std::string& carName) const {
  // Stops at the first match, whereas SourceCar takes the last.
  for (int i = 0; i < Count(); ++i)
    if (wheels[static_cast<size_t>(i)].wheel == "Wheel_" + carName) return i;
  return -1;
}

bool KX_Wheels::CheckSources(const KX_PlayerCars& cars) const {
  // Carries on after a failure, so one run logs every wheel without a source.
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
  // An empty rim skips the parse and keeps the default colour.
  if (!rim.empty() && !engine::Color::FromHex(rim, l.rim)) r.FailIn("rim", "must be a colour \"#RRGGBB\"");
  r.Field(j, "cap", cap);
  if (!cap.empty() && cap != "round" && cap != "square") r.FailIn("cap", "must be \"round\" or \"square\"");
  // An empty cap counts as round.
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

// One bad row costs that wheel alone.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels& list) {
  // Searching backwards from position 0 can match only at the start, which makes the first test a
  // prefix test. The spoke width test is negated so that NaN fails too.
  r.Rows(j, "wheels", list.wheels, [](engine::JsonReader& row, const KX_Wheels::Wheels& w) {
    if (w.wheel.rfind("Wheel_", 0) != 0) row.FailIn("wheel", "must be a model named \"Wheel_\" + its car");
    else if (w.look.spokes < 0 || w.look.spokes > 24) row.FailIn("look.spokes", "must be 0 to 24");
    else if (!(w.look.spokeWidth > 0)) row.FailIn("look.spokeWidth", "must be above 0");
  });
}

void Validate(engine::JsonReader& r, KX_Wheels& list) {
  if (list.wheels.empty()) return r.FailField("wheels", "must list at least one wheel");
}

}  // namespace game
