// The networked models: the relay object, and the car and traffic models as the client creates them for
// a room ("Net Player Vehicles/" + model, "Net Traffic Vehicles/" + model): the plain model with a pose
// stream in front of its own observers (the brake lights), so every copy follows its owner.
#include <string>

#include "driving/KX_TrafficPooling.h"
#include "economy/KX_PlayerCars.h"
#include "multiplayer/KX_NetHandler.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/net/network_view.h"
#include "platform/net/transform_view.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"

namespace scenes {
namespace {

// Registers `folder` + name as the plain model plus a network view and a pose stream.
void RegisterNetworked(const std::string& folder, const std::string& model, bool traffic) {
  const std::string name = folder + model;
  if (engine::Resources::HasPrefab(name)) return;
  engine::Resources::RegisterPrefab(name, [model, traffic](engine::World& w) -> engine::GameObject* {
    const engine::PrefabBuilder* plain = engine::Resources::FindPrefab(model);
    engine::GameObject* root = plain ? (*plain)(w) : nullptr;
    if (!root) {
      engine::Log::Error("network models: no model '{}'", model);
      return nullptr;
    }
    if (!root->GetComponent<net::NetworkView>()) root->AddComponent<net::NetworkView>();
    auto* pose = root->AddComponent<net::TransformView>();
    if (traffic)
      if (auto* drive = root->GetComponent<tmpl::TrafficCar>()) pose->driveOnOwnerOnly.emplace_back(drive);
    return root;
  });
}

}  // namespace

void RegisterNetModels() {
  if (!engine::Resources::HasPrefab(game::KX_NetHandler::kResource)) {
    engine::Resources::RegisterPrefab(game::KX_NetHandler::kResource, [](engine::World& w) {
      engine::GameObject* o = w.CreateObject(game::KX_NetHandler::kResource);
      o->AddComponent<net::NetworkView>()->viewId = game::KX_NetHandler::kViewId;
      o->AddComponent<game::KX_NetHandler>();
      return o;
    });
  }
  if (const auto* list = game::KX_PlayerCars::Instance())
    for (const auto& row : list->cars) RegisterNetworked("Net Player Vehicles/", row.playerCar, false);
  RegisterTrafficModels();
  for (const std::string& model : TrafficModelNames()) RegisterNetworked("Net Traffic Vehicles/", model, true);
}

}  // namespace scenes
