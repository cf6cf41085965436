#pragma once
// The career's controller in the city scene: shortly after the scene starts it arms a timed mission
// ("Career") or places a drag race ("DragCareer", "QuickRace"); it tests a mission's objective every
// 0.2 s, judges the end of the run, moves the career on, pays and shows the result panel.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class KX_PlayerHandler;
struct LevelIndex;
struct LevelManager;
struct DragMode_Cars;
struct Drag_LevelManager;
struct MultiplayerDragRace;
struct SeasonReward;

class LevelManager_City : public engine::Component {
 public:
  enum class Kind { None, Distance, HighSpeed, Score, Overtake };

  // Result panel.
  engine::Ref<ui::Text> rewardText;      // cash paid, as a plain integer
  engine::Ref<ui::Text> x2RewardText;    // the doubled amount the x2 button offers
  engine::Ref<ui::Text> levelTitleText;  // "LEVEL n"; its parent is the title block
  engine::Ref<engine::GameObject> buttonPanel, restartButton, nextLevelButton, x2RewardsButton;
  engine::Ref<engine::GameObject> winText, loseText, timeIsUpText;
  int carIndex = 0;  // kept for the scene data; not read
  // Drag placement.
  engine::Ref<engine::GameObject> spawnLocation;        // = none; set to the track's start placement
  engine::Ref<engine::GameObject> finishPoint;          // finish trigger, moved to the track's length along z
  engine::Ref<engine::GameObject> spawnLocationPlayer;  // the player's start, moved 4 m right of the opponent
  // Tables (scene references).
  const LevelManager* levels = nullptr;
  const Drag_LevelManager* dragLevels = nullptr;  // kept for the scene data; not read
  const DragMode_Cars* dragModeCars = nullptr;
  const MultiplayerDragRace* multiplayerDragRace = nullptr;
  const SeasonReward* seasonReward = nullptr;
  const LevelIndex* levelTypeIndex = nullptr;
  engine::Ref<vehicle::VDX_SceneManager> vdxSceneManager;  // = none: the scene's own is looked up

  static constexpr double kSetupDelay = 0.1;   // s of game time before the set-up
  static constexpr float kInterval = 0.2f;     // s between objective tests
  static constexpr float kPlayerOffsetX = 4;   // m from the opponent to the player's start along +x

  // End of the run, called once by the run counters: time-up panel in the time-left mode, else win or loss.
  void CheckLevelComplete();
  // The x2 button: asks the ad hub for the "X2Career" rewarded ad; without an active hub nothing is paid.
  void X2Rewards();
  // Reward of the "X2Career" ad (called by the ad hub): the cash once more, at most once after a win.
  void ShowAd();
  // The level interstitial when "LevelEnterCount" is a multiple of 3; skipped (logged) with no active hub.
  void ShowInterstitial();
  // The time-up panel: nothing is paid and the career does not move.
  void LevelCompleteTimeleft();

  Kind kind() const { return kind_; }
  bool checking() const { return check_; }            // the periodic test runs
  bool levelCheck() const { return levelCheck_; }      // the advance is still allowed
  int reward() const { return reward_; }
  float mission() const { return mission_; }
  engine::GameObject* opponent() const { return opponent_.get(); }  // the spawned drag opponent
  bool setupDone() const { return setupDone_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine SetupAfterDelay();
  void Setup();
  void SetupMission();
  void PlaceRace(const std::string& trackId, const std::string& carModel);
  bool ObjectiveMet() const;
  KX_PlayerHandler* Player() const;
  engine::Routine ShowButtonsLater();
  engine::GameObject* FindAdHub(const char* message) const;

  engine::Ref<KX_PlayerHandler> player_;
  engine::Ref<engine::GameObject> opponent_;
  Kind kind_ = Kind::None;
  int reward_ = 0;
  int timeleft_ = 0;
  float mission_ = 0;
  bool check_ = false;
  bool levelCheck_ = false;
  bool armed_ = false;     // a mission row was read
  bool judged_ = false;    // the run's end was judged (once per run)
  bool won_ = false;
  bool x2Paid_ = false;
  bool setupDone_ = false;
  float timeElapsed_ = 0;
};

}  // namespace game
