// Drag opponents' car models: one prefab per car of the opponent pool, named by its object name, built
// from the pool car's data file with the engine curve scaled to the car's peak torque, tagged "DragCar".
#include <algorithm>
#include <string>

#include "drag/DragTables.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/mission_setup.h"

namespace scenes {
namespace {

constexpr const char* kDragCarTag = "DragCar";

engine::GameObject* BuildDragCar(engine::World& w, const game::MultiplayerDragRace::PoolCar& car) {
  const vehicle::VDX_CarData* model = vehicle::VDX_CarData::Load(car.model);
  if (!model) {
    engine::Log::Error("drag car '{}': car data '{}' was refused; the car is not built", car.name, car.model);
    return nullptr;
  }
  vehicle::VDX_CarData data = *model;
  float peak = 0;
  for (const auto& k : data.torqueCurve) peak = std::max(peak, k.torque);
  // The pool's torque is the figure the matchmaking compares: the curve keeps its shape at that peak.
  if (peak > 0)
    for (auto& k : data.torqueCurve) k.torque *= car.maxEngineTorque / peak;
  data.powerKW = data.CurvePowerKW();
  engine::GameObject* root = vehicle::BuildCar(w, car.name, data);
  if (root) root->tag = kDragCarTag;
  return root;
}

}  // namespace

void RegisterDragModels() {
  const auto* pool = game::MultiplayerDragRace::Instance();
  if (!pool) return;
  for (const auto& car : pool->cars) {
    if (engine::Resources::HasPrefab(car.name)) continue;
    engine::Resources::RegisterPrefab(car.name, [car](engine::World& w) { return BuildDragCar(w, car); });
  }
}

}  // namespace scenes
