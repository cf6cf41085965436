#pragma once
// The engine-swap table: the twelve engine layouts a car may take, each with its torque, the figure on
// its button and its price. Shared read-only; loaded once from the data asset "CarSwappableEngines".
#include <string>
#include <vector>

#include "platform/engine/json_reader.h"

namespace game {

class CarUpgradeSystemController;

struct CarSwappableEngines {
  struct Engines {
    std::string engineName;       // display name; not read by the game
    std::string engineAlignment;  // the engine id, one of the twelve; equals its button's object name
    int torque = 0;               // torque on the preview bar, stored as the selected torque
    int maxTorque = 0;            // figure on the engine's button, "MAX n HP"
    bool money = false;           // authored: the price shows in the cash slot
    bool gold = false;            // bought with gold (else with cash)
    int amount = 0;               // the price
  };
  std::vector<Engines> engines;

  // The shared table, loaded on first use; null after a logged error naming the file and field.
  static const CarSwappableEngines* instance();
  // The row of an engine id, or null.
  const Engines* Find(const std::string& id) const;
};

// The twelve engine ids in button order.
extern const char* const kEngineIds[12];
// Whether the car's flags allow the engine id (false for an unknown id).
bool EngineAllowed(const CarUpgradeSystemController& car, const std::string& id);

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarSwappableEngines::Engines& e);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, CarSwappableEngines& t);
// Every row names a known engine once, with positive torques and a price of 0 or more.
void Validate(engine::JsonReader& r, const CarSwappableEngines& t);

}  // namespace game
