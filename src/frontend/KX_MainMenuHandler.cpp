/*
 * Runs the menu scene, from restoring the stored settings to starting a race. Creation builds a
 * hidden copy of each listed car and shows the stored one; after that the arrows and a purchase
 * change the index or the ownership, and SpawnCar redraws the showroom from them. Choices such as
 * the scene and the game mode go into the prefs, where StartRace picks them up. The shown index,
 * the rows of the car list and createdCars share one numbering, which has to stay in step.
 */
#include "frontend/KX_MainMenuHandler.h"

#include <cstdint>
#include <string>

#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/random.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/world.h"
#include "driving/KX_QuellmarkProperties.h"
#include "multiplayer/KX_NetHandler.h"
#include "multiplayer/KX_NetLobbyManager.h"
#include "platform/net/client.h"
#include "platform/template/audio_source_utility.h"
#include "platform/template/info_popup.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::Show;

using engine::Prefs;

namespace {
// Cached result of the lookup; when the reference tests false, Instance() searches the current
// world again.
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
  world().SetTimeScale(1);             // also when the menu is reached from a paused race
  // Tests for the key and not for the value, so a player who stored volume 0 stays muted.
  if (!Prefs::HasKey("MasterVolume")) Prefs::SetFloat("MasterVolume", 0.35f);
  engine::AudioListener::SetVolume(Prefs::GetFloat("MasterVolume"));
  engine::AudioListener::SetPause(false);
  StartMusic();
#ifndef NDEBUG
  if (KX_QuellmarkProperties::Instance()._1MMoneyForTesting) {
    Prefs::SetInt("Currency", 999999999);
    Prefs::SetInt("Gold", 1000000);
  }
#endif
  carIndex = Prefs::GetInt("SelectedPlayerCarIndex");
  const auto* list = KX_PlayerCars::Instance();
  // Checked before the cars are built, since SpawnCar gives up on an index without a row. With 12
  // cars a stored 15 becomes 0, and the pref is rewritten too so that SpawnCar sees car 0 as the
  // selected one.
  if (list && !list->Row(carIndex)) {
    engine::Log::Warning("showroom: stored car {} is not in the car list of {}; showing car 0", carIndex, list->Count());
    carIndex = 0;
    Prefs::SetInt("SelectedPlayerCarIndex", 0);
  }
  // CreateCars must come first: SpawnCar activates an entry of the vector it fills.
  CreateCars();
  SpawnCar();
  world().SetTargetFrameRate(60);
  // The menu reached without a room (a first start, a race's MAIN MENU, a lost connection) is offline:
  // a network switch left on would make every offline race wait for a second player.
  if (!net::Client::InRoom() && (Prefs::GetInt("Multiplayer") != 0 || KX_NetHandler::Instance())) SetMultiplayer(false);
  // No lobby in the scene: switching online on only creates the relay.
  if (!multiplayerMenu)
    if (auto* lobby = world().FindObjectOfType<KX_NetLobbyManager>(true)) multiplayerMenu = &lobby->gameObject();
}

void KX_MainMenuHandler::StartMusic() {
  const auto& clips = KX_QuellmarkProperties::Instance().mainMenuClips;
  // Without clips the menu stays silent and no default music volume is stored.
  if (clips.empty()) return;
  if (!Prefs::HasKey("MusicVolume")) Prefs::SetFloat("MusicVolume", 0.35f);
  tmpl::AudioSourceOptions o;
  o.minDistance = o.maxDistance = 0;
  o.volume = Prefs::GetFloat("MusicVolume");
  o.clip = engine::Random::Pick(clips);
  o.loop = true;
  o.playNow = true;
  auto* music = tmpl::NewAudioSource(gameObject(), "Main Menu Soundtrack", o);
  music->gameObject().tag = "Soundtrack";  // the settings panel finds the music by it
  music->ignoreListenerPause = true;
  mainMenuSoundtrack = music;
}

void KX_MainMenuHandler::Update() {
  if (currency) currency->SetText(engine::fmtn::Grouped(static_cast<long long>(KX_API::GetCurrency())));
  if (async && !async->isDone) {
    if (loadingBar) loadingBar->SetValue(async->progress);
    if (progressImage) progressImage->SetFillAmount(async->progress);
    // The text follows the bar when there is one, so both show the same figure. The percentage is
    // cut, not rounded: 0.999 shows "%99".
    const float shown = loadingBar ? loadingBar->value() : async->progress;
    if (loadingValueText) loadingValueText->SetText("%" + std::to_string(static_cast<int>(shown * 100)));
  }
}

