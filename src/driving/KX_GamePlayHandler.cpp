/*
 * Takes a race scene from spawn to stored score. Awake draws the spawn point and reads the stored
 * choices, and Start spawns the car from them, so that order matters. While gameStarted is true
 * the run counters count; they end the run through CrashedPlayer, and the best score is stored
 * after a short wait. The "Multiplayer" and "GameMode" prefs choose the branches, and static
 * events announce the steps to listeners.
 */
#include "driving/KX_GamePlayHandler.h"

#include <algorithm>

#include "driving/KX_PlayerHandler.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_PlayerCars.h"
#include "multiplayer/KX_NetHandler.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/saturate.h"
#include "platform/engine/world.h"
#include "platform/net/client.h"
#include "platform/template/audio_source_utility.h"
#include "platform/template/origin_shifter.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_customization.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::Prefs;

namespace {
engine::Ref<KX_GamePlayHandler> g_instance;
// Indexed by Mode, so the order here must match the enum.
const char* const kBestScoreKeys[4] = {"bestScoreOneWay", "bestScoreTwoWay", "bestScoreTimeAttack", "bestScoreBomb"};
bool Networked() { return Prefs::GetInt("Multiplayer") != 0; }
}  // namespace

KX_GamePlayHandler* KX_GamePlayHandler::Instance() {
  // Awake normally fills the cache. The search covers calls made before that; with no current
  // world the result is null.
  if (!g_instance) {
    auto* w = engine::World::Current();
    g_instance = w ? w->FindObjectOfType<KX_GamePlayHandler>(true) : nullptr;
  }
  return g_instance.get();
}

void KX_GamePlayHandler::Awake() {
  g_instance = this;
  const bool multiplayer = Networked();
  const std::string gameMode = Prefs::GetString("GameMode");
  if (gameMode != "DragCareer" && gameMode != "QuickRace" && !multiplayer) {
    // Empty entries go first, so the draw can't pick one. In the modes skipped by this branch
    // spawnLocation stays as it was set.
    std::erase_if(spawnPoints, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (spawnPoints.empty()) engine::Log::Warning("Spawn points array is empty or null!");
    else spawnLocation = spawnPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))];
  }
  world().SetTimeScale(1);
  // The scene starts silent, and Update fades the sound in.
  engine::AudioListener::SetVolume(0);
  engine::AudioListener::SetPause(false);
  gameStarted = false;

  const auto& settings = KX_QuellmarkProperties::Instance();
  if (!settings.gameplayClips.empty()) {
    // The default is stored before the reads below, so a first run gets 0.35 too.
    if (!Prefs::HasKey("MusicVolume")) Prefs::SetFloat("MusicVolume", 0.35f);
    tmpl::AudioSourceOptions o;
    o.minDistance = o.maxDistance = 0;
    o.volume = Prefs::GetFloat("MusicVolume");
    o.clip = engine::Random::Pick(settings.gameplayClips);
    o.loop = true;
    o.playNow = true;
    auto* music = tmpl::NewAudioSource(gameObject(), "GamePlay Soundtrack", o);
    music->gameObject().tag = "Soundtrack";
    music->SetVolume(Prefs::GetFloat("MusicVolume"));
    music->ignoreListenerPause = true;  // the music plays on under the pause menu
    gameplaySoundtrack_ = music;
  }

  selectedCarIndex_ = Prefs::GetInt("SelectedPlayerCarIndex");
  selectedModeIndex_ = Prefs::GetInt("SelectedModeIndex");
  // A stored value outside 0..3 leaves the mode as it was set, so the cast can't make a value that
  // is no Mode.
  if (selectedModeIndex_ >= 0 && selectedModeIndex_ <= 3) mode = static_cast<Mode>(selectedModeIndex_);

  if (Prefs::GetInt("Multiplayer") == 1) {
    if (net::Client::IsConnectedAndReady() && net::Client::InRoom()) {
      // Online, the world's origin stays put for the whole race.
      if (auto* shifter = world().FindObjectOfType<tmpl::OriginShifter>()) world().Destroy(shifter);
    } else {
      engine::Log::Error("Not connected to the server, or not in a room yet. Returning to the main menu...");
      world().LoadScene(0);
    }
  }
}

