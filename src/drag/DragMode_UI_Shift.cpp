// The drag HUD's shift rating, nitrous charges and camera kicks.
#include <string>

#include "drag/DragModeController.h"
#include "drag/DragMode_UI.h"
#include "drag/DragRules.h"
#include "drag/DragUiParts.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::Show;

namespace {
constexpr float kCheckNosSeconds = 3;
constexpr float kLabelSeconds = 2;
const engine::Color kInvisible{0, 0, 0, 0};

void SetFov(const engine::Ref<vehicle::VDX_Camera>& cam, float fov) {
  if (cam) cam->TPSMaximumFOV = fov;
}
}  // namespace

void DragMode_UI::SetShiftButtonColors(const ui::ColorBlock& c) {
  if (auto* b = shiftUpButton ? shiftUpButton->GetComponent<ui::Button>() : nullptr) b->colors = c;
}

// Colours the display in two layers: amber for the whole near window, then the shift colour on top
// inside the perfect window. With a shift point of 6500 the near window is 5500 to 7500; in gear 0
// of six the perfect one is 6000 to 7116.
void DragMode_UI::ShiftUpButtonEffect() {
  const float rpm = carController->engineRPM;
  const float u = gearShiftUpRPM;
  if (!drag::InNearWindow(rpm, u)) {
    drag::SetColor(rpmFill, kInvisible);
    drag::SetColor(outlineGlow, {0, 0, 0, 155 / 255.f});
    drag::SetColor(badShift, drag::Amber(75));
    return;
  }
  drag::SetColor(rpmFill, drag::Amber(75));
  drag::SetColor(outlineGlow, drag::Amber(175));
  drag::SetColor(badShift, drag::Amber(75));
  if (drag::InPerfectWindow(rpm, u, carController->totalGears, carController->currentGear)) {
    SetShiftButtonColors(colors_);
    if (auto* i = drag::ChildImageOf(shiftUpButton.get(), 0)) i->color = shiftUpButtonColor;
    Show(getReadyText, true);
    // Earlier ratings, including the controller's two burn texts, are cleared so that they do not
    // stand beside the get-ready label.
    Show(perfectShiftText, false);
    Show(badShiftText, false);
    if (auto* c = dragModeController_.get()) {
      Show(c->perfectBurnText, false);
      Show(c->badBurnText, false);
    }
    Show(dragGearUp, true);
    drag::SetColor(rpmFill, shiftUpButtonColor);
    drag::SetColor(dragGearUp, shiftUpButtonColor);
    drag::SetColor(outlineGlow, shiftUpButtonColor);
  } else {
    SetShiftButtonColors(colorWhite_);
    if (auto* i = drag::ChildImageOf(shiftUpButton.get(), 0)) i->color = {1, 1, 1, 120 / 255.f};
    Show(getReadyText, false);
    Show(dragGearUp, false);
    drag::SetColor(rpmFill, drag::Amber(75));
    drag::SetColor(outlineGlow, drag::Amber(175));
    drag::SetColor(badShift, drag::Amber(75));
  }
}

void DragMode_UI::ShiftUpButton() {
  if (!carController) {
    engine::Log::Warning("drag HUD: a shift press before the car is bound is not rated");
    return;
  }
  RateShift(carController->currentGear);
}

// Needs a bound car, which both callers ensure: ShiftUpButton tests it, and ReadKeys runs only
// from UpdateRace. The gear is passed in because currentGear may already be the new one, whose
// perfect window is narrower.
void DragMode_UI::RateShift(int g) {
  auto* car = carController.get();
  // Any rated shift, perfect or bad, ends a running boost.
  car->useNOS = false;
  const int t = drag::GearsOrOne(car->totalGears);
  // Resizes the perfect arc for the gear being shifted into. Leaving gear 2 of six gives 1000 -
  // 116 * 2 = 768, the width in rpm of gear 3's window (-500 to +268), and a fill of about 0.710.
  // The division is between integers, as in PerfectUpper, so the two agree.
  drag::SetFill(perfectShiftUp, static_cast<float>(1000 - (700 / t) * g) / 1000 * 0.105f + 0.629f);
  gearLabelDue_ = true;  // written at the end of the frame, from the gear the shift has put the car in
  if (drag::InPerfectWindow(car->engineRPM, gearShiftUpRPM, car->totalGears, g)) {
    shiftUpCameraCheck = true;
    ++perfectShift;
    StartCoroutine(ShiftLabel(perfectShiftText, badShiftText));
    // Each perfect shift earns one charge, and the button must be made usable again here because
    // NoSButton disables it at 0. perfectShift is a running total that spending charges does not
    // lower.
    ++nosCount_;
    if (nosCountText) nosCountText->SetText(std::to_string(nosCount_));
    drag::SetNitrousUsable(nosButton.get(), true);
  } else {
    badShiftUpCameraCheck = true;
    StartCoroutine(ShiftLabel(badShiftText, perfectShiftText));
  }
}

