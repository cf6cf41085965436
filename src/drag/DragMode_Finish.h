#pragma once
// The drag race's finish, on the finish object (tag "FinishPoint"): measures the player's run after the
// launch (distance, the time at about 400 m, metres left), decides the winner by position along +z when
// the first object enters its trigger, fills the results, pays, moves the career or the quick-race
// series on, offers the doubled reward, brakes both cars, shows the results 2 s later and the
// interstitial 1 s after that when the cadence allows it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class DragModeController;
struct DragMode_Cars;
struct Drag_LevelManager;
struct LevelIndex;
struct MultiplayerDragRace;
struct SeasonReward;

class DragMode_Finish : public engine::Component {
 public:
  engine::Ref<engine::GameObject> adsVariables;        // = none; the ad hub is found by its tag "AdsManager"
  bool win = false, lose = false;
  engine::Ref<vehicle::VDX_CarController> user, player;  // the player's car, the opponent's
  engine::Ref<engine::GameObject> loadingPanel, completedPanel, gameplayPanel;
  engine::Ref<engine::GameObject> userPanel, playerPanel;  // the results rows
  engine::Ref<ui::Text> levelText;                         // "LEVEL n"; its parent is the level caption
  engine::Ref<engine::GameObject> matchModeText;           // the quick-race caption
  engine::Ref<ui::Text> userName, userCarModel, userTorque, userPos;
  engine::Ref<ui::Text> playerName, playerCarModel, playerTorque, playerPos;
  engine::Ref<engine::GameObject> winnerText, loseText;
  engine::Ref<engine::GameObject> nextLevelButton, mainMenuButton, restartButton, x2RewardsButton;
  engine::Ref<ui::Text> x2RewardText;
  engine::Ref<ui::Text> speed, time, mile;  // speed at the finish, race time, 400-m time
  float mileTime = 0;                       // the clock when the run was last between 390 and 410 m
  engine::Ref<ui::Text> posReward;          // the cash reward
  engine::Ref<engine::GameObject> rewardPanel;
  const DragMode_Cars* dragModeCars = nullptr;
  const Drag_LevelManager* levelManager = nullptr;
  engine::Ref<DragModeController> dragModeController;
  const SeasonReward* seasonReward = nullptr;
  const LevelIndex* levelIndex = nullptr;  // kept for the scene data; not read
  const MultiplayerDragRace* multiplayerDragRace = nullptr;
  const LevelIndex* levelTypeIndex = nullptr;  // the chapter list of the advance
  float distance = 0;                          // km run since the launch
  engine::Ref<ui::Text> finishPointDistance;   // metres left, "NM"
  bool finishRace = false;                     // an object has entered the trigger
  engine::Vec3 firstPosition{};                // the player's position at the launch
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own

  static constexpr double kResultsDelay = 2;
  static constexpr double kInterstitialDelay = 1;

  // Result buttons.
  void NextLevelButton();
  void X2RewardsButton();
  // The "X2Drag" reward: the cash once more, once per won race.
  void ShowAd();
  // Interstitial cadence: every third level entry in the career, every second quick race.
  void ShowInterstitialCareer();
  void ShowInterstitialQuickRace();
  // Fills the results, pays and advances; once, at the finish.
  void Check();

  int reward() const { return reward_; }
  bool resultsFilled() const { return checkRace_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void BindCars();
  void Measure();
  void FillNames(const std::string& mode);
  void Won(const std::string& mode);
  void Lost(const std::string& mode);
  void CareerWin();
  void QuickRaceCaption();
  engine::Routine Results();
  engine::GameObject* AdHub(const char* message) const;

  float maxSpeed_ = 0;
  float raceTime_ = 0;
  engine::Vec3 previousPosition_{};
  bool mileMeasured_ = false;
  bool checkRace_ = false;
  bool checkLevel_ = false;
  bool checkSceneManager_ = true;
  bool x2Paid_ = false;
  std::string mode_;        // "GameMode" when the race began
  bool careerWin_ = false;  // a won career race, the only one the doubled reward pays
  engine::Vec3 firstPosUI_{}, secondPosUI_{};
  int reward_ = 0;
};

}  // namespace game