void KX_GamePlayHandler::Start() {
  // The car comes before the countdown, which hands control to the player set here. Online, no
  // countdown is started from this place.
  SpawnCar();
  if (!Networked()) StartCoroutine(StartRaceDelayed());
}

// Puts the selected car at spawnLocation, or at the world's origin without one. With no car list
// or a failed spawn it returns early, and OnPlayerSpawned is not raised.
void KX_GamePlayHandler::SpawnCar() {
  const auto* list = KX_PlayerCars::Instance();
  if (!list || list->cars.empty()) {
    engine::Log::Error("race: no car list, no car to spawn");
    return;
  }
  if (selectedCarIndex_ < 0 || selectedCarIndex_ >= list->Count()) {
    engine::Log::Warning("race: stored car index {} is outside the car list; car 0 is used", selectedCarIndex_);
    // With 12 cars the valid indices are 0 to 11, so 12 or -1 becomes 0. The stored pref is not
    // rewritten.
    selectedCarIndex_ = 0;
  }
  const std::string& model = list->cars[static_cast<size_t>(selectedCarIndex_)].playerCar;
  engine::Vec3 pos = spawnLocation ? spawnLocation->transform().position() : engine::Vec3{};
  engine::Quat rot = spawnLocation ? spawnLocation->transform().rotation() : engine::Quat{};
  // At the default minimumSpeed of 20 this is about 11.4 m/s along the world's +z, whichever way
  // the spawn point faces.
  const engine::Vec3 push{0, 0, minimumSpeed / 1.75f};
  vehicle::VDX_CarController* car = nullptr;
  if (Networked()) {
    if (spawnLocation) {
      // The master takes +x, the other player -x: never one spot for two cars.
      float side = net::Client::IsMasterClient() ? 1.25f : -1.25f;
      spawnLocation->transform().Translate({side, 0, 0});
      pos = spawnLocation->transform().position();
    }
    engine::GameObject* obj = net::Client::Instantiate(world(), "Net Player Vehicles/" + model, pos, rot);
    if (!obj) return;
    player = obj->GetComponent<KX_PlayerHandler>();
    // With canCrash off, OnCollisionEnter still breaks the combo but returns before damage, crash
    // sound and hit event.
    if (player) player->canCrash = false;
    car = obj->GetComponent<vehicle::VDX_CarController>();
    vehicle::VDX_SceneManager::RegisterPlayerVehicle(car, false, true);
    if (auto* rb = obj->GetComponent<engine::Rigidbody>()) rb->SetVelocity(push);
    if (auto* relay = KX_NetHandler::Ensure(world())) relay->NetworkPlayerSpawned(obj->GetComponent<net::NetworkView>());
  } else {
    car = vehicle::VDX_SceneManager::SpawnVehicle(world(), model, pos, rot, true, false, true);
    if (!car) return;
    player = car->GetComponent<KX_PlayerHandler>();
    if (player) player->canCrash = true;
    // A drag career car gets no push and starts from rest.
    if (Prefs::GetString("GameMode") != "DragCareer" && car->rigid()) car->rigid()->SetVelocity(push);
  }
  if (car) {
    vehicle::VDX_Customization::LoadStats(car, heldStats);
    StartCoroutine(CheckDayTime());
  }
  if (!player) engine::Log::Error("race: car '{}' has no run counters", model);
  OnPlayerSpawned.Raise(player.get());
}

engine::Routine KX_GamePlayHandler::CheckDayTime() {
  co_await engine::NextFixedStep{};
  // Player is read after the wait, since the car may be gone by then.
  if (auto* car = player ? player->CarController() : nullptr) car->lowBeamHeadLightsOn = dayOrNight == DayOrNight::Night;
}

