#pragma once
// A small race scene for the HUD, pause menu and results tests: flat ground, the race core with one test
// car in the car list, small mission and chapter tables, and the race UI on its canvas.
#include <gtest/gtest.h>

#include <string>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_settings.h"
#include "scenes/authoring.h"
#include "scenes/race_parts.h"

namespace raceui {

// Mission rows: 0 Distance 2.5 km (2 ads to skip), 1 HighSpeed 30 s, 2 Score 1000, 3 Overtake 10 (3 ads).
inline game::LevelManager Missions() {
  game::LevelManager t;
  auto row = [&](const char* kind, float target, int ads) {
    game::LevelManager::Levels r;
    r.LevelType = kind;
    r.Mission = target;
    r.Timeleft = 60;
    r.SkipRewardedAd = ads;
    t.levels.push_back(r);
  };
  row("Distance", 2.5f, 2);
  row("HighSpeed", 30, 1);
  row("Score", 1000, 1);
  row("Overtake", 10, 3);
  return t;
}

// Drag rows: 0 needs 2 skip ads, 1 needs 1.
inline game::Drag_LevelManager DragLevels() {
  game::Drag_LevelManager t;
  for (int ads : {2, 1}) {
    game::Drag_LevelManager::Drag_Levels r;
    r.SkipRewardedAd = ads;
    t.drag_levels.push_back(r);
  }
  return t;
}

// Chapters: Mission 0, Mission 1, Drag 0, Mission 2, Mission 3.
inline game::LevelIndex Chapters() {
  game::LevelIndex t;
  int missions = 0, drags = 0, no = 0;
  for (const char* kind : {"Mission", "Mission", "Drag", "Mission", "Mission"}) {
    const bool drag = std::string(kind) == "Drag";
    t.levels.push_back({"S1", "L", kind, drag ? drags++ : missions++, no++});
  }
  return t;
}

class RaceUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vehicle::VDX_Settings::Reload();
    engine::Resources::Put("LevelManager", Missions());
    engine::Resources::Put("LevelIndex", Chapters());
    engine::Resources::Put("Drag_LevelManager", DragLevels());
    game::KX_PlayerCars list;
    list.cars.push_back({"Test", "HudTestCar", 0, true, 0, true, false});
    engine::Resources::Put("KX_PlayerCars", list);
    engine::Resources::RegisterPrefab("HudTestCar", [](engine::World& world) {
      vehicle::VDX_CarData car;
      car.torqueCurve = {{800, 180}, {3000, 250}, {5000, 260}, {7000, 200}};
      auto* root = vehicle::BuildCar(world, "HudTestCar", car);
      root->AddComponent<game::KX_PlayerHandler>();
      root->tag = "Player";
      return root;
    });
    w->AddScene(0, "menu", [](engine::World&) {});
    w->AddScene(1, "race", [](engine::World& world) {
      world.CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
      scenes::RaceScene s{.world = world, .name = "City", .twoPlayer = false, .canvas = nullptr, .spawnLocation = nullptr,
                          .spawnPoints = {}, .lanes = {}, .raceCore = nullptr};
      s.spawnLocation = world.CreateObject("SpawnLocation");
      s.spawnLocation->transform().SetPosition({1.5f, 0.5f, 0});
      s.canvas = scenes::Canvas(world, "GameplayCanvas");
      auto* coreObj = world.CreateObject("KX_GamePlayHandler");
      coreObj->AddComponent<game::KX_GamePlayHandler>()->spawnLocation = s.spawnLocation;
      s.raceCore = coreObj;
      scenes::AddRaceUi(s);
    });
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Resources::ClearCache();
  }

  // Loads the race under the stored mode and race kind; nothing has run yet (the car spawns in the first frame).
  game::KX_GamePlayHandler* Load(const std::string& gameMode, int modeIndex) {
    engine::Prefs::SetString("GameMode", gameMode);
    engine::Prefs::SetInt("SelectedModeIndex", modeIndex);
    w->LoadSceneNow(1);
    return game::KX_GamePlayHandler::Instance();
  }
  // Loads and runs the first frame: the car is spawned, the countdown runs and nothing is counted yet.
  game::KX_PlayerHandler* Spawn(const std::string& gameMode, int modeIndex) {
    Load(gameMode, modeIndex);
    w.Frames(1);
    // Read again: the first frame may have left the scene (an online race without a room goes back to the menu).
    auto* core = game::KX_GamePlayHandler::Instance();
    return core ? core->player.get() : nullptr;
  }
  game::KX_GamePlayHandler* core() { return game::KX_GamePlayHandler::Instance(); }
  template <typename T>
  T* Get() {
    return w->FindObjectOfType<T>(true);
  }
  // Active in the hierarchy; false for an object that is not there at all.
  bool Shown(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  float Number(const std::string& name) { return std::stof("0" + w.Text(name)); }

  engine::testing::World w;
};

}  // namespace raceui
