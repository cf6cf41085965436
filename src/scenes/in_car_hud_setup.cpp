// The tachometer block sits right of the speedometer, the shift-up button above it, and the car's
// switches in a row above the steering controls on the left; the counters, pedals and pause button
// keep their places. Everything visible hangs under the HUD content, so it shows with the HUD and
// stays beneath the menus drawn after it.
#include <functional>
#include <string>

#include "driving/GasTypeControl.h"
#include "driving/Headlights.h"
#include "driving/HornControl.h"
#include "driving/InputButton.h"
#include "driving/PressingButton.h"
#include "driving/RPM_UI.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_ui_controls.h"
#include "scenes/authoring.h"
#include "scenes/hud_parts.h"
#include "scenes/in_car_hud_setup.h"
#include "scenes/race_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace hud;

const Color kZeros{0.68f, 0.72f, 0.8f, 0.35f};
const Color kSwitchOff{0.18f, 0.2f, 0.25f, 0.8f};
const Color kSwitchOn{0.95f, 0.6f, 0.1f, 0.9f};

// The zeros go in front of the speed digits: the digits start at a fixed place and the zeros end there.
ui::Text* SpeedZeros(World& w, GameObject* content) {
  GameObject* speedo = Child(content, "SpeedPanel");
  GameObject* digits = Child(speedo, "SpeedText");
  if (!speedo || !digits) return nullptr;
  auto* r = digits->GetComponent<ui::RectTransform>();
  auto* t = digits->GetComponent<ui::Text>();
  if (!r || !t) return nullptr;
  constexpr float kDigitsX = 130;
  r->anchoredPosition.x = kDigitsX;
  r->size.x = 320 - kDigitsX;
  t->alignment = ui::TextAnchor::MiddleLeft;
  auto* zeros = Label(w, speedo, "SpeedZerosText", "00", {0, r->anchoredPosition.y, kDigitsX, r->size.y}, t->fontSize, kZeros);
  zeros->alignment = ui::TextAnchor::MiddleRight;
  zeros->bold = t->bold;
  zeros->raycastTarget = false;
  return zeros;
}

void BuildTachometer(World& w, GameObject* content) {
  auto* panel = ObjectOf(Panel(w, content, "TachometerPanel", {1140, 24, 310, 170}, kGlass));
  auto* tach = panel->AddComponent<game::RPM_UI>();
  Panel(w, panel, "TachometerStripe", {0, 0, 310, 6}, kAccent);
  Label(w, panel, "RPMCaption", "RPM", {16, 146, 120, 22}, 18, kCaption)->alignment = ui::TextAnchor::MiddleLeft;
  Panel(w, panel, "RPMBack", {16, 112, 278, 30}, kGlassDark);
  tach->RPM = FillImage(w, panel, "RPMFill", {16, 112, 278, 30}, kAccent, ui::FillMethod::Horizontal, 0);

  Label(w, panel, "GearCaption", "GEAR", {16, 80, 90, 26}, 20, kCaption);
  auto* gear = Label(w, panel, "GearText", "N", {16, 10, 90, 72}, 64, kAccent);
  gear->bold = true;
  tach->gear = gear;

  auto lamp = [&](const std::string& name, const std::string& caption, float x) {
    auto* t = Label(w, panel, name, caption, {x, 46, 58, 34}, 24, {1, 1, 1, game::RPM_UI::kLampOffAlpha});
    t->bold = true;
    return t;
  };
  tach->abs = lamp("ABSText", "ABS", 120);
  tach->esp = lamp("ESPText", "ESP", 178);
  tach->tcs = lamp("TCSText", "TCS", 236);

  // The speedometer's own unit label when it is there, so the unit shows once.
  ui::Text* unit = nullptr;
  if (auto* o = Child(content, "SpeedPanel/SpeedUnit")) unit = o->GetComponent<ui::Text>();
  if (!unit) unit = Label(w, panel, "SpeedUnitText", "KMH", {120, 12, 174, 30}, 22, kCaption);
  tach->kmh = unit;

  tach->speed = SpeedZeros(w, content);
  if (!tach->speed) engine::Log::Warning("in-car HUD: no speed digits on the HUD; the leading zeros are left out");
}

void BuildShiftButton(World& w, GameObject* content) {
  auto* button = ShiftButton(w, content, "ShiftUpButton", "SHIFT +", {1290, 214, 160, 80}, {0.12f, 0.5f, 0.2f, 0.85f});
  ObjectOf(button)->AddComponent<vehicle::VDX_UIGearButton>()->gearDirection = 1;
}

