#pragma once
// The looks page built by its builder in a test world, over one shown showroom car standing on the ground.
#include <gtest/gtest.h>

#include <string>

#include "driving/CarUpgradeSystemController.h"
#include "driving/player_car_rig.h"
#include "garage/appearance/CustomizationManager.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace lookstest {

using engine::Prefs;

class LooksPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drivingtest::RegisterModels();
    w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  }
  void TearDown() override {
    drivingtest::ClearWorld(w);
    engine::Resources::ClearCache();
  }

  // Shows `model` as the showroom does: built, registered as the player's vehicle, its first frame run.
  engine::GameObject* ShowCar(const std::string& model = "Car_KestrelHatch") {
    car = drivingtest::BuildPlayerCar(w.world(), model, {0, 0.5f, 0});
    if (!car) return nullptr;
    vehicle::VDX_SceneManager::RegisterPlayerVehicle(car->GetComponent<vehicle::VDX_CarController>(), false, false);
    w.Frames(2);
    return car;
  }
  // Builds the page (inactive) and opens it; false when the builder refused.
  bool OpenPage() {
    auto* canvas = scenes::Canvas(w.world(), "MenuCanvas");
    page = scenes::UiNode(w.world(), canvas, "LooksPage", {0, 0, 1920, 980});
    page->SetActive(false);
    scenes::MenuPage p{w.world(), canvas, nullptr, nullptr, page};
    if (!scenes::BuildLooksPage(p)) return false;
    manager = page->GetComponent<game::CustomizationManager>();
    page->SetActive(true);
    w.Frames(1);
    return true;
  }
  bool Click(const std::string& name) {
    const bool ok = w.Click(name);
    w.Frames(1);
    return ok;
  }
  bool Shown(const std::string& path) const { return w.Active(path); }
  engine::Material& Mat(const std::string& child) const {
    return *scenes::Child(car, child)->GetComponent<engine::Renderer>()->material();
  }

  engine::testing::World w;
  engine::GameObject* car = nullptr;
  engine::GameObject* page = nullptr;
  game::CustomizationManager* manager = nullptr;
};

}  // namespace lookstest
