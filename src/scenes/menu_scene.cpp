// Scene 0, the menu: balances, the season panel, and the showroom with its car shop buttons.
#include <string>

#include "economy/ExpSystem.h"
#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "frontend/KX_MainMenuHandler.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/template/info_popup.h"
#include "scenes/authoring.h"
#include "scenes/build.h"
#include "scenes/level_select_setup.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
const Color kBar{0.05f, 0.06f, 0.09f, 0.85f};
const Color kGold{1.0f, 0.8f, 0.2f, 1};
const Color kCash{0.45f, 0.95f, 0.45f, 1};

void BuildShowroomStage(engine::World& w) {
  auto* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({4.5f, 2.2f, -6.5f});
  cam->transform().LookAt({0, 0.7f, 0});
  cam->AddComponent<engine::Camera>()->fieldOfView = 45;
  auto* sun = w.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  auto* floor = w.CreateObject("ShowroomFloor");
  auto* r = floor->AddComponent<engine::Renderer>();
  r->shape = engine::Shape::Plane;
  r->size = {30, 0, 30};
  auto m = std::make_shared<engine::Material>();
  m->name = "ShowroomFloor";
  m->SetColor({0.18f, 0.19f, 0.22f, 1});
  m->SetFloat("_Glossiness", 0.8f);
  r->sharedMaterials = {m};
  floor->AddComponent<engine::PlaneCollider>();  // the showroom cars stand on it
  w.CreateObject("CarSpawnLocation");
}

void BuildInfoPopup(engine::World& w, engine::GameObject* canvas) {
  auto* popupObj = UiNode(w, canvas, "InfoPopup", {0, 0, 1920, 1080});
  auto* popup = popupObj->AddComponent<tmpl::InfoPopup>();
  auto* money = Panel(w, popupObj, "NotEnoughMoneyPanel", {560, 420, 800, 240}, {0.45f, 0.05f, 0.05f, 0.95f});
  popup->notEnoughMoneyPanel = &money->gameObject();
  popup->notEnoughMoneyText = Label(w, &money->gameObject(), "NotEnoughMoneyText", "", {20, 20, 760, 200}, 34);
  money->gameObject().SetActive(false);
  auto* info = Panel(w, popupObj, "InfoPanel", {560, 400, 800, 280}, {0.08f, 0.1f, 0.16f, 0.95f});
  popup->infoPanel = &info->gameObject();
  popup->titleText = Label(w, &info->gameObject(), "InfoTitleText", "", {20, 190, 760, 70}, 40, kGold);
  popup->descriptionText = Label(w, &info->gameObject(), "InfoDescriptionText", "", {20, 20, 760, 160}, 30);
  info->gameObject().SetActive(false);
}

}  // namespace

