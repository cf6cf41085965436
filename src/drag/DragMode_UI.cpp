/*
 * Runs the drag race display from set-up to the end of the race. Awake decides whether the
 * component works at all, Start prepares two button colour blocks, and the Test routine binds the
 * race controller and the player's car; the per-frame steps that need them are skipped until then.
 * Update moves values from the car into bars, labels and gauges and reads some of them back:
 * places and the marker follow the bar fills, not the cars' positions. LateUpdate records the gear
 * at which the next frame's key press is rated.
 */
#include "drag/DragMode_UI.h"

#include <cmath>

#include "drag/DragModeController.h"
#include "drag/DragRules.h"
#include "drag/DragTables.h"
#include "drag/DragUiParts.h"
#include "driving/KX_UIGameplayPanel.h"
#include "platform/engine/format.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;
using engine::Show;

namespace {
constexpr const char* kHighwayTunnelTrack = "Highway2_1000";

void Write(const engine::Ref<ui::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void DragMode_UI::Awake() {
  // Hidden ahead of the mode test, so the tunnel lighting goes off in other modes too; ReadTrack
  // shows it again for the tunnel track.
  Show(directionalLightTunnel, false);
  Show(reflectionProbeTunnel, false);
  if (!DragModeController::IsDragMode(Prefs::GetString("GameMode"))) {
    SetEnabled(false);
    return;
  }
  if (auto* panel = GetComponent<KX_UIGameplayPanel>()) panel->SetEnabled(false);
  for (auto& o : dragUiObjects) Show(o, true);
  Show(speedometer, true);
  for (auto& o : statsObjects) Show(o, false);
  // The in-car nitrous button tells this HUD of every press.
  OnMessage("NoSButton", [this](const engine::MessageArg&) { NoSButton(); });
}

void DragMode_UI::Start() {
  const ui::Button* button = shiftUpButton ? shiftUpButton->GetComponent<ui::Button>() : nullptr;
  // The two blocks differ only in the pressed colour; ShiftUpButtonEffect picks one by whether the
  // rpm is in the perfect window.
  colors_ = button ? button->colors : ui::ColorBlock{};
  colorWhite_ = colors_;
  colors_.pressedColor = shiftUpButtonColor;
  colorWhite_.pressedColor = engine::Color::White;
  checkdragMode_ = DragModeController::IsDragMode(Prefs::GetString("GameMode"));
  StartCoroutine(Test());
}

engine::Routine DragMode_UI::Test() {
  co_await engine::WaitSeconds(kSetupDelay);
  dragModeController_ = world().FindObjectOfType<DragModeController>();
  auto* manager = vehicle::VDX_SceneManager::Find(world());
  if (!manager || !manager->activePlayerVehicle) {
    engine::Log::Warning("drag HUD: no player car at set-up; waiting for it");
    // The car can appear later than this HUD, so set-up sleeps until it exists. The manager is
    // looked up afresh in each test and once more afterwards, because the first lookup may have
    // found none.
    co_await engine::WaitUntil([this] {
      auto* m = vehicle::VDX_SceneManager::Find(world());
      return m && m->activePlayerVehicle;
    });
    manager = vehicle::VDX_SceneManager::Find(world());
  }
  player = carController = manager->activePlayerVehicle;
  SetUpCar();
}

void DragMode_UI::SetUpCar() {
  auto* car = carController.get();
  maxEngineRPM = car->maxEngineRPM;
  gearShiftUpRPM = car->gearShiftUpRPM;
  // The scale turns 30 degrees per 1000 rpm, as the needle does: 6500 rpm gives -195 + 195 = 0,
  // 7000 rpm gives -15.
  const float angle = gearShiftUpRPM / -1000 * 30 + 195;
  for (auto* arc : {perfectShiftUp.get(), badShift.get()})
    if (arc) arc->transform().SetLocalEulerAngles({0, 0, angle});
  // Sets the red arc's length when the engine tops out less than 1000 rpm above the shift point.
  // Shift point 6500 and maximum 7000 give 1500 / 2000 * 0.199 + 0.584, about 0.733; otherwise the
  // scene's fill stays.
  if (car->maxEngineRPM < gearShiftUpRPM + 1000)
    drag::SetFill(badShift, (gearShiftUpRPM + 2000 - maxEngineRPM) / 2000 * 0.199f + 0.584f);
  ShowScale();
  spawnPoint_ = car->transform().position().z;
  ReadTrack();
  Write(userNameText, Prefs::GetString("Username"));
}

// The bands only switch objects on, so whatever a band does not name keeps its state from the
// scene.
void DragMode_UI::ShowScale() {
  const float r = maxEngineRPM;
  if (r <= 6000) {
    Show(defaultText, true);
    Show(redlineDefault, true);
  }
  if (r >= 6000 && r <= 7000) {
    Show(defaultText, true);
    Show(default7, true);
    Show(redline7, true);
  }
  if (r >= 7000 && r <= 8000) {
    Show(defaultText, true);
    Show(default7, true);
    Show(default8, true);
    Show(redline8, true);
  }
  if (r >= 8000 && r <= 9000) {
    Show(defaultText, true);
    Show(default7, true);
    Show(default8, true);
    Show(default9, true);
  }
}

void DragMode_UI::ReadTrack() {
  const std::string mode = Prefs::GetString("GameMode");
  std::string track;
  if (mode == "DragCareer") {
    // A row outside the table ends the read here: the opponent's name is not written,
    // dragDistance_ stays 0 and the lighting is left alone.
    const int d = GuardedPrefs::GetInt("DragCareerLevelID");
    if (!dragModeCars || d < 0 || d >= static_cast<int>(dragModeCars->cars.size())) {
      engine::Log::Error("drag HUD: drag row {} is not in the drag opponents table", d);
      return;
    }
    const auto& row = dragModeCars->cars[static_cast<size_t>(d)];
    Write(playerNameText, row.FakeName);
    track = row.spawnPoint;
  } else if (mode == "QuickRace") {
    const int m = GuardedPrefs::GetInt("QuickRaceLevel");
    if (!multiplayerDragRace || m < 0 || m >= static_cast<int>(multiplayerDragRace->matches.size())) {
      engine::Log::Error("drag HUD: quick-race match {} is not in the match table", m);
      return;
    }
    const auto& row = multiplayerDragRace->matches[static_cast<size_t>(m)];
    Write(playerNameText, row.racerName);
    track = row.spawnPoint;
  }
  if (IsTrackId(track)) dragDistance_ = TrackLength(track);
  if (mode == "DragCareer" && track == kHighwayTunnelTrack) {
    Show(directionalLightTunnel, true);
    Show(reflectionProbeTunnel, true);
    Show(directionalLightCity, false);
    Show(reflectionProbeCity, false);
  }
}

// Both flags start false, so the meter neither rises nor falls before the first press; from then
// on exactly one of them is set.
void DragMode_UI::GasButtonEnter() {
  check = true;
  burnoutCheck = false;
}

void DragMode_UI::GasButtonExit() {
  check = false;
  burnoutCheck = true;
}

void DragMode_UI::Burnout() {
  if (!checkdragMode_ || !carController) return;
  // The rise scales with the throttle: at a multiple of 20 and half throttle, one second adds 10
  // units, which is 0.1 of the bar. The fall in UpdateRace ignores the throttle.
  burnoutTime += time().deltaTime * carController->throttleInput * burnoutMultiple;
}

void DragMode_UI::Update() {
  // Runs ahead of UpdateRace, so the places are judged on fills set in an earlier frame.
  if (time().frameCount % 10 == 0 && checkdragMode_ && carController) RefreshGearAndPlaces();
  if (!checkdragMode_) return;
  GateShiftKeys();
  if (carController && dragModeController_) UpdateRace();
  if (carController) UpdateGauges();
}

void DragMode_UI::LateUpdate() {
  if (!carController) return;
  // ReadKeys cannot tell whether the car has already shifted in its frame; a gear stored one frame
  // earlier does not depend on that order.
  gearSeen_ = carController->currentGear;
  if (gearLabelDue_) {
    WriteGearLabel();
    gearLabelDue_ = false;
  }
}

void DragMode_UI::WriteGearLabel() {
  const drag::GearLabel g = drag::GearLabelOf(carController->currentGear);
  Write(dragGear, g.number);
  Write(dragGearText, g.suffix);
}

void DragMode_UI::RefreshGearAndPlaces() {
  WriteGearLabel();
  // Equal fills count as not ahead, so a tie shows the player as "01".
  const bool opponentAhead = drag::FillOf(playerDistance) > drag::FillOf(userDistance);
  Write(playerPos, opponentAhead ? "01" : "02");
  Write(userPos, opponentAhead ? "02" : "01");
}

void DragMode_UI::UpdateRace() {
  auto* car = carController.get();
  Write(dragSpeed, engine::fmtn::Fixed(car->speed, 0));
  // The meter moves only while the car practically stands; once it rolls faster, burnoutTime keeps
  // its last value.
  if (car->speed <= kBurnoutStandKmh) {
    if (check) Burnout();
    if (drag::FillOf(burnoutFill) > 0 && burnoutCheck) burnoutTime -= time().deltaTime * burnoutMultiple;
    drag::SetFill(burnoutFill, burnoutTime / 100);
  }
  UpdateBars();
  ReadKeys();
  ShiftUpButtonEffect();
  // The nitrous kick goes first because it raises cameraEffectCheck, which holds both shift kicks.
  // Their flags and timers stay as they are meanwhile, so a held kick plays afterwards.
  if (nosCameraCheck) NosCameraEffect();
  if (shiftUpCameraCheck && !cameraEffectCheck) ShiftUpCameraEffect();
  if (badShiftUpCameraCheck && !cameraEffectCheck) BadShiftUpCameraEffect();
}

void DragMode_UI::UpdateBars() {
  engine::GameObject* finish = dragModeController_->finishPoint.get();
  if (!finish || !finishPointUiObject) return;  // the bars wait for the finish to be known
  const float start = finishPointUiObject->transform().position().z - dragDistance_;
  const float end = finish->transform().position().z;
  drag::SetFill(userDistance, drag::ProgressFill(carController->transform().position().z, start, end));
  if (auto* opponent = dragModeController_->dragCar.get())
    drag::SetFill(playerDistance, drag::ProgressFill(opponent->transform().position().z, start, end));
  const float p = drag::FillOf(userDistance);
  auto& marker = finishPointUiObject->transform();
  const engine::Vec3 at = marker.localPosition();
  // Only the local y changes: with start 100 and end -100, a progress of 0.25 puts the marker at
  // 50.
  marker.SetLocalPosition({at.x, finishPointStart - p * (finishPointStart - finishPointEnd), at.z});
  // The marker shrinks from scale 10 at the launch to 1 at the finish, 5.5 halfway.
  const float s = 10 - 9 * p;
  marker.SetLocalScale({s, s, s});
}

void DragMode_UI::UpdateGauges() {
  auto* car = carController.get();
  const float rpm = car->engineRPM;
  drag::SetFill(nosFill, car->NoS / 100);
  // The arc image uses only part of its fill range: 0 rpm gives 0.095, 4500 gives 0.501 and 9000
  // gives 0.907.
  drag::SetFill(rpmFill, rpm / kScaleRpm * 0.812f + 0.095f);
  if (needle) {
    needle->transform().SetLocalEulerAngles({0, 0, rpm / -kScaleRpm * 270});
    if (auto* tip = drag::ChildImageOf(needle.get(), 0)) {
      if (drag::InNearWindow(rpm, gearShiftUpRPM))
        tip->color = drag::InTipWindow(rpm, gearShiftUpRPM, car->totalGears, car->currentGear) ? shiftUpButtonColor
                                                                                               : drag::Amber(255);
      else
        tip->color = engine::Color::White;
    }
  }
}

}  // namespace game
