// Scene 0, the menu: the top bar with balances, season and the main panels; the showroom with its car shop,
// the template menus (road, race kind, options, credits, loading) and the pages of the features.
#include <cmath>
#include <memory>
#include <string>

#include "economy/ExpSystem.h"
#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "frontend/KX_MainMenuHandler.h"
#include "frontend/Orbit.h"
#include "frontend/UI_Manager.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/template/info_popup.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/authoring.h"
#include "scenes/build.h"
#include "scenes/level_select_setup.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
using namespace menu;  // the menu palette

// The showroom's size: the floor's side, the walls' ring (its radius, panels and height) and the camera's
// far plane. The orbit reaches 12 m from a point 1 m beside the car, so the camera stays well inside the walls.
constexpr float kStageFloor = 160, kStageRadius = 26, kStageHeight = 22, kStageFar = 70;
constexpr int kStageWalls = 20;

// The main panels of the top bar, in the order of its buttons.
enum Panels { kMainPanel, kGaragePanel, kRewardsPanel, kProfilePanel, kPanelCount };

std::shared_ptr<engine::Material> StageLook(const char* name, Color c, float gloss) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

engine::Renderer* StagePiece(engine::World& w, const std::string& name, engine::Shape shape, engine::Vec3 at, engine::Vec3 size,
                             std::shared_ptr<engine::Material> look, engine::Transform* parent = nullptr) {
  auto* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials = {std::move(look)};
  return r;
}

// The showroom: a glossy floor reaching past the camera's far plane, a ring of walls round it that hides the
// sky at every zoom and angle the orbit allows, a turntable under the car and lamps over it.
void BuildStage(engine::World& w) {
  auto* floor = StagePiece(w, "ShowroomFloor", engine::Shape::Plane, {0, 0, 0}, {kStageFloor, 0, kStageFloor},
                           StageLook("ShowroomFloor", {0.16f, 0.17f, 0.2f, 1}, 0.55f));
  floor->gameObject().AddComponent<engine::PlaneCollider>();  // the showroom cars stand on it
  floor->castShadows = false;
  StagePiece(w, "ShowroomTurntable", engine::Shape::Cylinder, {0, 0.004f, 0}, {6.4f, 0.008f, 6.4f},
             StageLook("ShowroomTurntable", {0.2f, 0.21f, 0.24f, 1}, 0.35f))->castShadows = false;
  StagePiece(w, "ShowroomTurntableRim", engine::Shape::Cylinder, {0, 0.002f, 0}, {6.7f, 0.004f, 6.7f},
             StageLook("ShowroomTurntableRim", {0.5f, 0.38f, 0.12f, 1}, 0.4f))->castShadows = false;
  auto* walls = w.CreateObject("ShowroomWalls");
  auto wall = StageLook("ShowroomWall", {0.3f, 0.32f, 0.37f, 1}, 0.1f);
  const float width = 2 * kStageRadius * std::tan(3.14159265f / kStageWalls) + 0.2f;
  for (int i = 0; i < kStageWalls; ++i) {
    auto* side = w.CreateObject("ShowroomWall" + std::to_string(i), &walls->transform());
    side->transform().SetLocalEulerAngles({0, 360.f * static_cast<float>(i) / kStageWalls, 0});
    StagePiece(w, "Panel", engine::Shape::Box, {0, kStageHeight / 2, kStageRadius}, {width, kStageHeight, 0.4f}, wall,
               &side->transform())->castShadows = false;
  }
  // A key lamp over the car and two softer ones from the sides light the car and the floor round it.
  struct Lamp {
    engine::Vec3 at;
    float intensity, angle;
  };
  for (const Lamp& l : {Lamp{{0, 8, -1}, 1.1f, 70}, Lamp{{-7, 6, 4}, 0.6f, 60}, Lamp{{7, 6, 4}, 0.6f, 60}}) {
    auto* o = w.CreateObject("ShowroomLamp");
    o->transform().SetPosition(l.at);
    o->transform().LookAt({0, 0, 0});
    auto* lamp = o->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Spot;
    lamp->spotAngle = l.angle;
    lamp->range = 16;
    lamp->intensity = l.intensity;
    lamp->color = {1, 0.97f, 0.92f, 1};
  }
}

