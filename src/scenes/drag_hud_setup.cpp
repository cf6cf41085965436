// The drag HUD: the clock and the light tree at the top, the two racers' rows at the top left, the round
// tachometer at the bottom right with the shift button beside it, and the shift labels in the middle.
#include <cmath>
#include <string>

#include "drag/DragMode_UI.h"
#include "drag/DragTables.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/authoring.h"
#include "scenes/drag_race_setup.h"
#include "scenes/hud_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace hud;

const Color kAmber{1, 0.7764706f, 0.28627452f, 1};
const Color kPerfect{0.2f, 1, 0.35f, 1};
const Color kRed{0.9f, 0.15f, 0.12f, 1};
const Color kLamp[5] = {{0.95f, 0.2f, 0.1f, 1}, {0.95f, 0.2f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}, {0.2f, 1, 0.3f, 1}};

// One racer's row: place, name and a progress bar.
void RacerRow(World& w, GameObject* parent, const std::string& who, float y, Color bar, engine::Ref<ui::Text>& pos,
              engine::Ref<ui::Text>& name, engine::Ref<GameObject>& fill) {
  auto* row = ObjectOf(Panel(w, parent, who + "Row", {0, y, 560, 70}, kGlass));
  pos = Label(w, row, who + "PosText", "01", {8, 8, 70, 54}, 40, kAmber);
  pos->bold = true;
  name = Label(w, row, who + "NameText", "", {84, 36, 460, 30}, 24, Color::White);
  name->alignment = ui::TextAnchor::MiddleLeft;
  Panel(w, row, who + "DistanceBack", {84, 10, 460, 18}, kGlassDark);
  fill = ObjectOf(FillImage(w, row, who + "Distance", {84, 10, 460, 18}, bar, ui::FillMethod::Horizontal, 0));
}

void BuildTop(World& w, GameObject* root, game::DragMode_UI& h) {
  // The clock with the metres left to the finish under it.
  auto* clock = ObjectOf(Panel(w, root, "DragClock", {810, 910, 300, 140}, kGlass));
  Caption(w, clock, "DragTimeText", "00:00.00", {0, 50, 300, 90}, 56, Color::White);
  auto* row = Hidden(UiNode(w, clock, "DragFinishDistance", {0, 8, 300, 44}));  // shown from the launch
  auto* left = Caption(w, row, "DragFinishDistanceText", "", {0, 0, 170, 44}, 34, kAmber);
  left->alignment = ui::TextAnchor::MiddleRight;
  Label(w, row, "DragFinishDistanceCaption", "TO FINISH", {180, 0, 110, 44}, 20, kCaption)->alignment =
      ui::TextAnchor::MiddleLeft;
  auto* racers = UiNode(w, root, "DragRacers", {40, 880, 560, 160});
  RacerRow(w, racers, "DragPlayer", 90, kRed, h.playerPos, h.playerNameText, h.playerDistance);
  RacerRow(w, racers, "DragUser", 0, kAmber, h.userPos, h.userNameText, h.userDistance);
}

void BuildLabels(World& w, GameObject* root, game::DragMode_UI& h) {
  h.perfectShiftText = Hidden(ObjectOf(Caption(w, root, "PerfectShiftText", "PERFECT SHIFT", {560, 640, 800, 90}, 72, kPerfect)));
  h.badShiftText = Hidden(ObjectOf(Caption(w, root, "BadShiftText", "BAD SHIFT", {560, 640, 800, 90}, 72, kRed)));
}

// The round tachometer: 0 rpm at the lower left, 9000 at the lower right, clockwise over the top, the speed
// in the middle (inside the needle's sweep), the nitrous gauge and the gear below it in the gap at the
// bottom, inside the arcs' band.
constexpr float kCx = 240, kCy = 240;  // the dial's middle in the block
constexpr float kZeroAt = 225;         // where 0 rpm points, clockwise degrees from the top
constexpr float kDegreesPerRpm = 270 / game::DragMode_UI::kScaleRpm;

float AngleOf(float rpm) { return kZeroAt + rpm * kDegreesPerRpm; }

// A node at (x, y) turned so that its up points `cw` degrees clockwise from the top.
GameObject* Spoke(World& w, GameObject* parent, const std::string& name, float x, float y, float cw) {
  auto* o = UiNode(w, parent, name, {x, y, 0, 0});
  o->transform().SetLocalEulerAngles({0, 0, -cw});
  return o;
}

// A round band `radius` out about (x, y); filled ones sweep clockwise from their top.
ui::Image* Ring(World& w, GameObject* parent, const std::string& name, float x, float y, float radius, Color c,
                float fill = -1, const char* sprite = "ring") {
  const Box box{x - radius, y - radius, 2 * radius, 2 * radius};
  auto* i = fill < 0 ? Panel(w, parent, name, box, c) : FillImage(w, parent, name, box, c, ui::FillMethod::Radial360, fill);
  i->sprite = sprite;
  i->raycastTarget = false;
  CenterPivot(ObjectOf(i));
  return i;
}

