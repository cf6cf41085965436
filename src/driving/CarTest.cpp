/*
 * Reads the table's JSON text from the data folder and turns it into rows through the two ReadJson
 * overloads. Awake parses whatever textCarList holds at that moment, so the text has to be set
 * before the component wakes.
 */
#include "driving/CarTest.h"

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarTest::Car& c) {
  r.Field(j, "Cars", c.Cars);
  r.Field(j, "Tiers", c.Tiers);
  r.Field(j, "MaxSpeed", c.MaxSpeed, 0, 1000);
  r.Field(j, "Downforce", c.Downforce, 0, 1e6);
  r.Field(j, "Spring", c.Spring, 0, 1e7);
  r.Field(j, "Damper", c.Damper, 0, 1e6);
  r.Field(j, "MaximumBrakeTorque", c.MaximumBrakeTorque, 0, 1e6);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarTest::CarList& list) { r.Field(j, "car", list.car); }

std::string CarTest::LoadText(const std::string& name) {
  std::string text;
  auto file = engine::Resources::DataDir() / (name + ".json");
  if (!engine::Resources::ReadFile(file, text)) {
    engine::Log::Error("physics table '{}': cannot read {}", name, file.string());
    return {};
  }
  return text;
}

bool CarTest::Parse(const std::string& text, CarList& out) {
  // Parsing fills a local list, so a failure halfway cannot leave some of the rows in `out`.
  CarList parsed;
  if (!engine::FromJsonText(text, parsed, "physics table")) return false;
  out = std::move(parsed);
  return true;
}

void CarTest::Awake() {
  if (textCarList.empty()) {
    engine::Log::Warning("physics table on '{}' has no text; no rows", name());
    return;
  }
  // The result is dropped: after a failed parse myCarList keeps what it held.
  Parse(textCarList, myCarList);
}

}  // namespace game