void BuildShowroomStage(engine::World& w) {
  auto* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({4.5f, 2.2f, -6.5f});
  cam->transform().LookAt({0, 0.7f, 0});
  auto* lens = cam->AddComponent<engine::Camera>();
  lens->fieldOfView = 45;
  // The far plane (where the haze is whole) lies inside the floor and beyond the walls from every orbit pose.
  lens->farClipPlane = kStageFar;
  lens->clearColor = {0.2f, 0.22f, 0.27f, 1};
  // The player drags the car round with the mouse and zooms with the wheel.
  auto* pivot = w.CreateObject("ShowroomCameraTarget");
  pivot->transform().SetPosition({-1.0f, 0.7f, 0});  // the rig shifts the camera sideways; this keeps the car in view
  auto* orbit = cam->AddComponent<game::Orbit>();
  orbit->target = pivot;
  orbit->InputSelection = game::Orbit::InputType::MOUSE;
  orbit->orbitKey = game::Orbit::kLeftMouse;
  orbit->distance = engine::Distance(cam->transform().position(), pivot->transform().position());
  orbit->distanceMin = 4;
  orbit->distanceMax = 12;
  orbit->yMinLimit = 2;
  orbit->yMaxLimit = 60;
  auto* sun = w.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  BuildStage(w);
  w.CreateObject("CarSpawnLocation");
}

void BuildInfoPopup(engine::World& w, engine::GameObject* canvas) {
  auto* popupObj = UiNode(w, canvas, "InfoPopup", {0, 0, 1920, 1080});
  auto* popup = popupObj->AddComponent<tmpl::InfoPopup>();
  auto* money = Panel(w, popupObj, "NotEnoughMoneyPanel", {560, 420, 800, 240}, {0.45f, 0.05f, 0.05f, 0.95f});
  popup->notEnoughMoneyPanel = &money->gameObject();
  // The kind's own heading: the titles the shops pass are not shown on this panel.
  Label(w, &money->gameObject(), "NotEnoughMoneyTitle", tmpl::InfoPopup::kNotEnoughMoneyTitle, {20, 160, 760, 64}, 44, kGold)->bold =
      true;
  popup->notEnoughMoneyText = Label(w, &money->gameObject(), "NotEnoughMoneyText", "", {20, 20, 760, 140}, 34);
  money->gameObject().SetActive(false);
  auto* info = Panel(w, popupObj, "InfoPanel", {560, 400, 800, 280}, {0.08f, 0.1f, 0.16f, 0.95f});
  popup->infoPanel = &info->gameObject();
  popup->titleText = Label(w, &info->gameObject(), "InfoTitleText", "", {20, 190, 760, 70}, 40, kGold);
  popup->descriptionText = Label(w, &info->gameObject(), "InfoDescriptionText", "", {20, 20, 760, 160}, 30);
  info->gameObject().SetActive(false);
}