// One switch: toggles, then runs `then`; its plate shows the state.
GameObject* Switch(World& w, GameObject* row, const std::string& name, const std::string& icon, float x,
                   std::function<void(GameObject&)> then) {
  auto* button = MakeButton(w, row, name, "", {x, 0, 76, 76}, nullptr, kSwitchOff);
  auto* o = ObjectOf(button);
  auto* toggle = o->AddComponent<game::PressingButton>();
  Icon(w, o, name + "Icon", icon, {14, 14, 48, 48});
  button->onClick.AddListener([toggle, o, then = std::move(then)] {
    toggle->PressedButton();
    then(*o);
    if (auto* plate = o->GetComponent<ui::Image>()) plate->color = toggle->pressed ? kSwitchOn : kSwitchOff;
  });
  return o;
}

GameObject* BuildSwitches(World& w, GameObject* content) {
  // Above the steering controls, below the left counter column, clear of the near-miss text.
  auto* row = UiNode(w, content, "CarSwitches", {40, 440, 496, 76});
  auto* head = Switch(w, row, "HeadlightButton", "headlights", 0, [](GameObject& o) {
    if (auto* h = o.GetComponent<game::Headlights>()) h->OnClickedButton();
  });
  head->AddComponent<game::Headlights>();
  Switch(w, row, "LeftIndicatorButton", "indicator_left", 84, [](GameObject& o) { o.GetComponent<game::PressingButton>()->LeftIndicator(); });
  Switch(w, row, "HazardButton", "hazard", 168, [](GameObject& o) { o.GetComponent<game::PressingButton>()->HazardLights(); });
  Switch(w, row, "RightIndicatorButton", "indicator_right", 252,
         [](GameObject& o) { o.GetComponent<game::PressingButton>()->RightIndicator(); });
  Switch(w, row, "RearLightButton", "rear_lights", 336, [](GameObject& o) { o.GetComponent<game::PressingButton>()->RearLights(); });
  return row;
}

// The horn is held, not toggled: a pedal-like plate at the end of the switch row. Its watcher sits on a
// plain node under the canvas, so a horn held as the HUD hides is still let go.
void BuildHorn(World& w, GameObject* canvas, GameObject* row) {
  auto* pad = Pedal(w, row, "HornButton", "", {420, 0, 76, 76}, kSwitchOff);
  Icon(w, ObjectOf(pad), "HornIcon", "horn", {14, 14, 48, 48});
  auto* horn = w.CreateObject("HornControl", &canvas->transform())->AddComponent<game::HornControl>();
  horn->hornButton = pad;
}

// Beside the pause button: the same camera change as the camera key, then the car's interior follows.
void BuildCameraButton(World& w, GameObject* content) {
  auto* carCamera = w.FindObjectOfType<tmpl::CarCamera>(true);
  if (!carCamera) {
    engine::Log::Warning("in-car HUD: no car camera in the scene; no camera button");
    return;
  }
  engine::Ref<tmpl::CarCamera> camera(carCamera);
  auto* button = MakeButton(w, content, "CameraButton", "", {1670, 950, 100, 100}, [camera] {
    if (camera) camera->NextMode();
  }, kGlass);
  Icon(w, ObjectOf(button), "CameraIcon", "camera", {22, 22, 56, 56});
}

void BuildPedalHelpers(World& w, GameObject* canvas) {
  auto* controls = canvas->GetComponentInChildren<vehicle::VDX_MobileButtons>(true);
  if (!controls) {
    engine::Log::Warning("in-car HUD: no pedal controls; no automatic accelerator or nitrous press");
    return;
  }
  // A plain node of its own: the accelerator counts from the scene start, not from when the HUD shows.
  auto* gas = w.CreateObject("AutomaticAccelerator", &canvas->transform());
  auto* auto_gas = gas->AddComponent<game::GasTypeControl>();
  if (controls->gasButton) auto_gas->gasButton = &controls->gasButton->gameObject();
  // A tap on a nitrous pedal (either layout's) holds it for the boost time; the drag HUD, when there is one, is told too.
  for (auto* nos : {controls->NOSButton.get(), controls->NOSButtonSteeringWheel.get()})
    if (nos) nos->gameObject().AddComponent<game::InputButton>();
}

}  // namespace

void AddInCarHud(RaceScene& s) {
  World& w = s.world;
  if (!s.canvas) {
    engine::Log::Warning("in-car HUD: the scene has no canvas");
    return;
  }
  GameObject* content = Child(s.canvas, "GameplayPanel/HudContent");
  if (!content) {
    engine::Log::Warning("in-car HUD: no race HUD on the canvas; placing the block on the canvas itself");
    content = s.canvas;
  }
  BuildTachometer(w, content);
  BuildShiftButton(w, content);
  BuildHorn(w, s.canvas, BuildSwitches(w, content));
  BuildCameraButton(w, content);
  BuildPedalHelpers(w, s.canvas);
}

}  // namespace scenes