void BuildScale(World& w, GameObject* tach, game::DragMode_UI& h) {
  for (int k = 0; k <= 18; ++k) {  // a tick every 500 rpm, longer at the thousands
    const bool major = k % 2 == 0;
    auto* spoke = Spoke(w, tach, "DragTick" + std::to_string(k), kCx, kCy, AngleOf(500.f * static_cast<float>(k)));
    const float width = major ? 6 : 3, from = major ? 176 : 192;
    Panel(w, spoke, "DragTickMark", {-width / 2, from, width, 206 - from}, major ? Color::White : kCaption)->raycastTarget = false;
  }
  // The numbers in thousands around the inside of the ticks.
  auto number = [&](GameObject* parent, const std::string& name, int k) {
    const float a = AngleOf(1000.f * static_cast<float>(k)) * 3.14159265f / 180, r = 146;
    const float x = kCx + r * std::sin(a), y = kCy + r * std::cos(a);
    return ObjectOf(Caption(w, parent, name, std::to_string(k), {x - 24, y - 20, 48, 40}, 30, Color::White));
  };
  auto* base = Hidden(UiNode(w, tach, "DragScaleBase", {0, 0, 480, 480}));
  for (int k = 0; k <= 6; ++k) number(base, "DragScaleNumber" + std::to_string(k), k);
  h.defaultText = base;
  h.default7 = Hidden(number(tach, "DragScale7", 7));
  h.default8 = Hidden(number(tach, "DragScale8", 8));
  h.default9 = Hidden(number(tach, "DragScale9", 9));
  // The red zone of the smaller scales: the last thousand below the top mark.
  auto redline = [&](const char* name, float from) {
    auto* spoke = Spoke(w, tach, name, kCx, kCy, AngleOf(from));
    Ring(w, spoke, std::string(name) + "Band", 0, 0, 208, kRed, 1000 * kDegreesPerRpm / 360);
    return Hidden(spoke);
  };
  h.redlineDefault = redline("DragRedlineDefault", 5000);
  h.redline7 = redline("DragRedline7", 6000);
  h.redline8 = redline("DragRedline8", 7000);
}

GameObject* BuildTachometer(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* tach = UiNode(w, root, "DragTachometer", {1190, 16, 480, 480});  // left of the shift and nitrous buttons
  h.outlineGlow = ObjectOf(Ring(w, tach, "DragOutlineGlow", kCx, kCy, 238, {0, 0, 0, 155 / 255.f}));
  auto* face = Panel(w, tach, "DragTachBack", {kCx - 222, kCy - 222, 444, 444}, kGlassDark);
  face->sprite = "disc";
  face->raycastTarget = false;
  BuildScale(w, tach, h);
  // The rpm arc's fill runs 0.095 at 0 rpm to 0.907 at 9000: its start is set where it meets the needle
  // about the usual shift-up revs, the part of the dial where it shows.
  auto* rpmStart = Spoke(w, tach, "DragRPMArc", kCx, kCy, 174.7f);
  h.rpmFill = ObjectOf(Ring(w, rpmStart, "DragRPMFill", 0, 0, 208, kAmber, 0.095f));
  // The window arcs are turned by the HUD from the car's shift-up revs; this node puts their fill edge on
  // the needle at the window's top.
  auto* arcs = Spoke(w, tach, "DragShiftArcs", kCx, kCy, 174.3f);
  h.perfectShiftUp = ObjectOf(Ring(w, arcs, "DragPerfectShiftArc", 0, 0, 186, {0.2f, 1, 0.35f, 0.3f}, 0.7f, "ring_tip"));
  h.badShift = ObjectOf(Ring(w, arcs, "DragBadShiftArc", 0, 0, 186, kRed, 0.6f, "ring_tip"));
  // The needle turns from where 0 rpm points; its tip starts clear of the speed in the middle.
  auto* zero = Spoke(w, tach, "DragNeedleZero", kCx, kCy, kZeroAt);
  auto* needle = UiNode(w, zero, "DragNeedle", {0, 0, 0, 0});
  Panel(w, needle, "DragNeedleTip", {-5, 100, 10, 110}, Color::White)->raycastTarget = false;
  h.needle = needle;
  h.dragSpeed = Caption(w, tach, "DragSpeedText", "0", {kCx - 70, kCy - 6, 140, 72}, 72, Color::White);
  Caption(w, tach, "DragSpeedUnit", "KM/H", {kCx - 70, kCy - 40, 140, 30}, 22, kCaption);
  Caption(w, tach, "DragNosCaption", "NOS", {kCx - 60, kCy - 74, 42, 20}, 18, kCaption);
  Panel(w, tach, "DragNosBack", {kCx - 14, kCy - 71, 76, 14}, kGlass);
  h.nosFill = ObjectOf(FillImage(w, tach, "DragNosFill", {kCx - 14, kCy - 71, 76, 14}, {0.25f, 0.6f, 1, 1}, ui::FillMethod::Horizontal, 1));
  h.dragGear = Caption(w, tach, "DragGearText", "1", {kCx - 68, kCy - 156, 66, 64}, 60, kAmber);
  h.dragGear->alignment = ui::TextAnchor::MiddleRight;
  h.dragGearText = Caption(w, tach, "DragGearSuffix", "ST", {kCx + 2, kCy - 142, 56, 36}, 26, kAmber);
  h.dragGearText->alignment = ui::TextAnchor::MiddleLeft;
  return tach;
}