// Balances and the season panel; returns the bar.
engine::GameObject* BuildTopBar(engine::World& w, engine::GameObject* canvas, game::ExpSystem* exp) {
  auto* bar = &Panel(w, canvas, "TopBar", {0, 980, 1920, 100}, kBar)->gameObject();
  Icon(w, bar, "CashIcon", "cash", {1180, 25, 50, 50}, kCash);
  exp->cashText = Label(w, bar, "MainCashText", "00", {1230, 20, 260, 60}, 40, kCash);
  Icon(w, bar, "GoldIcon", "gold", {1500, 25, 50, 50}, kGold);
  exp->goldText = Label(w, bar, "MainGoldText", "00", {1550, 20, 200, 60}, 40, kGold);
  Icon(w, bar, "KeyIcon", "key", {1760, 25, 50, 50});
  // Nothing writes the key label until the first key change, so it starts from the stored count.
  Label(w, bar, "MainKeyText", std::to_string(game::KX_API::GetKey()), {1810, 20, 100, 60}, 40);
  auto* season = &Panel(w, bar, "SeasonPanel", {20, 10, 560, 80}, {0.1f, 0.12f, 0.2f, 0.9f})->gameObject();
  Label(w, season, "SeasonLabel", "SEASON", {10, 10, 150, 60}, 30);
  exp->expText = Label(w, season, "ExpText", "1", {160, 10, 60, 60}, 44, kGold);
  exp->progression = MakeSlider(w, season, "ProgressionSlider", {230, 25, 220, 30});
  exp->progressionText = Label(w, season, "ProgressionText", "%0", {460, 10, 90, 60}, 30);
  return bar;
}

// Showroom: car name, price, arrows, the buy / select buttons and the garage entries.
void BuildCarShop(engine::World& w, engine::GameObject* shop, game::KX_MainMenuHandler* handler, game::ExpSystem* exp) {
  handler->vehicleNameText = Label(w, shop, "VehicleNameText", "", {560, 860, 800, 80}, 56);
  auto* priceObj = UiNode(w, shop, "Price", {760, 170, 400, 70});
  handler->price = priceObj;
  handler->moneyIcon = &Icon(w, priceObj, "MoneyIcon", "cash", {0, 8, 60, 54}, kCash)->gameObject();
  handler->goldIcon = &Icon(w, priceObj, "GoldIconPrice", "gold", {0, 8, 60, 54}, kGold)->gameObject();
  handler->moneyText = Label(w, priceObj, "MoneyText", "", {60, 0, 340, 70}, 44);
  handler->buyCarButton =
      &MakeButton(w, shop, "BuyCarButton", "BUY", {810, 60, 300, 100}, [handler] { handler->BuyCar(); }, kGo)->gameObject();
  handler->selectCarButton = &MakeButton(w, shop, "SelectCarButton", "SELECT", {810, 60, 300, 100},
                                         [handler] { handler->SelectCar(); })->gameObject();
  auto* mods = UiNode(w, shop, "ModCarPanel", {1460, 60, 440, 230});
  handler->modCarPanel = mods;
  handler->performanceButton = &MakeButton(w, mods, "PerformanceButton", "PERFORMANCE", {0, 120, 440, 100}, nullptr)->gameObject();
  handler->customizationButton = &MakeButton(w, mods, "CustomizationButton", "CUSTOMIZE", {0, 0, 440, 100}, nullptr)->gameObject();

  exp->shownCarIndex = [handler] { return handler->carIndex; };  // both live on one object
  exp->carList = game::KX_PlayerCars::Instance();
  // Under the name, after its caption, clear of the player's name on the right.
  exp->carTier = Label(w, shop, "CarTier", "0", {970, 800, 100, 56}, 40, kGold);
  exp->carTier->alignment = ui::TextAnchor::MiddleLeft;
  FigureCaption(w, ObjectOf(exp->carTier.get()), "CarTierCaption", "TIER", {-110, 0, 100, 56}, 32, engine::Color::White);
  exp->locked = &Label(w, shop, "Locked", "LOCKED", {760, 250, 400, 70}, 44, {1, 0.3f, 0.3f, 1})->gameObject();
  exp->seasonText = &Label(w, shop, "SeasonText", "Reach the car's season to buy it", {560, 320, 800, 60}, 32)->gameObject();
  exp->locked->SetActive(false);
  exp->seasonText->SetActive(false);
  exp->purchaseButton = handler->buyCarButton->GetComponent<ui::Button>();
  handler->prevCarButton = &MakeButton(w, shop, "PrevCarButton", "<", {400, 440, 120, 120}, [handler, exp] {
    handler->NegativeCarIndex();
    exp->Left();
    exp->CheckCar();
  })->gameObject();
  handler->nextCarButton = &MakeButton(w, shop, "NextCarButton", ">", {1740, 440, 120, 120}, [handler, exp] {
    handler->PositiveCarIndex();
    exp->Right();
    exp->CheckCar();
  })->gameObject();
}

