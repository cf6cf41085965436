/*
 * Moves each option between three places: its key in Prefs, its control on the panel and the
 * system it affects. The Check methods go from the stored value outwards: they seed a missing key,
 * set the control and apply the value. The change handlers go the other way, from the control into
 * Prefs and on to the system. Awake prepares the scene references and starts a delayed Check;
 * opening a category or going back runs Check again.
 */
#include "frontend/UI_Settings.h"

#include <string>

#include "driving/KX_TrafficPooling.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"

namespace game {

using engine::Prefs;
using engine::Show;

namespace {

constexpr int kCityScene = 1;

// Writes a missing key only, so a choice the player has already stored survives every later Check.
void Seed(const char* key, int v) {
  if (!Prefs::HasKey(key)) Prefs::SetInt(key, v);
}
void SeedFloat(const char* key, float v) {
  if (!Prefs::HasKey(key)) Prefs::SetFloat(key, v);
}
template <typename C>
void Interactable(const engine::Ref<C>& c, bool on) {
  if (c) c->interactable = on;
}
void SetDropdown(const engine::Ref<ui::Dropdown>& d, int v) {
  if (d) d->SetValue(v);
}
void SetSwitch(const engine::Ref<ui::Toggle>& t, bool on) {
  if (t) t->SetIsOn(on);
}
engine::GameObject* ObjectOf(const engine::Ref<ui::Toggle>& t) { return t ? &t->gameObject() : nullptr; }
// A button's place: its rect's position on the canvas, or its local position outside a canvas.
engine::Vec3 PositionOf(engine::GameObject& o) {
  if (auto* r = o.GetComponent<ui::RectTransform>()) return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  return o.transform().localPosition();
}
void SetPosition(engine::GameObject& o, engine::Vec3 p) {
  if (auto* r = o.GetComponent<ui::RectTransform>()) r->anchoredPosition = {p.x, p.y};
  else o.transform().SetLocalPosition(p);
}

}  // namespace

bool UI_Settings::InCity() const { return world().activeScene().buildIndex == kCityScene; }

bool UI_Settings::DragCareer() const { return Prefs::GetString("GameMode") == "DragCareer"; }

// Gives null when there is no scene manager or no active vehicle, so callers test the result; the
// option is then just stored. The const_cast is there because this method is const and Find is
// handed a non-const world.
vehicle::VDX_CarController* UI_Settings::ActiveCar() const {
  auto* sm = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(const_cast<engine::World&>(world()));
  return sm ? sm->activePlayerVehicle.get() : nullptr;
}

void UI_Settings::Awake() {
  // A career mission runs at normal density; the player's own choice stays stored for the other modes.
  if (!Prefs::HasKey("Graphics")) {
    Prefs::SetInt("Graphics", 2);
    // The camera is looked up before Graphics runs, because that leads to ApplyQuality, which sets
    // the far plane only when cam is known.
    cam = engine::Camera::Main(world());
    Graphics();
  }
  // A drag career locks these five controls; CheckTraffic and TrafficDensity also return early in
  // this mode.
  if (DragCareer()) {
    Interactable(trafficDensity, false);
    Interactable(buttonSensitivity, false);
    Interactable(gyroSensitivity, false);
    Interactable(controlType, false);
    Interactable(gasType, false);
  }
  if (InCity()) {
    trafficPooling = world().FindObjectOfType<KX_TrafficPooling>(true);
    CheckTraffic();
    // Recorded before the delayed Check can reach GasType, which may move the pedal. Read later,
    // it could hold the gas pedal's x, and GasType would have no authored place to go back to.
    if (brakeButton) brakeButtonPos = PositionOf(*brakeButton);
  }
  StartCoroutine(CheckLater());
}

engine::Routine UI_Settings::CheckLater() {
  co_await engine::WaitSeconds(0.1f);
  Check();
}

// The order matters for CheckButtons: it reads keys that the calls above it seed. CheckMusic is
// not part of this pass; CategoryList calls it separately.
void UI_Settings::Check() {
  CheckTraffic();
  CheckGasType();
  CheckControlType();
  CheckQuality();
  CheckFPS();
  CheckDrivingOptions();
  CheckSensitivity();
  CheckBloom();
  CheckAntiAliassing();
  CheckButtons();
  CheckParticle();
}

void UI_Settings::CheckTraffic() {
  // Seeded ahead of the early return, so the key exists in every scene and mode by the time
  // CheckButtons reads it.
  Seed("TrafficDensity", 1);
  if (DragCareer() || !InCity()) return;
  const bool career = Prefs::GetString("GameMode") == "Career";
  if (!career) SetDropdown(trafficDensity, Prefs::GetInt("TrafficDensity"));
  // Career uses 1 whatever is stored, and neither the dropdown nor the key is touched here. Other
  // modes use the dropdown just set, or the stored value when the panel has none.
  const int density = career ? 1 : (trafficDensity ? trafficDensity->value() : Prefs::GetInt("TrafficDensity"));
  if (density < 0 || density > 2) return;
  if (!trafficPooling) trafficPooling = world().FindObjectOfType<KX_TrafficPooling>(true);
  // Densities 0, 1 and 2 become row frequencies 1, 2 and 3, so even the lowest choice gives 1
  // rather than 0.
  if (trafficPooling)
    for (auto& row : trafficPooling->trafficCars) row.frequence = density + 1;
}

void UI_Settings::CheckGasType() {
  Seed("GasType", 0);
  // The control must get the stored value before GasType runs, since that handler reads the
  // control and writes what it finds back to Prefs. Called first, it would replace the player's
  // choice with the control's old value. CheckControlType and CheckFPS keep the same order.
  SetDropdown(gasType, Prefs::GetInt("GasType"));
  GasType();
}

void UI_Settings::CheckControlType() {
  Seed("ControlType", 0);
  SetDropdown(controlType, Prefs::GetInt("ControlType"));
  ControlType();
  const std::string mode = Prefs::GetString("GameMode");
  // Comes after ControlType, which has just applied the stored type, so these two modes end on
  // type 0 while the key keeps the player's choice.
  if (mode == "DragCareer" || mode == "QuickRace") vehicle::VDX_SceneManager::SetControlType(0);
}

void UI_Settings::CheckQuality() {
  // When no main camera is found, the one from an earlier call is kept.
  if (auto* c = engine::Camera::Main(world())) cam = c;
  if (!Prefs::HasKey("Graphics")) {
    Prefs::SetInt("Graphics", 2);
    Graphics();
  }
  SetDropdown(graphics, Prefs::GetInt("Graphics"));
  // Also when the stored level equals the control's own (no change reached the handler).
  ApplyQuality(Prefs::GetInt("Graphics"));
}

// Levels 0 and 1 count as low: the far plane comes in from 500 to 300, and notes replace the
// particle and bloom switches. It writes no keys, so Check can repeat it without changing a
// choice; turning the effects themselves off is left to Graphics.
void UI_Settings::ApplyQuality(int level) {
  if (level < 0 || level > 3) return;
  engine::Application::SetQualityLevel(level);
  const bool low = level <= 1;
  if (cam) cam->farClipPlane = low ? 300.f : 500.f;
  Show(descriptionTextBloom, low);
  Show(descriptionTextParticle, low);
  Show(engine::Ref<engine::GameObject>(ObjectOf(particle)), !low);
  Show(engine::Ref<engine::GameObject>(ObjectOf(bloom)), !low);
}

void UI_Settings::CheckFPS() {
  Seed("FPS", 1);
  SetDropdown(fps, Prefs::GetInt("FPS"));
  FPS();
}

void UI_Settings::CheckDrivingOptions() {
  for (const char* k : {"SteeringHelper", "ABS", "ESP", "TCS"}) Seed(k, 1);
  // Without an active car the four keys are still seeded, and CheckButtons can show them.
  if (auto* car = ActiveCar()) {
    car->steeringHelper = Prefs::GetInt("SteeringHelper") == 1;
    car->ABS = Prefs::GetInt("ABS") == 1;
    car->ESP = Prefs::GetInt("ESP") == 1;
    car->TCS = Prefs::GetInt("TCS") == 1;
  }
}

void UI_Settings::CheckSensitivity() {
  SeedFloat("ButtonSensitivity", 10);
  SeedFloat("GyroSensitivity", 2);
  auto& s = vehicle::VDX_Settings::Instance();
  // The shared vehicle settings take the stored numbers even when the panel has no sliders for
  // them.
  s.UIButtonSensitivity = Prefs::GetFloat("ButtonSensitivity");
  s.gyroSensitivity = Prefs::GetFloat("GyroSensitivity");
  if (buttonSensitivity) buttonSensitivity->SetValue(s.UIButtonSensitivity);
  if (gyroSensitivity) gyroSensitivity->SetValue(s.gyroSensitivity);
}

void UI_Settings::CheckBloom() {
  Seed("Bloom", 0);
  if (!InCity()) return;
  if (Prefs::GetInt("Bloom") == 1) {
    Show(postProcessing, true);
    // This branch only ever turns the switch on; CheckButtons brings it in line when bloom is
    // stored as off.
    if (bloom && !bloom->isOn()) bloom->SetIsOn(true);
  } else {
    Show(postProcessing, false);
  }
}

void UI_Settings::CheckAntiAliassing() {
  Seed("AntiAliassing", 0);
  // The key holds a sample count, not a 0 or 1 flag, which is why CheckButtons tests it against 0
  // rather than for 1.
  engine::Application::SetAntiAliasing(Prefs::GetInt("AntiAliassing"));
}

void UI_Settings::CheckButtons() {
  SetDropdown(trafficDensity, Prefs::GetInt("TrafficDensity"));
  SetDropdown(gasType, Prefs::GetInt("GasType"));
  SetDropdown(controlType, Prefs::GetInt("ControlType"));
  SetDropdown(graphics, Prefs::GetInt("Graphics"));
  SetDropdown(fps, Prefs::GetInt("FPS"));
  SetSwitch(steeringHelper, Prefs::GetInt("SteeringHelper") == 1);
  SetSwitch(abs, Prefs::GetInt("ABS") == 1);
  SetSwitch(esp, Prefs::GetInt("ESP") == 1);
  SetSwitch(tcs, Prefs::GetInt("TCS") == 1);
  SetSwitch(bloom, Prefs::GetInt("Bloom") == 1);
  SetSwitch(antiAliasing, Prefs::GetInt("AntiAliassing") != 0);
}

void UI_Settings::CheckParticle() {
  Seed("Particle", 1);
  if (!InCity()) return;
  const auto effects = world().FindObjectsOfType<engine::ParticleSystem>(true);
  const bool on = Prefs::GetInt("Particle") == 1;
  // Acts on the whole object of each particle system found in the scene, so whatever else sits on
  // that object is switched with it.
  for (auto* e : effects) e->gameObject().SetActive(on);
  if (on && particle && !particle->isOn()) particle->SetIsOn(true);
}

void UI_Settings::CheckMusic() {
  // MusicVolume sets the volume on this source and skips it while none has been found. A source
  // found earlier stays when no object has the tag now.
  if (auto* o = world().FindWithTag("Soundtrack")) soundtrack = o->GetComponent<engine::AudioSource>();
  // Volumes are stored as fractions and shown on a 0 to 100 slider: 0.25 is shown as 25. The two
  // volume handlers divide by 100 on the way back.
  if (master) master->SetValue(Prefs::GetFloat("MasterVolume") * 100);
  if (music) music->SetValue(Prefs::GetFloat("MusicVolume") * 100);
}

void UI_Settings::Graphics() {
  const int v = graphics ? graphics->value() : Prefs::GetInt("Graphics");
  Prefs::SetInt("Graphics", v);
  // A level outside 0 to 3 is stored and passed to the engine, but the far plane, particles and
  // bloom stay as they are.
  if (v < 0 || v > 3) {
    engine::Application::SetQualityLevel(v);
    return;
  }
  ApplyQuality(v);
  // A low level overwrites the stored particle and bloom choices instead of just hiding the
  // effects, so going back up does not restore them. CheckParticle reads the key, so the key is
  // written first.
  if (v <= 1) {
    Prefs::SetInt("Particle", 0);
    CheckParticle();
    if (Prefs::GetInt("Bloom") == 1) {
      Show(postProcessing, false);
      if (bloom) bloom->SetIsOn(false);
      Prefs::SetInt("Bloom", 0);
    }
    return;
  }
  Prefs::SetInt("Particle", 1);
  CheckParticle();
  // Only level 3 turns bloom on by itself; level 2 keeps what is stored. Going from 3 to 1 clears
  // bloom, moving on to 2 leaves it off, and returning to 3 turns it on again.
  if (v == 3 && Prefs::GetInt("Bloom") == 0) {
    Show(postProcessing, true);
    Prefs::SetInt("Bloom", 1);
  }
  CheckBloom();
}

void UI_Settings::FPS() {
  const int v = fps ? fps->value() : Prefs::GetInt("FPS");
  Prefs::SetInt("FPS", v);
  static constexpr int kRates[] = {30, 60, 120};
  // The dropdown index picks the rate, so 1 gives 60. Any other index is stored but leaves the
  // frame rate alone.
  if (v >= 0 && v <= 2) world().SetTargetFrameRate(kRates[v]);
}

void UI_Settings::TrafficDensity() {
  // Returns before the write, so the stored density cannot change during a drag career.
  if (DragCareer()) return;
  Prefs::SetInt("TrafficDensity", trafficDensity ? trafficDensity->value() : Prefs::GetInt("TrafficDensity"));
  if (InCity()) CheckTraffic();
}

void UI_Settings::ControlType() {
  Prefs::SetInt("ControlType", controlType ? controlType->value() : Prefs::GetInt("ControlType"));
  const int v = Prefs::GetInt("ControlType");
  if (v >= 0 && v <= 2) vehicle::VDX_SceneManager::SetControlType(v);
  // Lays the pedals out again after a control change. GasType calls neither this handler nor a
  // Check method, so the chain ends there.
  CheckGasType();
}

void UI_Settings::GasType() {
  const int v = gasType ? gasType->value() : Prefs::GetInt("GasType");
  Prefs::SetInt("GasType", v);
  // Outside the city, without a brake pedal or with an unknown type, the choice is stored and the
  // layout stays.
  if (!InCity() || !brakeButton || (v != 0 && v != 1)) return;
  engine::Vec3 p = PositionOf(*brakeButton);
  // Type 1 puts the brake at the gas pedal's x, keeping its own y; type 0, or a missing gas pedal,
  // returns it to the recorded x.
  p.x = v == 1 && gasButton ? PositionOf(*gasButton).x : brakeButtonPos.x;
  SetPosition(*brakeButton, p);
  if (!gasButton) return;
  // Hides just the pictures of the gas pedal and its first child. The objects stay active, and the
  // pedal's position can still be read.
  if (auto* img = gasButton->GetComponent<ui::Image>()) img->SetEnabled(v == 0);
  if (gasButton->transform().childCount() > 0)
    if (auto* img = gasButton->transform().GetChild(0)->gameObject().GetComponent<ui::Image>()) img->SetEnabled(v == 0);
}

void UI_Settings::SteeringHelper() {
  // A missing toggle counts as off, so the handler then stores 0. ABS, ESP, TCS, Particle and
  // Bloom read their toggles the same way.
  const bool on = steeringHelper && steeringHelper->isOn();
  Prefs::SetInt("SteeringHelper", on ? 1 : 0);
  if (auto* car = ActiveCar()) car->steeringHelper = on;
}

void UI_Settings::ABS() {
  const bool on = abs && abs->isOn();
  Prefs::SetInt("ABS", on ? 1 : 0);
  if (auto* car = ActiveCar()) car->ABS = on;
}

void UI_Settings::ESP() {
  const bool on = esp && esp->isOn();
  Prefs::SetInt("ESP", on ? 1 : 0);
  if (auto* car = ActiveCar()) car->ESP = on;
}

void UI_Settings::TCS() {
  const bool on = tcs && tcs->isOn();
  Prefs::SetInt("TCS", on ? 1 : 0);
  if (auto* car = ActiveCar()) car->TCS = on;
}

void UI_Settings::ButtonSensitivity() {
  // Unlike the toggle handlers, a missing slider leaves the stored value untouched.
  if (!buttonSensitivity) return;
  Prefs::SetFloat("ButtonSensitivity", buttonSensitivity->value());
  vehicle::VDX_Settings::Instance().UIButtonSensitivity = buttonSensitivity->value();
}

void UI_Settings::GyroSensitivity() {
  if (!gyroSensitivity) return;
  Prefs::SetFloat("GyroSensitivity", gyroSensitivity->value());
  vehicle::VDX_Settings::Instance().gyroSensitivity = gyroSensitivity->value();
}

void UI_Settings::Particle() {
  // Stored first, because CheckParticle takes its value from the key and not from the toggle.
  Prefs::SetInt("Particle", particle && particle->isOn() ? 1 : 0);
  CheckParticle();
}

void UI_Settings::Bloom() {
  const bool on = bloom && bloom->isOn();
  Prefs::SetInt("Bloom", on ? 1 : 0);
  Show(postProcessing, on);
}

void UI_Settings::AntiAliassing() {
  const int samples = antiAliasing && antiAliasing->isOn() ? 2 : 0;
  Prefs::SetInt("AntiAliassing", samples);
  engine::Application::SetAntiAliasing(samples);
}

void UI_Settings::MasterVolume() {
  if (!master) return;
  const float v = master->value() / 100.f;
  Prefs::SetFloat("MasterVolume", v);
  engine::AudioListener::SetVolume(v);
  // Raised after the new volume is stored and applied, so a listener that reads Prefs gets the new
  // value.
  OnOptionsChanged.Raise();
}

void UI_Settings::MusicVolume() {
  if (!music) return;
  const float v = music->value() / 100.f;
  Prefs::SetFloat("MusicVolume", v);
  if (soundtrack) soundtrack->SetVolume(v);
  OnOptionsChanged.Raise();
}

// Closes everything, then opens one page and its title. The two lists are checked separately
// because they may differ in length; an index outside both leaves all of them closed.
void UI_Settings::ShowPage(int index) {
  for (auto& p : categoryList) Show(p, false);
  for (auto& t : texts) Show(t, false);
  if (index >= 0 && index < static_cast<int>(categoryList.size())) Show(categoryList[static_cast<size_t>(index)], true);
  if (index >= 0 && index < static_cast<int>(texts.size())) Show(texts[static_cast<size_t>(index)], true);
}

void UI_Settings::CategoryList(int index) {
  // Checked before ShowPage, which would otherwise close the current page and open nothing.
  if (index < 0 || index >= static_cast<int>(categoryList.size())) {
    engine::Log::Warning("settings: no category {}", index);
    return;
  }
  ShowPage(index);
  CheckMusic();
  Check();
}

void UI_Settings::BackButton() {
  ShowPage(0);
  Check();
}

}  // namespace game
