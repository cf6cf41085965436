/*
 * Turns the stage price text into rows marked as usable or not. SetText and LoadText only renew
 * the text and clear parsed_; the parsing waits for the next Table call, which passes the rows
 * through ParsePriceRows and RowFault. Until then myCarList still holds the earlier rows, so
 * readers should go through Table.
 */
#include "garage/performance/JSONReader.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader::Car& c) {
  r.Field(j, "Cars", c.Cars);
  r.Field(j, "Tier", c.Tier);
  r.Field(j, "Popularity", c.Popularity);
  r.Field(j, "Index", c.Index);
  // Lets RowFault report a missing popularity apart from a bad number.
  c.hasPopularity = j.contains("Popularity");
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader::CarList& list) { r.Field(j, "car", list.car); }

bool ReadPriceText(const std::string& name, const char* what, std::string& out) {
  const auto file = engine::Resources::DataDir() / (name + ".json");
  if (engine::Resources::ReadFile(file, out)) return true;
  engine::Log::Error("{} '{}': cannot read {}; nothing is priced from it", what, name, file.string());
  return false;
}

std::string JSONReader::TierWord(const std::string& tier) {
  const size_t first = tier.find(' ');
  if (first == std::string::npos) return {};
  // "Tier 3" and "Tier 3 x" both give "3". Two spaces in a row give an empty word, which RowFault
  // refuses.
  const size_t end = tier.find(' ', first + 1);
  return tier.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
}

void JSONReader::SetText(std::string text) {
  textCarList = std::move(text);
  parsed_ = false;
}

bool JSONReader::LoadText(const std::string& name) {
  source = name + ".json";
  parsed_ = false;
  return ReadPriceText(name, "stage price table", textCarList);
}

namespace {
// Why a row cannot price stages, or "" when it can.
std::string RowFault(const JSONReader::Car& c) {
  const std::string word = JSONReader::TierWord(c.Tier);
  if (word.size() != 1 || word[0] < '1' || word[0] > '5') return "Tier '" + c.Tier + "' names no tier 1..5";
  if (!c.hasPopularity) return "Popularity is missing";
  if (!(std::isfinite(c.Popularity) && c.Popularity > 0)) return "Popularity must be a positive number";
  // These are the schemes StageCurrency knows; one added there must be added here too, or its rows
  // stay unpriced.
  if (c.Index != 0 && c.Index != 4 && c.Index != 5) return "Index " + std::to_string(c.Index) + " names no scheme (0, 4 or 5)";
  return {};
}
}  // namespace

const JSONReader::CarList& JSONReader::Table() {
  if (parsed_) return myCarList;
  // Set before parsing, so a malformed text is tried and logged once, not at each call.
  parsed_ = true;
  ParsePriceRows(textCarList, source, "stage", myCarList, RowFault, [](const Car& c) { return c.Cars; });
  return myCarList;
}

}  // namespace game
