#pragma once
// The drive-type price table: one row per car (key prefix, popularity, currency scheme) as a JSON text,
// parsed on first use. Rows that cannot price anything are kept but marked, with a log line.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_reader.h"

namespace game {

class JSONReader_Drivetrain : public engine::Component {
 public:
  struct CarProperties {
    std::string Car;       // key prefix of the car the row prices, matched exactly
    float Popularity = 0;  // popularity factor of the drive types
    int Index = 0;         // currency scheme of the drive types: 0, 2 or 3
    bool hasPopularity = false;  // the row names a popularity (read, not authored)
    bool priced = false;         // the row passed the checks and can price drive types (set by the parse)
  };
  struct CarList {
    std::vector<CarProperties> car;
  };

  std::string textCarList;                   // the table's JSON text
  std::string source = "drive-type prices";  // the table's file name, for log lines
  CarList myCarList;                         // the parsed rows; parsed from textCarList on first use

  // The parsed table (parsing the text now if it has not been). A malformed text leaves no rows (logged).
  const CarList& Table();
  // Replaces the table's text; it is parsed again at its next use.
  void SetText(std::string text);
  // Reads the shipped table NAME.json into textCarList and source; false (logged) when it cannot be read.
  bool LoadText(const std::string& name);

 private:
  bool parsed_ = false;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader_Drivetrain::CarProperties& c);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, JSONReader_Drivetrain::CarList& list);

}  // namespace game