GameObject* BuildBurnout(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* meter = ObjectOf(Panel(w, root, "DragBurnout", {660, 680, 600, 70}, kGlass));
  Caption(w, meter, "DragBurnoutCaption", "BURNOUT  -  HOLD GAS", {0, 38, 600, 30}, 22, kCaption);
  Panel(w, meter, "DragBurnoutBack", {20, 10, 560, 24}, kGlassDark);
  h.burnoutFill = ObjectOf(FillImage(w, meter, "DragBurnoutFill", {20, 10, 560, 24}, {1, 0.35f, 0.1f, 1}, ui::FillMethod::Horizontal, 0));
  return meter;
}

// The shift button: its first child is the arrow image the window display tints; pressed white is normal size.
// The get-ready label and the arrow bar hang on it, so nothing asks for a shift before the button is there.
GameObject* BuildShiftButton(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* button = ShiftButton(w, root, "DragShiftUpButton", "", {1690, 480, 190, 120}, {0.12f, 0.5f, 0.2f, 0.9f});
  auto* o = ObjectOf(button);
  if (auto* empty = Child(o, "DragShiftUpButtonText")) w.Destroy(empty);
  auto* icon = Panel(w, o, "DragShiftUpIcon", {65, 64, 60, 40}, {1, 1, 1, 120 / 255.f});
  icon->raycastTarget = false;
  Caption(w, o, "DragShiftUpCaption", "SHIFT  [E]", {0, 8, 190, 44}, 28, Color::White);
  h.getReadyText = Hidden(ObjectOf(Caption(w, o, "GetReadyText", "SHIFT NOW", {-70, 130, 260, 56}, 40, kPerfect)));
  h.dragGearUp = Hidden(ObjectOf(Panel(w, o, "DragGearUp", {0, 122, 190, 6}, kPerfect)));
  game::DragMode_UI* hud = &h;
  engine::World* world = &w;
  button->onClick.AddListener([hud, world] {
    hud->ShiftUpButton();  // rated at the gear the press was made in, then shifted
    auto* m = vehicle::VDX_SceneManager::Find(*world);
    if (m && m->activePlayerVehicle) m->activePlayerVehicle->GearShiftUp();
  });
  h.shiftUpButton = o;
  return o;
}

// Five lamps, children 0..4 of the tree, lit by switching their image on.
void BuildLightTree(World& w, GameObject* root) {
  auto* tree = ObjectOf(Panel(w, root, "TimerTrafficLights", {690, 776, 540, 120}, kGlassDark));
  for (int i = 0; i < 5; ++i) {
    auto* lamp = Panel(w, tree, "Light" + std::to_string(i), {20 + 104.f * static_cast<float>(i), 12, 96, 96}, kLamp[i]);
    lamp->raycastTarget = false;
    lamp->SetEnabled(false);
  }
  tree->SetActive(false);
}

}  // namespace

game::DragMode_UI* BuildDragHud(World& w, GameObject* canvas, GameObject* panel) {
  auto* root = UiNode(w, canvas, "DragHUD", {0, 0, 1920, 1080});
  root->SetActive(false);
  auto* h = panel->AddComponent<game::DragMode_UI>();
  h->dragModeCars = game::DragMode_Cars::Instance();
  h->multiplayerDragRace = game::MultiplayerDragRace::Instance();
  h->shiftUpButtonColor = kPerfect;
  h->burnoutMultiple = 20;
  h->finishPointStart = 30;
  h->finishPointEnd = 6;
  h->dragUiObjects.emplace_back(root);
  BuildTop(w, root, *h);
  BuildLightTree(w, root);
  BuildLabels(w, root, *h);
  h->speedometer = BuildTachometer(w, root, *h);
  BuildBurnout(w, root, *h);
  BuildShiftButton(w, root, *h);
  return h;
}

}  // namespace scenes