void BuildMenu(engine::World& w) {
  BuildShowroomStage(w);
  auto* canvas = Canvas(w, "MenuCanvas");

  // Balances along the top.
  auto* bar = &Panel(w, canvas, "TopBar", {0, 980, 1920, 100}, kBar)->gameObject();
  Label(w, bar, "CashIcon", "$", {1180, 20, 50, 60}, 44, kCash);
  auto* cash = Label(w, bar, "MainCashText", "00", {1230, 20, 260, 60}, 40, kCash);
  Label(w, bar, "GoldIcon", "G", {1500, 20, 50, 60}, 44, kGold);
  auto* gold = Label(w, bar, "MainGoldText", "00", {1550, 20, 200, 60}, 40, kGold);
  Label(w, bar, "KeyIcon", "K", {1760, 20, 50, 60}, 44);
  // Nothing writes the key label until the first key change, so it starts from the stored count.
  Label(w, bar, "MainKeyText", std::to_string(game::KX_API::GetKey()), {1810, 20, 100, 60}, 40);

  // Season panel.
  auto* season = &Panel(w, bar, "SeasonPanel", {20, 10, 560, 80}, {0.1f, 0.12f, 0.2f, 0.9f})->gameObject();
  Label(w, season, "SeasonLabel", "SEASON", {10, 10, 150, 60}, 30);
  auto* expText = Label(w, season, "ExpText", "1", {160, 10, 60, 60}, 44, kGold);
  auto* slider = MakeSlider(w, season, "ProgressionSlider", {230, 25, 220, 30});
  auto* progressText = Label(w, season, "ProgressionText", "%0", {460, 10, 90, 60}, 30);

  // Showroom: car name, price, arrows and the buy / select buttons.
  auto* shop = UiNode(w, canvas, "CarShop", {0, 0, 1920, 980});
  auto* handlerObj = w.CreateObject("MainMenuHandler");
  auto* handler = handlerObj->AddComponent<game::KX_MainMenuHandler>();
  auto* exp = handlerObj->AddComponent<game::ExpSystem>();
  handler->carSpawnLocation = w.FindIncludingInactive("CarSpawnLocation");
  handler->currency = cash;
  handler->vehicleNameText = Label(w, shop, "VehicleNameText", "", {560, 860, 800, 80}, 56);
  auto* priceObj = UiNode(w, shop, "Price", {760, 170, 400, 70});
  handler->price = priceObj;
  handler->moneyIcon = &Label(w, priceObj, "MoneyIcon", "$", {0, 0, 60, 70}, 44, kCash)->gameObject();
  handler->goldIcon = &Label(w, priceObj, "GoldIconPrice", "G", {0, 0, 60, 70}, 44, kGold)->gameObject();
  handler->moneyText = Label(w, priceObj, "MoneyText", "", {60, 0, 340, 70}, 44);
  handler->buyCarButton = &MakeButton(w, shop, "BuyCarButton", "BUY", {810, 60, 300, 100}, [handler] { handler->BuyCar(); },
                                      {0.1f, 0.6f, 0.25f, 1})->gameObject();
  handler->selectCarButton = &MakeButton(w, shop, "SelectCarButton", "SELECT", {810, 60, 300, 100},
                                         [handler] { handler->SelectCar(); })->gameObject();
  auto* mods = UiNode(w, shop, "ModCarPanel", {1460, 60, 440, 230});
  handler->modCarPanel = mods;
  handler->performanceButton = &MakeButton(w, mods, "PerformanceButton", "PERFORMANCE", {0, 120, 440, 100}, nullptr)->gameObject();
  handler->customizationButton = &MakeButton(w, mods, "CustomizationButton", "CUSTOMIZE", {0, 0, 440, 100}, nullptr)->gameObject();

  // The season lock of the shown car.
  exp->mainMenuHandler = handler;
  exp->carList = game::KX_PlayerCars::Instance();
  exp->expText = expText;
  exp->progression = slider;
  exp->progressionText = progressText;
  exp->cashText = cash;
  exp->goldText = gold;
  exp->carTier = Label(w, shop, "CarTier", "0", {1240, 860, 200, 80}, 40, kGold);
  exp->locked = &Label(w, shop, "Locked", "LOCKED", {760, 250, 400, 70}, 44, {1, 0.3f, 0.3f, 1})->gameObject();
  exp->seasonText = &Label(w, shop, "SeasonText", "Reach the car's season to buy it", {560, 320, 800, 60}, 32)->gameObject();
  exp->locked->SetActive(false);
  exp->seasonText->SetActive(false);
  exp->purchaseButton = handler->buyCarButton->GetComponent<ui::Button>();
  MakeButton(w, shop, "PrevCarButton", "<", {60, 440, 120, 120}, [handler, exp] {
    handler->NegativeCarIndex();
    exp->Left();
    exp->CheckCar();
  });
  MakeButton(w, shop, "NextCarButton", ">", {1740, 440, 120, 120}, [handler, exp] {
    handler->PositiveCarIndex();
    exp->Right();
    exp->CheckCar();
  });

  BuildInfoPopup(w, canvas);
  AddLevelSelect(w, canvas, handler);
  MenuPage services{w, canvas, handler, nullptr, nullptr};
  BuildMenuServices(services);
}

}  // namespace scenes
