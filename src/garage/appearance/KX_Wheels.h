#pragma once
// The wheel list: every wheel the garage sells, in shop order. A row's position is the wheel index of
// every wheel key. A wheel model is named "Wheel_" + the car it comes from.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/json_reader.h"

namespace game {

struct KX_PlayerCars;

struct KX_Wheels {
  // How the window draws a wheel model: spokes on the outer face, rim colour and centre cap.
  struct Look {
    int spokes = 5;            // 0 draws a closed disc
    float spokeWidth = 0.05f;  // m, at the source car's size
    engine::Color rim{0.78f, 0.8f, 0.82f, 1};
    bool squareCap = false;    // "square" or "round"
    std::string name;          // the rim's name in the shop (none: its source car's)
  };
  struct Wheels {
    std::string wheel;     // wheel model (prefab) name
    bool unlocked = false;  // not read by the game
    int price = 500;       // shown on the wheel's button and charged by it
    bool gold = false;     // sold for gold, else for cash
    Look look;
  };
  std::vector<Wheels> wheels;

  // The wheel list loaded by its resource name "KX_Wheels" (null after a logged error).
  static const KX_Wheels* Instance();
  int Count() const { return static_cast<int>(wheels.size()); }
  const Wheels* Row(int index) const;

  // Car-list row the wheel comes from: the last row whose "Wheel_" + vehicleName names the model, else
  // the last whose "Wheel_" + model name does (the car list's display names carry spaces); -1 for none.
  static int SourceCar(const std::string& wheelModel, const KX_PlayerCars& cars);
  // Index of the car's own wheel: the row whose model is "Wheel_" + carName, or -1.
  int StockWheel(const std::string& carName) const;
  // Logs every wheel without a source car; true when all have one.
  bool CheckSources(const KX_PlayerCars& cars) const;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels::Look& l);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels::Wheels& w);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_Wheels& list);
void Validate(engine::JsonReader& r, KX_Wheels& list);

}  // namespace game
