#pragma once
// The drag race in the city scene ("DragCareer" and "QuickRace"): hides the ordinary HUD and the traffic,
// switches to manual gears, puts the player's car beside the opponent, runs a 6 s burnout with the car
// held along z, a 4 s light countdown with the throttle forced, launches both cars and keeps the race
// clock; the opponent is driven at full throttle. In every other mode it switches itself off.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
struct VDX_Settings;
}  // namespace vehicle

namespace game {

class DragMode_UI;

class DragModeController : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own is looked up
  engine::Ref<vehicle::VDX_CarController> player;       // the player's car, bound after the placement
  engine::Ref<vehicle::VDX_CarController> dragCar;      // the opponent's car (tag "DragCar")
  engine::Ref<engine::GameObject> finishPoint;          // the finish object (tag "FinishPoint")
  engine::Ref<engine::GameObject> trafficPooling;       // hidden in a drag race
  engine::Ref<engine::GameObject> gamePlayHandler;      // kept for the scene data; not read
  std::vector<engine::Ref<engine::GameObject>> uiElements;     // ordinary HUD controls hidden in a drag race
  std::vector<engine::Ref<engine::GameObject>> dragUiObjects;  // drag HUD objects shown from the lights on
  engine::Ref<engine::GameObject> dragShiftUpButton;    // shown at the launch
  engine::Ref<engine::GameObject> dragPos;              // the position display
  engine::Ref<engine::GameObject> gasButton;            // the on-screen accelerator (a pedal control)
  engine::Ref<engine::GameObject> drag_NoS;             // nitrous button: child 0 its icon, child 1 its count
  engine::Ref<engine::GameObject> digitalRPM;           // destroyed in a drag race
  engine::Ref<engine::GameObject> timerTrafficLights;   // the light tree: children 0..4, each with an image
  engine::Ref<DragMode_UI> uiController;                // kept for the scene data; not read
  float burnoutTime = 6;                                // = 6; kept for the scene data (the burnout is 6 s)
  float raceTimer = 0;                                  // s since the launch
  engine::Ref<ui::Text> timeText;                       // the race clock
  engine::Ref<ui::Text> burnoutTimeText;                // kept for the scene data; not read
  engine::Ref<engine::GameObject> burnoutDescriptionText;  // kept for the scene data; not read
  engine::Ref<engine::GameObject> perfectBurnText, badBurnText;  // hidden by the HUD's shift display
  bool burnoutCheck = false;       // the burnout is over; the lights are to start
  bool startCheck = false;         // launched; the clock runs
  bool test = false, checkBurn = false;  // kept for the scene data; not read
  bool trafficLightCheck = false;  // the light countdown runs
  bool dragCarCheck = false;       // the opponent is launched
  bool startThrottleInput = false;  // the player's throttle is held at full
  float startTime = 6;             // = 6 s; the countdown's running value
  int count = 0;                   // startTime cut toward zero
  engine::Ref<engine::GameObject> roadObject;        // ordinary road piece hidden in a drag race
  engine::Ref<engine::GameObject> waypointContainer;  // shown in a drag race
  engine::Ref<engine::GameObject> finishPointRoad;   // shown in a drag race
  engine::Ref<engine::GameObject> camera;            // the car camera's object

  static constexpr double kBindDelay = 0.11;  // s after the first frame: the placement came at 0.1 s
  static constexpr double kBurnoutSeconds = 6;
  static constexpr double kLightSeconds = 4;
  static constexpr float kDragFov = 45;       // the camera's widest third-person view in a drag race
  static constexpr float kPlayerThrottle = 1;
  static constexpr float kOpponentIdleThrottle = 0.1f;  // it revs lightly on the brake before the launch

  // The package's settings asset, fetched once and kept.
  static vehicle::VDX_Settings& VDXSettings();
  // Whether "GameMode" holds a drag mode.
  static bool IsDragMode(const std::string& gameMode);
  // Light-tree step for a countdown value (5..0); other values change nothing.
  void ApplyLights(int countValue);
  // The finish was reached: the throttles are no longer forced, so both cars can brake to a stop.
  void StopForcing();
  // Whether the player's car, the opponent and the finish are bound.
  bool bound() const { return bound_; }
  bool forcingStopped() const { return stopped_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Routine PreRaceAnim();
  engine::Routine Burnout();
  engine::Routine StartRace();
  bool PlacementDone() const;
  void Bind();
  void SetGasPressing(bool on);
  void SetLight(int child, bool on);

  bool bound_ = false;
  bool stopped_ = false;
};

}  // namespace game