// Hides everything first and shows the wanted menu last, because that menu is usually one of those
// just hidden. A null argument simply closes all of them.
void KX_MainMenuHandler::EnableMenu(const engine::Ref<engine::GameObject>& activeMenu) {
  for (auto* m : {&optionsMenu, &carSelectionMenu, &modsSelectionMenu, &sceneSelectionMenu, &creditsMenu, &loadingScreen})
    Show(*m, false);
  Show(multiplayerMenu, false);
  for (auto& m : pageMenus) Show(m, false);
  Show(activeMenu, true);
  // The loading screen is not remembered, so StartRace can still return to the menu that was open
  // before it.
  if (activeMenu.get() != loadingScreen.get()) openMenu_ = activeMenu;
  // The null test keeps a call that closes everything from matching a modsSelectionMenu that was
  // never set. Scores are read on opening, so the labels show the currently stored values.
  if (activeMenu && activeMenu.get() == modsSelectionMenu.get()) BestScores();
}

void KX_MainMenuHandler::BestScores() {
  const auto scores = KX_API::GetHighScores();
  // Same order as the array from GetHighScores; the loop pairs them by position.
  const engine::Ref<ui::Text>* labels[] = {&bestScoreOneWay, &bestScoreTwoWay, &bestScoreTimeLeft, &bestScoreBomb};
  for (size_t i = 0; i < 4; ++i)
    if (*labels[i]) (*labels[i])->SetText("BEST SCORE\n" + std::to_string(scores[i]));
}

void KX_MainMenuHandler::SetModeName() { Prefs::SetString("GameMode", "FreeDrive"); }

void KX_MainMenuHandler::OnClickTimeleftMode() { Prefs::SetInt("IsTimeleftMode", 1); }

// Switching on twice keeps the existing relay. Switching off without a registered instance still
// looks for an object under the relay's resource name and removes that.
void KX_MainMenuHandler::SetMultiplayer(bool state) {
  Prefs::SetInt("Multiplayer", state ? 1 : 0);
  if (state) {
    if (!KX_NetHandler::Instance()) KX_NetHandler::Ensure(world());  // the relay keeps itself across loads
    if (multiplayerMenu) EnableMenu(multiplayerMenu);
    return;
  }
  if (auto* relay = KX_NetHandler::Instance()) world().Destroy(&relay->gameObject());
  else if (auto* named = world().FindIncludingInactive(KX_NetHandler::kResource)) world().Destroy(named);
}

void KX_MainMenuHandler::QuitGame() { world().Quit(); }

void KX_MainMenuHandler::SelectScene(const std::string& levelName) { Prefs::SetString("SelectedScene", levelName); }

void KX_MainMenuHandler::SelectMode(int modeIndex) { Prefs::SetInt("SelectedModeIndex", modeIndex); }

void KX_MainMenuHandler::StartRace() {
  EnableMenu(loadingScreen);
  const std::string scene = Prefs::GetString("SelectedScene");
  // An empty name, a name without a scene index and a load that returns null all end in the same
  // error branch below.
  async = scene.empty() || world().SceneIndex(scene) < 0 ? nullptr : world().LoadSceneAsync(scene);
  if (!async) {
    engine::Log::Error("race start: '{}' is no scene of the build; back to the menu", scene);
    // Car selection is the fallback when no menu was remembered, so the player is not left on the
    // loading screen.
    auto back = openMenu_ ? openMenu_ : carSelectionMenu;
    EnableMenu(back);
    return;  // nothing was entered, so no level entry is counted
  }
  const std::string mode = Prefs::GetString("GameMode");
  if (mode == "Career" || mode == "DragCareer") {
    // Adds in 64 bits so that a count already at INT32_MAX stays there instead of overflowing.
    const long long next = static_cast<long long>(Prefs::GetInt("LevelEnterCount")) + 1;
    Prefs::SetInt("LevelEnterCount", next > INT32_MAX ? INT32_MAX : static_cast<int>(next));
  }
}

