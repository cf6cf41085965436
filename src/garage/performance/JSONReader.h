#pragma once
// The stage price table: one row per car (key prefix, tier, popularity, currency scheme) as a JSON text,
// parsed on first use. Rows that cannot price anything are kept but marked, with a log line naming the
// table and the row.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"

namespace game {

class JSONReader : public engine::Component {
 public:
  struct Car {
    std::string Cars;      // key prefix of the car the row prices, matched exactly
    std::string Tier;      // "Tier N": the second word is the tier, "1".."5"
    float Popularity = 0;  // popularity factor
    int Index = 0;         // currency scheme of the staged parts: 0, 4 or 5
    bool hasPopularity = false;  // the row names a popularity (read, not authored)
    bool priced = false;         // the row passed the checks and can price stages (set by the parse)
  };
  struct CarList {
    std::vector<Car> car;
  };

  std::string textCarList;              // the table's JSON text
  std::string source = "stage prices";  // the table's file name, for log lines
  CarList myCarList;                    // the parsed rows; parsed from textCarList on first use

  // The parsed table (parsing the text now if it has not been). A malformed text leaves no rows (logged).
  const CarList& Table();
  // The tier word of a Tier field: its second space-separated word ("" when there is none).
  static std::string TierWord(const std::string& tier);
  // Replaces the table's text; it is parsed again at its next use.
  void SetText(std::string text);
  // Reads the shipped table NAME.json into textCarList and source; false (logged) when it cannot be read.
  bool LoadText(const std::string& name);

 private:
  bool parsed_ = false;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader::Car& c);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader::CarList& list);

// Reads the data folder's NAME.json as text into `out`; false (logged, naming what for) when it cannot.
bool ReadPriceText(const std::string& name, const char* what, std::string& out);

// Parses a price table's text into `out` and marks each row priced when `fault(row)` finds nothing wrong;
// a refused row is logged with the table, its position and its car (`nameOf(row)`). A text that cannot be
// read leaves no rows (logged).
template <typename List, typename Fault, typename NameOf>
void ParsePriceRows(const std::string& text, const std::string& source, const char* what, List& out, Fault fault,
                    NameOf nameOf) {
  List parsed;
  if (!engine::FromJsonText(text, parsed, source)) {
    engine::Log::Error("{}: the table is not read; no {} has a price", source, what);
    out = {};
    return;
  }
  for (size_t i = 0; i < parsed.car.size(); ++i) {
    auto& row = parsed.car[i];
    const std::string why = fault(row);
    row.priced = why.empty();
    if (!row.priced) engine::Log::Error("{}: row car[{}] ('{}'): {}; its {}s are not for sale", source, i, nameOf(row), why, what);
  }
  out = std::move(parsed);
}

}  // namespace game