// Takes the opposite rating down first, so a bad shift soon after a perfect one does not leave
// both labels up.
engine::Routine DragMode_UI::ShiftLabel(engine::Ref<engine::GameObject> show, engine::Ref<engine::GameObject> hide) {
  Show(hide, false);
  Show(show, true);
  co_await engine::WaitSeconds(kLabelSeconds);
  Show(show, false);
}

// Serves both the button's message and the nitrous key, so the charge test here covers both. A
// press during a running kick does not restart it, since nosEffectTime_ is reset only when the
// kick ends.
void DragMode_UI::NoSButton() {
  if (nosCount_ <= 0) return;  // the button is unusable without a charge
  nosCameraCheck = true;
  if (carController) carController->useNOS = true;
  checkNos = true;
  StartCoroutine(ClearCheckNos());
  --nosCount_;
  if (nosCountText) nosCountText->SetText(std::to_string(nosCount_));
  if (nosCount_ == 0) drag::SetNitrousUsable(nosButton.get(), false);
}

engine::Routine DragMode_UI::ClearCheckNos() {
  co_await engine::WaitSeconds(kCheckNosSeconds);
  checkNos = false;
}

bool DragMode_UI::ShiftControlShown() const { return shiftUpButton && shiftUpButton->activeInHierarchy(); }

// The shift keys stand for the shift button: before the launch, and once the HUD is gone, they shift nothing.
void DragMode_UI::GateShiftKeys() {
  // The car is taken from the manager rather than from carController, so the gate also works in
  // the frames before set-up has bound the car.
  auto* manager = vehicle::VDX_SceneManager::Find(world());
  // Written every frame in both directions, so the keys follow the button as it appears and
  // disappears.
  if (auto* car = manager ? manager->activePlayerVehicle.get() : nullptr) car->shiftKeys = ShiftControlShown();
}

void DragMode_UI::ReadKeys() {
  // The keyboard's shift key: the car shifts by itself, this rates the press at the gear it was made in.
  if (engine::Input::Pressed("ShiftUp") && dragModeController_->startCheck && ShiftControlShown()) RateShift(gearSeen_);
  const bool nitrous = engine::Input::Axis("Nitrous") > 0.5f;
  // Fires only on the change from released to held. Without the stored state, holding the key
  // would spend one charge per frame, three charges in three frames.
  if (nitrous && !nitrousKeyHeld_) NoSButton();
  nitrousKeyHeld_ = nitrous;
  // The throttle key is the accelerator button's press and release for the burnout meter.
  const bool gas = engine::Input::Axis("Throttle") > 0.5f;
  // Calls the handlers only when the key changes, so an idle key does not cancel a press made on
  // the on-screen pedal.
  if (gas != throttleKeyHeld_) gas ? GasButtonEnter() : GasButtonExit();
  throttleKeyHeld_ = gas;
}

void DragMode_UI::NosCameraEffect() {
  // Raised again on each step, and lowered only at the end of the kick, which lets waiting shift
  // kicks run in that same frame.
  cameraEffectCheck = true;
  nosEffectTime_ += time().deltaTime;
  if (nosEffectTime_ > drag::kNosKickEnd) {
    SetFov(vdxCamera, drag::kRestFov);
    nosCameraCheck = cameraEffectCheck = false;
    // The timer must return to 0, or the next kick would start past its end and stop at once.
    nosEffectTime_ = 0;
    return;
  }
  SetFov(vdxCamera, drag::NosKickFov(nosEffectTime_));
}

// Leaves cameraEffectCheck alone, so a nitrous press can interrupt this kick; the timer then waits
// and the curve resumes where it stopped.
void DragMode_UI::ShiftUpCameraEffect() {
  shiftUpEffectTime_ += time().deltaTime;
  if (shiftUpEffectTime_ > drag::kPerfectKickEnd) {
    SetFov(vdxCamera, drag::kRestFov);
    shiftUpCameraCheck = false;
    shiftUpEffectTime_ = 0;
    return;
  }
  SetFov(vdxCamera, drag::PerfectKickFov(shiftUpEffectTime_));
}

void DragMode_UI::BadShiftUpCameraEffect() {
  badShiftUpEffectTime_ += time().deltaTime;
  if (badShiftUpEffectTime_ > drag::kBadKickEnd) {
    SetFov(vdxCamera, drag::kRestFov);
    badShiftUpCameraCheck = false;
    badShiftUpEffectTime_ = 0;
    return;
  }
  SetFov(vdxCamera, drag::BadKickFov(badShiftUpEffectTime_));
}

}  // namespace game