// Builds the whole showroom up front, so browsing only switches objects on and off. Without a car
// list createdCars stays empty.
void KX_MainMenuHandler::CreateCars() {
  const auto* list = KX_PlayerCars::Instance();
  createdCars.clear();
  if (!list) return;
  engine::Vec3 pos = carSpawnLocation ? carSpawnLocation->transform().position() : engine::Vec3{};
  engine::Quat rot = carSpawnLocation ? carSpawnLocation->transform().rotation() : engine::Quat{};
  for (const auto& row : list->cars) {
    engine::GameObject* car = world().Instantiate(row.playerCar, pos, rot);
    if (car) {
      if (auto* c = car->GetComponent<vehicle::VDX_CarController>()) {
        c->lowBeamHeadLightsOn = true;
        vehicle::VDX_SceneManager::SetControl(c, false);
        vehicle::VDX_SceneManager::SetEngine(c, false);
      }
      // Every copy starts hidden at the same pose; SpawnCar activates the one to show.
      car->SetActive(false);
    }
    // Added even when the model could not be created. A skipped entry would shift the later cars,
    // so that index 3 would show the car of row 4.
    createdCars.emplace_back(car);
  }
}

// Redraws the showroom for carIndex: settles ownership, sets the buttons and price, swaps the
// visible car and updates currentCar. It does not change which car is stored as selected.
void KX_MainMenuHandler::SpawnCar() {
  const auto* list = KX_PlayerCars::Instance();
  const auto* row = list ? list->Row(carIndex) : nullptr;
  if (!row) {
    engine::Log::Warning("showroom: no car at index {}", carIndex);
    return;
  }
  // Must run before the ownership test below: a car with price 0 or the unlocked flag gets its key
  // here and is then drawn as owned, never with a buy button.
  if (row->price < 1 || row->unlocked) KX_API::UnlockVehice(carIndex);
  if (KX_API::OwnedVehicle(carIndex)) {
    // An owned car that is not the selected one offers only the select button; performance and
    // customization wait until it is selected.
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
    // Cash wins when a row sets both flags, the same precedence BuyCar uses when charging.
    Show(goldIcon, !row->money && row->gold);
  }
  // No arrow offers a car that is not there.
  Show(prevCarButton, carIndex > 0);
  Show(nextCarButton, carIndex < list->Count() - 1);
  for (auto& c : createdCars)
    if (c && c->activeSelf()) c->SetActive(false);
  if (carIndex < static_cast<int>(createdCars.size())) Show(createdCars[static_cast<size_t>(carIndex)], true);
  // The vector may be shorter than the list, and an entry may be null; either way currentCar
  // becomes null and no vehicle is registered.
  auto* shown = carIndex < static_cast<int>(createdCars.size()) ? createdCars[static_cast<size_t>(carIndex)].get() : nullptr;
  currentCar = shown ? shown->GetComponent<vehicle::VDX_CarController>() : nullptr;
  if (currentCar) vehicle::VDX_SceneManager::RegisterPlayerVehicle(currentCar.get(), false, false);
  if (vehicleNameText) vehicleNameText->SetText(row->vehicleName);
  if (closeModPanels) closeModPanels();
}

void KX_MainMenuHandler::PositiveCarIndex() {
  const auto* list = KX_PlayerCars::Instance();
  // The index stops at the last row: with 5 cars it stays at 4 and nothing is redrawn.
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

// Does not test ownership itself. SpawnCar shows the select button only for an owned car, and
// BuyCar calls this after unlocking.
void KX_MainMenuHandler::SelectCar() {
  Prefs::SetInt("SelectedPlayerCarIndex", carIndex);
  Show(selectCarButton, false);
  Show(performanceButton, true);
  Show(customizationButton, true);
}

void KX_MainMenuHandler::BuyCar() {
  const auto* list = KX_PlayerCars::Instance();
  const auto* row = list ? list->Row(carIndex) : nullptr;
  // A car already owned ends here, so a repeated press does not charge twice.
  if (!row || KX_API::OwnedVehicle(carIndex)) return;
  // Price 25000 with a balance of 18000 reports 7000. The subtraction is 64-bit because a balance
  // can be negative, which could push the difference past the int range.
  auto shortfall = [](int need, int have) {
    return "You have to earn " + std::to_string(static_cast<long long>(need) - have) + " more coins to buy this vehicle";
  };
  if (row->money) {
    // A balance equal to the price is enough and ends at 0. Too little ends the purchase even when
    // there is no popup to say so.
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
  // The order counts: the key is written, SpawnCar then draws the car as owned but not yet
  // selected, and SelectCar swaps the select button for the tuning buttons.
  SpawnCar();
  SelectCar();
}

}  // namespace game
