#pragma once
// The performance page built into a small world with a showroom car as the active car: the page's own
// builder, the shipped price data, and helpers to read its buttons and the stored keys.
#include <gtest/gtest.h>

#include <string>

#include "driving/CarUpgradeSystemController.h"
#include "driving/player_car_rig.h"
#include "garage/performance/CarSwappableEnginesSystem.h"
#include "garage/performance/Upgrades_Drivetrain.h"
#include "garage/performance/Upgrades_Part.h"
#include "garage/performance/UpgradesManager.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace garagetest {

class GarageRig : public drivingtest::CarOnGroundTest {
 protected:
  void SetUp() override {
    CarOnGroundTest::SetUp();
    engine::Prefs::SetInt("Currency", 0);
  }
  // Builds `model` as the shown car (its garage choices applied) and the page, then opens the page.
  void Open(const std::string& model = "Car_KestrelHatch") {
    car = drivingtest::BuildPlayerCar(w.world(), model, {0, 0.6f, 0});
    ASSERT_NE(car, nullptr);
    controller = car->GetComponent<vehicle::VDX_CarController>();
    upgrades = car->GetComponent<game::CarUpgradeSystemController>();
    vehicle::VDX_SceneManager::RegisterPlayerVehicle(controller, false, false);
    w.Frames(1);
    ASSERT_TRUE(upgrades->checked());
    auto* canvas = scenes::Canvas(w.world(), "MenuCanvas");
    page = scenes::UiNode(w.world(), canvas, "PerformancePage", {0, 0, 1920, 980});
    page->SetActive(false);
    scenes::MenuPage p{w.world(), canvas, nullptr, nullptr, page};
    ASSERT_TRUE(scenes::BuildPerformancePage(p));
    screen = w->FindObjectOfType<game::UpgradesManager>(true);
    swap = w->FindObjectOfType<game::CarSwappableEnginesSystem>(true);
    page->SetActive(true);
    w.Frames(1);
  }
  std::string Key(const std::string& suffix) const { return upgrades->carName + suffix; }
  int Int(const std::string& suffix, int def = -99) const { return engine::Prefs::GetInt(Key(suffix), def); }
  float Float(const std::string& suffix) const { return engine::Prefs::GetFloat(Key(suffix), -99); }
  game::UpgradeStageButton* Stage(const std::string& part, int s) {
    auto* o = w->FindIncludingInactive(part + "Stage" + std::to_string(s));
    return o ? o->GetComponent<game::UpgradeStageButton>() : nullptr;
  }
  game::Upgrades_Drivetrain* Type(int t) {
    auto* o = w->FindIncludingInactive("DrivetrainStage" + std::to_string(t));
    return o ? o->GetComponent<game::Upgrades_Drivetrain>() : nullptr;
  }
  bool Shown(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  bool Interactable(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    return b && b->IsInteractable();
  }
  float FillOf(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o ? o->GetComponent<ui::Image>()->fillAmount() : -1;
  }
  // Opens a part's tab and lets the screen see the change.
  void Tab(const std::string& name) {
    ASSERT_TRUE(w.Click(name));
    w.Frames(1);
  }

  engine::GameObject* car = nullptr;
  vehicle::VDX_CarController* controller = nullptr;
  game::CarUpgradeSystemController* upgrades = nullptr;
  engine::GameObject* page = nullptr;
  game::UpgradesManager* screen = nullptr;
  game::CarSwappableEnginesSystem* swap = nullptr;
};

}  // namespace garagetest