engine::GameObject* Screen(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& title) {
  auto* s = &Panel(w, parent, name, {0, 0, 1920, 980}, kScreen)->gameObject();
  if (!title.empty()) Label(w, s, name + "Title", title, {460, 840, 1000, 90}, 60, kGold);
  s->SetActive(false);
  return s;
}

// Free drive: the road, then the race kind with its best score (or the time-left mode).
void BuildFreeDriveMenus(engine::World& w, engine::GameObject* main, game::KX_MainMenuHandler* handler) {
  auto* roads = Screen(w, main, "SceneSelectionMenu", "CHOOSE A ROAD");
  auto* kinds = Screen(w, main, "ModsSelectionMenu", "CHOOSE A RACE");
  handler->sceneSelectionMenu = roads;
  handler->modsSelectionMenu = kinds;
  struct Road {
    const char* scene;
    const char* caption;
    const char* picture;
    float x;
  };
  for (const Road& r : {Road{"City", "CITY AT NIGHT", "road_city", 260}, Road{"HighwaySunny", "SUNNY HIGHWAY", "road_highway", 1000}}) {
    const std::string scene = r.scene;
    auto* b = MakeButton(w, roads, scene + "Button", r.caption, {r.x, 300, 660, 420}, [handler, scene] {
      handler->SelectScene(scene);
      handler->EnableMenu(handler->modsSelectionMenu);
    }, kCard);
    // The road's picture over its caption.
    Icon(w, &b->gameObject(), scene + "Picture", r.picture, {14, 84, 632, 322}, Color::White);
    if (auto* t = Child(&b->gameObject(), scene + "ButtonText")) {
      auto* rt = t->GetComponent<ui::RectTransform>();
      rt->anchoredPosition = {0, 8};
      rt->size = {660, 72};
    }
  }
  MakeButton(w, roads, "SceneSelectionBackButton", "BACK", {60, 40, 240, 90},
             [handler] { handler->EnableMenu(handler->carSelectionMenu); });

  struct Kind {
    const char* name;
    const char* caption;
    engine::Ref<ui::Text> game::KX_MainMenuHandler::*label;
  };
  const Kind modes[] = {{"OneWay", "ONE WAY", &game::KX_MainMenuHandler::bestScoreOneWay},
                        {"TwoWay", "TWO WAY", &game::KX_MainMenuHandler::bestScoreTwoWay},
                        {"TimeAttack", "TIME ATTACK", &game::KX_MainMenuHandler::bestScoreTimeLeft},
                        {"Bomb", "BOMB", &game::KX_MainMenuHandler::bestScoreBomb}};
  for (int i = 0; i < 4; ++i) {
    const std::string n = modes[i].name;
    auto* b = MakeButton(w, kinds, n + "Button", modes[i].caption, {80.f + i * 450.f, 360, 410, 320}, [handler, i] {
      handler->SelectMode(i);
      handler->SetModeName();
      handler->StartRace();
    }, kCard);
    handler->*modes[i].label =
        Label(w, &b->gameObject(), "BestScore" + n, "BEST SCORE\n0", {0, 20, 410, 110}, 30, kDim);
  }
  MakeButton(w, kinds, "TimeLeftModeButton", "TIME LEFT", {760, 180, 400, 110}, [handler] {
    handler->OnClickTimeleftMode();
    handler->SelectMode(2);
    handler->SetModeName();
    handler->StartRace();
  }, {0.55f, 0.3f, 0.08f, 1});
  MakeButton(w, kinds, "ModsSelectionBackButton", "BACK", {60, 40, 240, 90},
             [handler] { handler->EnableMenu(handler->sceneSelectionMenu); });
}