engine::Routine KX_GamePlayHandler::StartRaceDelayed() {
  const std::string gameMode = Prefs::GetString("GameMode");
  // In the other offline modes this routine ends here: no countdown event, and gameStarted is left
  // alone.
  if (!(gameMode == "Career" || gameMode == "FreeDrive" || Networked())) co_return;
  OnCountDownStarted.Raise();
  co_await engine::WaitSeconds(4);
  // Set before the event, so listeners of OnRaceStarted already find the run open.
  gameStarted = true;
  if (auto* car = player ? player->CarController() : nullptr) vehicle::VDX_SceneManager::SetControl(car, true);
  OnRaceStarted.Raise();
}

void KX_GamePlayHandler::Update() {
  float volume = engine::AudioListener::volume();
  if (volume < 1 && !paused_ && time().timeSinceLevelLoad > 0.5) {
    float target = Prefs::HasKey("MasterVolume") ? Prefs::GetFloat("MasterVolume") : 1.f;
    float step = time().deltaTime;
    // Moves by at most 1 per second of game time: from silence to a master volume of 0.7 takes 0.7
    // s. The min and max land exactly on the target.
    engine::AudioListener::SetVolume(volume < target ? std::min(target, volume + step) : std::max(target, volume - step));
  }
  if (Prefs::GetInt("Multiplayer") == 1) CheckNetworkPlayers();
}

void KX_GamePlayHandler::CheckNetworkPlayers() {
  if (!gameStarted || !player || !player2) return;
  // The road runs along +z: a positive gap is a lead.
  const float gap = player->transform().position().z - player2->transform().position().z;
  // With the default maxDistance, z 350 against 240 is a gap of 110 and wins. The trailing side
  // sees a negative gap, so a client reports only its own car as the winner.
  overtakingDistance = gap;
  player->distanceToNextPlayer = gap;
  if (gap > maxDistance)
    if (auto* relay = KX_NetHandler::Instance()) relay->NetworkPlayerWon(player->netView.get());
}

void KX_GamePlayHandler::CrashedPlayer(KX_PlayerHandler* who, std::array<int, 4> scores) {
  // Closed before the event goes out, so the run counters have stopped by the time listeners read
  // them.
  gameStarted = false;
  OnPlayerDied.Raise(who, scores);
  StartCoroutine(FinishRaceDelayed(1));
}

engine::Routine KX_GamePlayHandler::FinishRaceDelayed(float delayTime) {
  co_await engine::WaitRealSeconds(delayTime);
  FinishRace();
}

void KX_GamePlayHandler::FinishRace() {
  int kind = static_cast<int>(mode);
  // Without a player there is no score, and outside 0..3 there is no key, so nothing is stored.
  if (kind < 0 || kind > 3 || !player) return;
  // A best score keeps the higher of the stored and the new run's score.
  int runScore = engine::SaturateInt(static_cast<double>(player->score));
  const char* key = kBestScoreKeys[kind];
  Prefs::SetInt(key, std::max(runScore, Prefs::GetInt(key)));
}

// Inside a room this only asks to leave it; no scene is loaded from here in that case.
void KX_GamePlayHandler::MainMenu() {
  // Out of the room already (the other side closed it, the link dropped): straight back to the menu.
  if (Networked() && net::Client::InRoom()) net::Client::LeaveRoom(true);
  else world().LoadScene(0);
}

// Loads the active scene again, so a new race core starts over from Awake. Online, the call does
// nothing.
void KX_GamePlayHandler::RestartGame() {
  if (Prefs::GetInt("Multiplayer") != 1) world().LoadScene(world().activeScene().buildIndex);
}

// A toggle: a second call resumes. It holds back the volume fade in Update but leaves the time
// scale alone, so freezing the game is not done here.
void KX_GamePlayHandler::Paused() {
  paused_ = !paused_;
  if (paused_) OnPaused.Raise();
  else OnResumed.Raise();
}

}  // namespace game
