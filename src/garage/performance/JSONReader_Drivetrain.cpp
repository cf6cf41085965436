/*
 * Does for drive types what JSONReader does for stages: the text is stored first and parsed at the
 * next Table call through the shared ParsePriceRows. These rows carry no tier, so only popularity
 * and scheme are checked.
 */
#include "garage/performance/JSONReader_Drivetrain.h"

#include <cmath>

#include "garage/performance/JSONReader.h"
#include "platform/engine/log.h"

namespace game {

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader_Drivetrain::CarProperties& c) {
  r.Field(j, "Car", c.Car);
  r.Field(j, "Popularity", c.Popularity);
  r.Field(j, "Index", c.Index);
  c.hasPopularity = j.contains("Popularity");
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader_Drivetrain::CarList& list) {
  r.Field(j, "car", list.car);
}

void JSONReader_Drivetrain::SetText(std::string text) {
  textCarList = std::move(text);
  parsed_ = false;
}

bool JSONReader_Drivetrain::LoadText(const std::string& name) {
  source = name + ".json";
  parsed_ = false;
  return ReadPriceText(name, "drive-type price table", textCarList);
}

namespace {
std::string RowFault(const JSONReader_Drivetrain::CarProperties& c) {
  if (!c.hasPopularity) return "Popularity is missing";
  // The finite test is needed besides the sign test, because infinity is also greater than 0.
  if (!(std::isfinite(c.Popularity) && c.Popularity > 0)) return "Popularity must be a positive number";
  // Must agree with DrivetrainCurrency. The stage schemes 4 and 5 are refused here.
  if (c.Index != 0 && c.Index != 2 && c.Index != 3) return "Index " + std::to_string(c.Index) + " names no scheme (0, 2 or 3)";
  return {};
}
}  // namespace

const JSONReader_Drivetrain::CarList& JSONReader_Drivetrain::Table() {
  if (parsed_) return myCarList;
  // A failed parse counts as done too; SetText or LoadText is what leads to another try.
  parsed_ = true;
  ParsePriceRows(textCarList, source, "drive type", myCarList, RowFault, [](const CarProperties& c) { return c.Car; });
  return myCarList;
}

}  // namespace game
