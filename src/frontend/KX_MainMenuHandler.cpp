#include "frontend/KX_MainMenuHandler.h"

#include <string>

#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/template/info_popup.h"

namespace game {

using engine::Show;

using engine::Prefs;

namespace {
engine::Ref<KX_MainMenuHandler> g_instance;
}

KX_MainMenuHandler* KX_MainMenuHandler::Instance() {
  if (!g_instance) {
    auto* w = engine::World::Current();
    g_instance = w ? w->FindObjectOfType<KX_MainMenuHandler>(true) : nullptr;
  }
  return g_instance.get();
}

void KX_MainMenuHandler::Awake() {
  Prefs::SetInt("IsTimeleftMode", 0);  // a time-left choice never outlives one race
  carIndex = Prefs::GetInt("SelectedPlayerCarIndex");
  CreateCars();
  SpawnCar();
  world().SetTargetFrameRate(60);
}

void KX_MainMenuHandler::Update() {
  if (currency) currency->SetText(engine::fmtn::Grouped(static_cast<long long>(KX_API::GetCurrency())));
  if (async && !async->isDone) {
    if (loadingBar) loadingBar->SetValue(async->progress);
    if (progressImage) progressImage->SetFillAmount(async->progress);
    const float shown = loadingBar ? loadingBar->value() : async->progress;
    if (loadingValueText) loadingValueText->SetText("%" + std::to_string(static_cast<int>(shown * 100)));
  }
}

void KX_MainMenuHandler::EnableMenu(const engine::Ref<engine::GameObject>& activeMenu) {
  for (auto* m : {&optionsMenu, &carSelectionMenu, &modsSelectionMenu, &sceneSelectionMenu, &creditsMenu, &loadingScreen})
    Show(*m, false);
  Show(activeMenu, true);
}

void KX_MainMenuHandler::SelectScene(const std::string& levelName) { Prefs::SetString("SelectedScene", levelName); }

void KX_MainMenuHandler::SelectMode(int modeIndex) { Prefs::SetInt("SelectedModeIndex", modeIndex); }

void KX_MainMenuHandler::StartRace() {
  EnableMenu(loadingScreen);
  const std::string scene = Prefs::GetString("SelectedScene");
  async = world().LoadSceneAsync(scene);
  if (!async) {
    engine::Log::Error("race start: '{}' is no scene of the build; staying on the loading screen", scene);
    return;  // nothing was entered, so no level entry is counted
  }
  const std::string mode = Prefs::GetString("GameMode");
  if (mode == "Career" || mode == "DragCareer") Prefs::SetInt("LevelEnterCount", Prefs::GetInt("LevelEnterCount") + 1);
}

void KX_MainMenuHandler::CreateCars() {
  const auto* list = KX_PlayerCars::Instance();
  createdCars.clear();
  if (!list) return;
  engine::Vec3 pos = carSpawnLocation ? carSpawnLocation->transform().position() : engine::Vec3{};
  engine::Quat rot = carSpawnLocation ? carSpawnLocation->transform().rotation() : engine::Quat{};
  for (const auto& row : list->cars) {
    engine::GameObject* car = world().Instantiate(row.playerCar, pos, rot);
    if (car) car->SetActive(false);
    createdCars.emplace_back(car);
  }
}

void KX_MainMenuHandler::SpawnCar() {
  const auto* list = KX_PlayerCars::Instance();
  const auto* row = list ? list->Row(carIndex) : nullptr;
  if (!row) {
    engine::Log::Warning("showroom: no car at index {}", carIndex);
    return;
  }
  if (row->price < 1 || row->unlocked) KX_API::UnlockVehice(carIndex);
  if (KX_API::OwnedVehicle(carIndex)) {
    bool selected = Prefs::GetInt("SelectedPlayerCarIndex") == carIndex;
    Show(selectCarButton, !selected);
    Show(performanceButton, selected);
    Show(customizationButton, selected);
    Show(price, false);
    Show(buyCarButton, false);
    Show(modCarPanel, true);
  } else {
    Show(price, true);
    if (moneyText) moneyText->SetText(std::to_string(row->price));
    Show(selectCarButton, false);
    Show(buyCarButton, true);
    Show(modCarPanel, false);
    Show(performanceButton, false);
    Show(customizationButton, false);
    Show(moneyIcon, row->money);
    Show(goldIcon, !row->money && row->gold);
  }
  for (auto& c : createdCars)
    if (c && c->activeSelf()) c->SetActive(false);
  if (carIndex < static_cast<int>(createdCars.size())) Show(createdCars[static_cast<size_t>(carIndex)], true);
  if (vehicleNameText) vehicleNameText->SetText(row->vehicleName);
}

void KX_MainMenuHandler::PositiveCarIndex() {
  const auto* list = KX_PlayerCars::Instance();
  if (list && carIndex < list->Count() - 1) {
    ++carIndex;
    SpawnCar();
  }
}

void KX_MainMenuHandler::NegativeCarIndex() {
  if (carIndex > 0) {
    --carIndex;
    SpawnCar();
  }
}

void KX_MainMenuHandler::SelectCar() {
  Prefs::SetInt("SelectedPlayerCarIndex", carIndex);
  Show(selectCarButton, false);
  Show(performanceButton, true);
  Show(customizationButton, true);
}

void KX_MainMenuHandler::BuyCar() {
  const auto* list = KX_PlayerCars::Instance();
  const auto* row = list ? list->Row(carIndex) : nullptr;
  if (!row || KX_API::OwnedVehicle(carIndex)) return;
  auto shortfall = [](int need, int have) {
    return "You have to earn " + std::to_string(static_cast<long long>(need) - have) + " more coins to buy this vehicle";
  };
  if (row->money) {
    if (KX_API::GetCurrency() < row->price) {
      if (auto* p = tmpl::InfoPopup::Instance())
        p->ShowInfo("Not Enough Coins", shortfall(row->price, KX_API::GetCurrency()), tmpl::InfoType::NotEnoughMoney);
      return;
    }
    KX_API::ConsumeCurrency(row->price);
  } else if (row->gold) {
    if (KX_API::GetGold() < row->price) {
      if (auto* p = tmpl::InfoPopup::Instance())
        p->ShowInfo("Not Enough Gold", shortfall(row->price, KX_API::GetGold()), tmpl::InfoType::NotEnoughMoney);
      return;
    }
    KX_API::ConsumeGold(row->price);
  }
  KX_API::UnlockVehice(carIndex);
  SpawnCar();
  SelectCar();
}

}  // namespace game
