#include "driving/RPM_UI.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

const char* RPM_UI::LeadingZeros(float s) {
  if (s >= 100) return "";
  if (s >= 10) return "0";
  if (s >= 0) return "00";
  return nullptr;  // reversing (or no number at all)
}

void RPM_UI::Start() {
  if (!engine::Prefs::HasKey("SpeedUnit")) engine::Prefs::SetInt("SpeedUnit", 0);
  const int unit = engine::Prefs::GetInt("SpeedUnit", 0);
  if (kmh && unit == 0) kmh->text = "KMH";
  if (kmh && unit == 1) kmh->text = "MPH";
  Invoke(kBindDelay, [this] { Bind(); });
}

void RPM_UI::Bind() {
  carController_ = vehicle::VDX_SceneManager::Instance(world())->activePlayerVehicle;
  auto* car = carController_.get();
  if (!car) {
    // The car is spawned by the race core; look again shortly rather than show nothing for the whole run.
    if (!warned_) engine::Log::Warning("tachometer: no player car yet; trying again");
    warned_ = true;
    Invoke(kBindDelay, [this] { Bind(); });
    return;
  }
  auto lamp = [](const engine::Ref<ui::Text>& t, bool on) {
    if (t) t->color = {1, 1, 1, on ? 1.f : kLampOffAlpha};
  };
  lamp(abs, car->ABS);
  lamp(esp, car->ESP);
  lamp(tcs, car->TCS);
  check_ = true;
}

void RPM_UI::Update() {
  if (!check_) return;
  auto* car = carController_.get();
  if (!car) return;  // the car went away (scene change); nothing to show
  if (RPM) {
    const float fill = car->maxEngineRPM > 0 ? car->engineRPM / car->maxEngineRPM : 0.f;
    RPM->SetFillAmount(std::isfinite(fill) ? fill : 0.f);
  }
  if (speed) {
    if (const char* zeros = LeadingZeros(car->speed)) speed->text = zeros;
  }
  if (gear) gear->text = std::to_string(car->currentGear + 1);
}

}  // namespace game