void BuildCredits(engine::World& w, engine::GameObject* main, game::KX_MainMenuHandler* handler) {
  auto* credits = Screen(w, main, "CreditsMenu", "STREET TUNER");
  handler->creditsMenu = credits;
  Label(w, credits, "CreditsText", "A street racing game.\nMade with care by the Street Tuner team.", {360, 420, 1200, 240},
        40, kDim);
  MakeButton(w, credits, "CreditsBackButton", "BACK", {60, 40, 240, 90},
             [handler] { handler->EnableMenu(handler->carSelectionMenu); });
}

// The top bar's panel buttons; an entry whose page was not built stays hidden.
struct Entries {
  bool garage, rewards, profile, settings;
};
void BuildTabs(engine::World& w, engine::GameObject* bar, game::UI_Manager* ui, game::KX_MainMenuHandler* handler,
               const Entries& e) {
  float x = 600;
  auto tab = [&](const std::string& name, const std::string& caption, bool shown, std::function<void()> fn) {
    auto* b = MakeButton(w, bar, name, caption, {x, 15, 104, 70}, std::move(fn), kTab);
    if (auto* t = Child(&b->gameObject(), name + "Text")) t->GetComponent<ui::Text>()->fontSize = 22;
    b->gameObject().SetActive(shown);
    if (shown) x += 108;
  };
  tab("HomeButton", "HOME", true, [ui, handler] {
    ui->TopPanelButton(kMainPanel);
    handler->EnableMenu(handler->carSelectionMenu);
    ui->OnMainMenuButtonClicked();
  });
  tab("GarageButton", "GARAGE", e.garage, [ui] {
    ui->TopPanelButton(kGaragePanel);
    ui->OnGarageButtonClicked();
  });
  tab("RewardsButton", "REWARDS", e.rewards, [ui] {
    ui->TopPanelButton(kRewardsPanel);
    if (auto* page = ui->mainPanels[kRewardsPanel].get()) engine::SendMessage(*page, "ShowHub");  // from a section too
  });
  tab("ProfileButton", "PROFILE", e.profile, [ui] { ui->TopPanelButton(kProfilePanel); });
  tab("SettingsButton", "SETTINGS", e.settings, [ui, handler] {
    ui->TopPanelButton(kMainPanel);
    handler->EnableMenu(handler->optionsMenu);
  });
}

// The garage panel's two pages, opened from the showroom's entries; returns whether either was built.
bool BuildGarage(MenuPage base, engine::GameObject* panel, game::KX_MainMenuHandler* handler) {
  auto* perf = UiNode(base.world, panel, "PerformancePage", {0, 0, 1920, 980});
  auto* looks = UiNode(base.world, panel, "LooksPage", {0, 0, 1920, 980});
  perf->SetActive(false);
  looks->SetActive(false);
  MenuPage p = base;
  p.page = perf;
  const bool hasPerf = BuildPerformancePage(p);
  p.page = looks;
  const bool hasLooks = BuildLooksPage(p);
  auto open = [ui = base.ui, perf, looks](bool performance) {
    ui->TopPanelButton(kGaragePanel);
    perf->SetActive(performance);
    looks->SetActive(!performance);
    ui->OnGarageButtonClicked();
  };
  auto wire = [&](engine::Ref<engine::GameObject>& button, bool built, bool performance) {
    auto* b = button ? button->GetComponent<ui::Button>() : nullptr;
    if (built && b) {
      b->onClick.AddListener([open, performance] { open(performance); });
    } else {
      engine::Show(button, false);
      button = nullptr;  // the showroom never offers a page that is not there
    }
  };
  wire(handler->performanceButton, hasPerf, true);
  wire(handler->customizationButton, hasLooks, false);
  if (!hasPerf && hasLooks) looks->SetActive(true);
  else perf->SetActive(true);
  // Both pages work on the shown car: the panel keeps it in view behind them.
  if (auto* screen = panel->GetComponent<ui::Image>()) screen->color.a = 0;
  return hasPerf || hasLooks;
}

}  // namespace

