// Car models: one prefab per car-list row, named by the row's model and built from its data file
// assets/data/cars/<model>.json (body, paint, wheels, engine, gearbox and the rest).
#include <string>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/build.h"
#include "scenes/model_parts.h"
#include "scenes/player_car_parts.h"

namespace scenes {
namespace {

engine::GameObject* BuildPhysicalCar(engine::World& w, const std::string& model) {
  if (const vehicle::VDX_CarData* data = vehicle::VDX_CarData::Load(model)) return vehicle::BuildCar(w, model, *data);
  // The data file was refused (and logged): a stock car keeps the showroom and the race going.
  static const vehicle::VDX_CarData stock = [] {
    vehicle::VDX_CarData s;
    s.torqueCurve = {{900, 180}, {3000, 250}, {5000, 270}, {7000, 210}};
    return s;
  }();
  return vehicle::BuildCar(w, model, stock);
}

// The physical car with the game's parts: run counters, garage choices, cameras, lamps.
engine::GameObject* BuildModel(engine::World& w, const std::string& model) {
  engine::GameObject* root = BuildPhysicalCar(w, model);
  if (root) AddPlayerCarParts(w, *root, model);
  return root;
}

}  // namespace

void RegisterCarModels() {
  RegisterWheelModels();
  const auto* list = game::KX_PlayerCars::Instance();
  if (!list) return;
  for (const auto& row : list->cars) {
    const std::string model = row.playerCar;
    if (engine::Resources::HasPrefab(model)) continue;
    engine::Resources::RegisterPrefab(model, [model](engine::World& w) { return BuildModel(w, model); });
  }
}

}  // namespace scenes
