#pragma once
// Player cars for the driving tests: the registered car model with the game's parts added, and a small
// race scene (ground, spawn location, HUD canvas, the race cameras, the race core and the flip reset)
// whose race core spawns one of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "scenes/authoring.h"
#include "scenes/build.h"
#include "scenes/player_car_parts.h"
#include "scenes/race_parts.h"

namespace drivingtest {

// The car models of the shipped car list, registered as the game registers them.
inline void RegisterModels() {
  engine::Resources::ClearCache();  // the shipped car list, not one another test put in its place
  scenes::RegisterCarModels();
}

// The player car `model` as the race builds it: the registered car model, then the game's parts, then it wakes.
inline engine::GameObject* BuildPlayerCar(engine::World& w, const std::string& model, engine::Vec3 at = {},
                                          engine::Quat rot = {}, bool active = true) {
  const engine::PrefabBuilder* prefab = engine::Resources::FindPrefab(model);
  if (!prefab) return nullptr;
  return w.Instantiate(
      [&](engine::World& wd) {
        engine::GameObject* root = (*prefab)(wd);
        if (root) {
          scenes::AddPlayerCarParts(wd, *root, model);
          if (!active) root->SetActive(false);
        }
        return root;
      },
      at, rot);
}

// Destroys every object the way a scene change does, so components let go of static events (a world that
// simply ends runs no callbacks, and a handler left behind would outlive its component).
inline void ClearWorld(engine::testing::World& w) {
  for (engine::GameObject* root : w->Roots()) w->Destroy(root);
  w.Frames(1);
}

// Changes a test makes to the race car as it is built (after its parts, before it wakes); none when empty.
inline std::function<void(engine::GameObject&)>& RaceCarTweak() {
  static std::function<void(engine::GameObject&)> tweak;
  return tweak;
}

// A race scene (build index 1) whose race core spawns `model` as the selected car.
class RaceRig {
 public:
  explicit RaceRig(std::string model = "Car_KestrelHatch") : model_(std::move(model)) {
    vehicle::VDX_Settings::Reload();
    RegisterModels();
    // The race core spawns the car list's model by name: a one-row list names the composed car.
    const std::string composed = "Player_" + model_;
    std::string m = model_;
    engine::Resources::RegisterPrefab(composed, [m](engine::World& wd) {
      const engine::PrefabBuilder* inner = engine::Resources::FindPrefab(m);
      engine::GameObject* root = inner ? (*inner)(wd) : nullptr;
      if (root) scenes::AddPlayerCarParts(wd, *root, m);
      if (root && RaceCarTweak()) RaceCarTweak()(*root);
      return root;
    });
    game::KX_PlayerCars list;
    list.cars.push_back({"Rig car", composed, 0, true, 0, true, false});
    engine::Resources::Put("KX_PlayerCars", list);
    w->AddScene(0, "menu", [](engine::World&) {});
    w->AddScene(1, "race", [](engine::World& world) {
      world.CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
      scenes::RaceScene s{world, "City", false, nullptr, nullptr, {}, {}, nullptr};
      s.spawnLocation = world.CreateObject("SpawnLocation");
      s.spawnLocation->transform().SetPosition({1.5f, 0.5f, 0});
      s.canvas = scenes::Canvas(world, "GameplayCanvas");
      scenes::AddRaceCameras(s);
      scenes::AddRaceCore(s);
      scenes::AddFlipReset(s);
    });
  }
  ~RaceRig() {
    ClearWorld(w);
    RaceCarTweak() = nullptr;
    engine::Input::Reset();
    engine::Resources::ClearCache();
  }

  // Loads the race with a stored game mode and runs its first frame: the car is spawned.
  game::KX_GamePlayHandler* Load(const std::string& gameMode = "FreeDrive") {
    engine::Prefs::SetString("GameMode", gameMode);
    w->LoadSceneNow(1);
    w.Frames(1);
    return game::KX_GamePlayHandler::Instance();
  }
  vehicle::VDX_CarController* car() {
    auto* core = game::KX_GamePlayHandler::Instance();
    return core && core->player ? core->player->CarController() : nullptr;
  }

  engine::testing::World w;

 private:
  std::string model_;
};

// A flat ground with the car models registered and fresh vehicle settings; everything is cleared afterwards.
class CarOnGroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vehicle::VDX_Settings::Reload();
    RegisterModels();
    w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  }
  void TearDown() override {
    ClearWorld(w);
    engine::Resources::ClearCache();
  }
  engine::testing::World w;
};

}  // namespace drivingtest
