#pragma once
// The drag race's display: a tachometer on a fixed 9000-rpm scale (needle, glowing arc, scale labels by
// the car's maximum rpm), speed, gear with its ordinal suffix, both racers' names, places and progress
// bars with a sliding finish marker, the burnout meter and the nitrous gauge. It also rates every
// shift-up press, holds the nitrous charges earned by perfect shifts and kicks the camera's field of
// view (DragMode_UI_Shift.cpp). In other modes it switches itself off.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/selectable.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_Camera;
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class DragModeController;
struct DragMode_Cars;
struct MultiplayerDragRace;

class DragMode_UI : public engine::Component {
 public:
  float gearShiftUpRPM = 0;  // the player car's shift-up rpm, copied at set-up
  float maxEngineRPM = 0;    // the player car's maximum rpm, copied at set-up
  engine::Ref<engine::GameObject> burnoutImage;                    // kept for the scene data; not read
  engine::Ref<engine::GameObject> playerDistance, userDistance;    // progress bars: opponent, player
  engine::Ref<ui::Text> playerPos, userPos;                        // places "01" / "02"
  engine::Ref<ui::Text> playerNameText, userNameText;
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;             // kept for the scene data; looked up
  engine::Ref<vehicle::VDX_CarController> player, carController;   // both the player's car
  bool check = false;            // the accelerator is held
  bool burnoutCheck = false;     // the accelerator was released
  float burnoutTime = 0;         // burnout meter value; the meter shows value / 100
  float burnoutMultiple = 0;     // = 0 (scene data); meter units per second
  float burnoutMinValue = 0, burnoutMaxValue = 0;  // kept for the scene data; not read
  int perfectShift = 0;          // perfect shifts so far
  engine::Ref<engine::GameObject> perfectShiftText, badShiftText, getReadyText;
  std::vector<engine::Ref<engine::GameObject>> dragUiObjects;  // shown at creation
  std::vector<engine::Ref<engine::GameObject>> statsObjects;   // ordinary HUD counters, hidden at creation
  const DragMode_Cars* dragModeCars = nullptr;
  const MultiplayerDragRace* multiplayerDragRace = nullptr;
  engine::Ref<engine::GameObject> finishPointUiObject;  // the finish marker sliding along the bars
  float finishPointStart = 0, finishPointEnd = 0;       // its local y at progress 0 and 1
  engine::Ref<engine::GameObject> nosButton;            // child 0 its icon, child 1 its count
  engine::Ref<ui::Text> nosCountText;
  engine::Ref<engine::GameObject> shiftUpButton;        // a button whose first child has an image
  engine::Color shiftUpButtonColor{0.2f, 1, 0.35f, 1};  // the perfect-window colour (scene data)
  engine::Ref<vehicle::VDX_Camera> vdxCamera;           // the camera the kicks move
  engine::Ref<engine::GameObject> speedometer, outlineGlow, rpmFill, burnoutFill, nosFill;
  engine::Ref<engine::GameObject> defaultText, default7, default8, default9;  // scale labels
  engine::Ref<engine::GameObject> redlineDefault, redline7, redline8;
  engine::Ref<engine::GameObject> needle;               // its first child carries the tip image
  engine::Ref<ui::Text> dragSpeed, dragGear, dragGearText;
  engine::Ref<engine::GameObject> dragGearUp, perfectShiftUp, badShift;  // arrow, perfect arc, red arc
  float perfectShiftFillAmount = 0, perfectShiftMultiplier = 0, badShiftFillAmount = 0;  // not read
  bool nosCameraCheck = false, shiftUpCameraCheck = false, badShiftUpCameraCheck = false;
  bool cameraEffectCheck = false;  // the nitrous kick runs; the shift kicks wait for it
  bool checkNos = false;           // set for 3 s after a nitrous press; not read
  engine::Ref<engine::GameObject> directionalLightTunnel, reflectionProbeTunnel;
  engine::Ref<engine::GameObject> directionalLightCity, reflectionProbeCity;

  static constexpr double kSetupDelay = 0.1;
  static constexpr float kScaleRpm = 9000;  // the tachometer's fixed scale
  static constexpr float kBurnoutStandKmh = 2;

  // Accelerator pressed and released (bound to the pedal's pointer events).
  void GasButtonEnter();
  void GasButtonExit();
  // One step of the burnout meter's rise.
  void Burnout();
  // The shift window display: arc, glow, shift button colour and the get-ready label.
  void ShiftUpButtonEffect();
  // The shift-up press: rates the shift at the current gear (the gear is changed by the button's own part).
  void ShiftUpButton();
  // The nitrous press: boost on until the next shift, one charge used; nothing at 0 charges.
  void NoSButton();
  // The three camera kicks, in this order, each while its flag is set.
  void NosCameraEffect();
  void ShiftUpCameraEffect();
  void BadShiftUpCameraEffect();

  int nosCount() const { return nosCount_; }
  float dragDistance() const { return dragDistance_; }
  const ui::ColorBlock& colors() const { return colors_; }
  const ui::ColorBlock& colorWhite() const { return colorWhite_; }
  bool bound() const { return carController && dragModeController_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine Test();
  void SetUpCar();
  void ShowScale();
  void ReadTrack();
  void RefreshGearAndPlaces();
  void WriteGearLabel();
  void UpdateRace();
  void UpdateGauges();
  void UpdateBars();
  void ReadKeys();
  bool ShiftControlShown() const;
  void GateShiftKeys();
  void RateShift(int gear);
  void SetShiftButtonColors(const ui::ColorBlock& c);
  engine::Routine ShiftLabel(engine::Ref<engine::GameObject> show, engine::Ref<engine::GameObject> hide);
  engine::Routine ClearCheckNos();

  engine::Ref<DragModeController> dragModeController_;
  float spawnPoint_ = 0;
  int nosCount_ = 0;
  ui::ColorBlock colors_, colorWhite_;
  float nosEffectTime_ = 0, shiftUpEffectTime_ = 0, badShiftUpEffectTime_ = 0;
  float dragDistance_ = 0;
  bool checkdragMode_ = false;
  int gearSeen_ = 0;          // the gear at the end of the last frame (rates a key press before its shift)
  bool gearLabelDue_ = false;  // a press this frame: the gear label follows the gear once the shift is made
  bool nitrousKeyHeld_ = false;
  bool throttleKeyHeld_ = false;
};

}  // namespace game