void BuildMenu(engine::World& w) {
  BuildShowroomStage(w);
  auto* canvas = Canvas(w, "MenuCanvas");
  auto* handlerObj = w.CreateObject("MainMenuHandler");
  auto* handler = handlerObj->AddComponent<game::KX_MainMenuHandler>();
  auto* exp = handlerObj->AddComponent<game::ExpSystem>();
  auto* ui = handlerObj->AddComponent<game::UI_Manager>();
  handler->carSpawnLocation = w.FindIncludingInactive("CarSpawnLocation");
  ui->sceneManager = vehicle::VDX_SceneManager::Instance(w);

  const char* panelNames[kPanelCount] = {"MainPanel", "GaragePanel", "RewardsPanel", "ProfilePanel"};
  for (int i = 0; i < kPanelCount; ++i) {
    auto* p = i == kMainPanel ? UiNode(w, canvas, panelNames[i], {0, 0, 1920, 980})
                              : &Panel(w, canvas, panelNames[i], {0, 0, 1920, 980}, kScreen)->gameObject();
    p->SetActive(i == kMainPanel);
    ui->mainPanels.emplace_back(p);
  }
  auto* main = ui->mainPanels[kMainPanel].get();
  auto* shop = UiNode(w, main, "CarShop", {0, 0, 1920, 980});
  handler->carSelectionMenu = shop;
  BuildCarShop(w, shop, handler, exp);
  auto* bar = BuildTopBar(w, canvas, exp);
  handler->currency = exp->cashText;

  auto* levelSelect = AddLevelSelect(w, main, handler);
  if (levelSelect) handler->pageMenus.emplace_back(levelSelect);
  BuildFreeDriveMenus(w, main, handler);
  BuildCredits(w, main, handler);
  MakeButton(w, shop, "FreeDriveButton", "FREE DRIVE", {60, 700, 300, 100},
             [handler] { handler->EnableMenu(handler->sceneSelectionMenu); });
  MakeButton(w, shop, "CreditsButton", "CREDITS", {60, 60, 220, 80},
             [handler] { handler->EnableMenu(handler->creditsMenu); }, kCard);

  MenuPage base{w, canvas, handler, ui, nullptr};
  auto page = [&](engine::GameObject* parent, const std::string& name, bool (*build)(MenuPage&)) -> engine::GameObject* {
    auto* o = Screen(w, parent, name, "");
    MenuPage p = base;
    p.page = o;
    return build(p) ? o : nullptr;
  };
  Entries e{};
  e.garage = BuildGarage(base, ui->mainPanels[kGaragePanel].get(), handler);
  {
    MenuPage p = base;
    p.page = ui->mainPanels[kRewardsPanel].get();
    e.rewards = BuildRewardsPage(p);
    p.page = ui->mainPanels[kProfilePanel].get();
    e.profile = BuildProfilePage(p);
  }
  if (auto* options = page(main, "OptionsMenu", BuildSettingsPage)) {
    handler->optionsMenu = options;
    e.settings = true;
  }
  if (auto* lobby = page(main, "MultiplayerMenu", BuildOnlinePage)) {
    handler->pageMenus.emplace_back(lobby);  // the handler finds the lobby itself at its creation
    MakeButton(w, shop, "OnlineButton", "ONLINE", {60, 460, 300, 100}, [handler] { handler->SetMultiplayer(true); });
  }
  if (auto* quick = page(main, "QuickRaceMenu", BuildQuickRacePage)) {
    handler->pageMenus.emplace_back(quick);
    MakeButton(w, shop, "QuickRaceButton", "QUICK RACE", {60, 580, 300, 100}, [handler, quick] { handler->EnableMenu(quick); });
  }
  BuildTabs(w, bar, ui, handler, e);
  BuildMenuServices(base);
  BuildInfoPopup(w, canvas);
  AddLoadingScreen(w, canvas, handler);
}

}  // namespace scenes
