#pragma once
// The per-car physics table: a JSON text of rows keyed by the car's key prefix (top speed, down force,
// brake torque, suspension spring and damper). This component holds the text and its parsed rows.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_reader.h"

namespace game {

class CarTest : public engine::Component {
 public:
  struct Car {
    std::string Cars;            // the car's key prefix (CarUpgradeSystemController::carName), matched exactly
    std::string Tiers;           // carried in the row, not used
    int MaxSpeed = 0;            // top speed, km/h
    int Downforce = 0;           // down force at 100 km/h, N
    int Spring = 0;              // suspension spring, N/m
    int Damper = 0;              // suspension damper, N s/m
    int MaximumBrakeTorque = 0;  // brake torque per wheel, N m
  };
  struct CarList {
    std::vector<Car> car;
  };

  std::string textCarList;  // the table's JSON text
  CarList myCarList;        // the parsed rows; empty until the component wakes

  // The shipped table's text (the data folder's NAME.json), or "" after a logged error.
  static std::string LoadText(const std::string& name = "CarList");
  // Parses a table text into `out`; false (logged) on bad JSON or a field of the wrong type, `out` untouched.
  static bool Parse(const std::string& text, CarList& out);

 protected:
  void Awake() override;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarTest::Car& c);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarTest::CarList& list);

}  // namespace game
