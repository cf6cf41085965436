#pragma once
// The race core of a race scene: spawns the selected car, runs the countdown, frames the run and ends it.
#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/vehicle/vdx_customization.h"

namespace engine {
class AudioSource;
}

namespace game {

class KX_PlayerHandler;

class KX_GamePlayHandler : public engine::Component {
 public:
  enum class DayOrNight { Day = 0, Night = 1 };
  enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };

  DayOrNight dayOrNight = DayOrNight::Day;
  Mode mode = Mode::OneWay;                          // overwritten at creation from "SelectedModeIndex" 0..3
  engine::Ref<engine::GameObject> spawnLocation;     // where the car spawns
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;  // candidates, one drawn at creation
  engine::Ref<KX_PlayerHandler> player;              // run counters of the local car (SpawnCar)
  engine::Ref<KX_PlayerHandler> player2;             // the opponent's, set by the online relay
  float overtakingDistance = 0;                      // last gap of the two-player race
  float maxDistance = 100;                           // lead that wins the two-player race
  bool gameStarted = false;                          // from the end of the countdown until the run ends
  float minimumSpeed = 20;                           // the initial push is minimumSpeed / 1.75 along +z
  vehicle::VDX_StatRanges heldStats;                  // bounds of the stored looks the spawned car takes (the scene's)

  using onCountDownStarted = engine::Event<>;
  using onRaceStarted = engine::Event<>;
  using onPlayerSpawned = engine::Event<KX_PlayerHandler*>;
  using onPlayerDied = engine::Event<KX_PlayerHandler*, std::array<int, 4>>;
  using onPaused = engine::Event<>;
  using onResumed = engine::Event<>;
  static inline onCountDownStarted OnCountDownStarted;
  static inline onRaceStarted OnRaceStarted;
  static inline onPlayerSpawned OnPlayerSpawned;
  static inline onPlayerDied OnPlayerDied;  // scores: distance, near-miss, high-speed, opposite-direction parts
  static inline onPaused OnPaused;
  static inline onResumed OnResumed;

  // The race core of the current scene, or null (the menu has none).
  static KX_GamePlayHandler* Instance();

  void SpawnCar();
  engine::Routine StartRaceDelayed();
  engine::Routine CheckDayTime();
  void CrashedPlayer(KX_PlayerHandler* who, std::array<int, 4> scores);
  engine::Routine FinishRaceDelayed(float delayTime);
  void FinishRace();
  void MainMenu();
  void RestartGame();
  void Paused();
  void CheckNetworkPlayers();
  bool paused() const { return paused_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int selectedCarIndex_ = 0;
  int selectedModeIndex_ = 0;
  bool paused_ = false;
  engine::Ref<engine::AudioSource> gameplaySoundtrack_;
};

}  // namespace game
