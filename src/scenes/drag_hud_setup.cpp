// The drag HUD: the clock and the light tree at the top, the two racers' rows at the top left, the
// tachometer block at the bottom right with the shift button above it, and the shift labels in the middle.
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
  auto* clock = ObjectOf(Panel(w, root, "DragClock", {810, 960, 300, 90}, kGlass));
  Caption(w, clock, "DragTimeText", "00:00.00", {0, 0, 300, 90}, 56, Color::White);
  auto* racers = UiNode(w, root, "DragRacers", {40, 880, 560, 160});
  RacerRow(w, racers, "DragPlayer", 90, kRed, h.playerPos, h.playerNameText, h.playerDistance);
  RacerRow(w, racers, "DragUser", 0, kAmber, h.userPos, h.userNameText, h.userDistance);
}

void BuildLabels(World& w, GameObject* root, game::DragMode_UI& h) {
  h.perfectShiftText = Hidden(ObjectOf(Caption(w, root, "PerfectShiftText", "PERFECT SHIFT", {560, 640, 800, 90}, 72, kPerfect)));
  h.badShiftText = Hidden(ObjectOf(Caption(w, root, "BadShiftText", "BAD SHIFT", {560, 640, 800, 90}, 72, kRed)));
  h.getReadyText = Hidden(ObjectOf(Caption(w, root, "GetReadyText", "SHIFT NOW", {1590, 610, 330, 60}, 44, kPerfect)));
}

void BuildScale(World& w, GameObject* tach, game::DragMode_UI& h) {
  auto label = [&](const char* name, const char* text, Box b) { return Hidden(ObjectOf(Caption(w, tach, name, text, b, 26, kCaption))); };
  h.defaultText = label("DragScaleBase", "0  1  2  3  4  5  6", {20, 420, 440, 34});
  h.default7 = label("DragScale7", "7", {380, 380, 40, 34});
  h.default8 = label("DragScale8", "8", {410, 340, 40, 34});
  h.default9 = label("DragScale9", "9", {430, 300, 40, 34});
  auto redline = [&](const char* name, Box b) { return Hidden(ObjectOf(Panel(w, tach, name, b, kRed))); };
  h.redlineDefault = redline("DragRedlineDefault", {340, 410, 60, 8});
  h.redline7 = redline("DragRedline7", {370, 370, 60, 8});
  h.redline8 = redline("DragRedline8", {400, 330, 60, 8});
}

GameObject* BuildTachometer(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* tach = UiNode(w, root, "DragTachometer", {1190, 20, 480, 470});  // left of the nitrous button
  h.outlineGlow = ObjectOf(Panel(w, tach, "DragOutlineGlow", {0, 0, 480, 470}, {0, 0, 0, 155 / 255.f}));
  Panel(w, tach, "DragTachBack", {12, 12, 456, 446}, kGlassDark);
  h.rpmFill = ObjectOf(FillImage(w, tach, "DragRPMFill", {40, 40, 400, 400}, kAmber, ui::FillMethod::Radial360, 0.095f));
  h.perfectShiftUp = ObjectOf(FillImage(w, tach, "DragPerfectShiftArc", {90, 90, 300, 300}, {0.2f, 1, 0.35f, 0.3f}, ui::FillMethod::Radial360, 0.7f));
  h.badShift = ObjectOf(FillImage(w, tach, "DragBadShiftArc", {120, 120, 240, 240}, kRed, ui::FillMethod::Radial360, 0.6f));
  Panel(w, tach, "DragDial", {150, 150, 180, 180}, kGlassDark)->raycastTarget = false;
  // The needle turns about the dial's centre; at 0 rpm its tip points where the rpm arc starts.
  auto* needle = UiNode(w, tach, "DragNeedle", {232, 232, 16, 16});
  auto* tip = Panel(w, needle, "DragNeedleTip", {8, 8, 8, 180}, Color::White);
  tip->raycastTarget = false;
  if (auto* r = tip->gameObject().GetComponent<ui::RectTransform>()) r->pivot = {0.5f, 0};
  tip->transform().SetLocalEulerAngles({0, 0, -34});
  h.needle = needle;
  BuildScale(w, tach, h);
  h.dragSpeed = Label(w, tach, "DragSpeedText", "0", {150, 200, 180, 90}, 72, Color::White);
  h.dragSpeed->bold = true;
  Caption(w, tach, "DragSpeedUnit", "KM/H", {150, 170, 180, 30}, 22, kCaption);
  h.dragGear = Label(w, tach, "DragGearText", "1", {20, 20, 70, 80}, 64, kAmber);
  h.dragGear->bold = true;
  h.dragGearText = Label(w, tach, "DragGearSuffix", "ST", {84, 50, 60, 40}, 28, kAmber);
  h.dragGearUp = Hidden(ObjectOf(Panel(w, tach, "DragGearUp", {210, 340, 60, 60}, kPerfect)));
  Caption(w, tach, "DragNosCaption", "NOS", {300, 60, 80, 24}, 20, kCaption);
  Panel(w, tach, "DragNosBack", {300, 30, 160, 24}, kGlass);
  h.nosFill = ObjectOf(FillImage(w, tach, "DragNosFill", {300, 30, 160, 24}, {0.25f, 0.6f, 1, 1}, ui::FillMethod::Horizontal, 1));
  return tach;
}

GameObject* BuildBurnout(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* meter = ObjectOf(Panel(w, root, "DragBurnout", {660, 700, 600, 70}, kGlass));
  Caption(w, meter, "DragBurnoutCaption", "BURNOUT  -  HOLD GAS", {0, 38, 600, 30}, 22, kCaption);
  Panel(w, meter, "DragBurnoutBack", {20, 10, 560, 24}, kGlassDark);
  h.burnoutFill = ObjectOf(FillImage(w, meter, "DragBurnoutFill", {20, 10, 560, 24}, {1, 0.35f, 0.1f, 1}, ui::FillMethod::Horizontal, 0));
  return meter;
}

// The shift button: its first child is the arrow image the window display tints; pressed white is normal size.
GameObject* BuildShiftButton(World& w, GameObject* root, game::DragMode_UI& h) {
  auto* button = ShiftButton(w, root, "DragShiftUpButton", "", {1690, 480, 190, 120}, {0.12f, 0.5f, 0.2f, 0.9f});
  auto* o = ObjectOf(button);
  if (auto* empty = Child(o, "DragShiftUpButtonText")) w.Destroy(empty);
  auto* icon = Panel(w, o, "DragShiftUpIcon", {65, 64, 60, 40}, {1, 1, 1, 120 / 255.f});
  icon->raycastTarget = false;
  Caption(w, o, "DragShiftUpCaption", "SHIFT  [E]", {0, 8, 190, 44}, 28, Color::White);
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
  auto* tree = ObjectOf(Panel(w, root, "TimerTrafficLights", {690, 820, 540, 120}, kGlassDark));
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
