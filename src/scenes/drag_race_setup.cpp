// The drag race of the city: the controller wired to the race HUD's pedals and the in-car HUD, the drag
// HUD on the gameplay panel, the finish trigger with its marker and results, and one camera path per track.
#include "scenes/drag_race_setup.h"

#include <string>

#include "career/LevelIndex.h"
#include "drag/DragModeController.h"
#include "drag/DragMode_CameraPath.h"
#include "drag/DragMode_Finish.h"
#include "drag/DragMode_UI.h"
#include "drag/DragTables.h"
#include "driving/InputButton.h"
#include "platform/engine/log.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_ui_controls.h"
#include "scenes/authoring.h"
#include "scenes/hud_parts.h"
#include "scenes/mission_setup.h"
#include "services/AdsVariables.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

std::shared_ptr<engine::Material> Glowing(const std::string& name, Color c) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  m->SetColor("_EmissionColor", {c.r * 2, c.g * 2, c.b * 2, 1});
  m->EnableKeyword("_EMISSION");
  return m;
}

engine::Renderer* Box3(World& w, GameObject* parent, const std::string& name, engine::Vec3 size, engine::Vec3 at,
                       const std::shared_ptr<engine::Material>& m) {
  auto* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = engine::Shape::Box;
  r->size = size;
  r->sharedMaterials = {m};
  return r;
}

// Without a charge the nitrous button's own plate is off: a dim plate stands in, so it reads as a button
// not usable yet instead of a bare word over the road.
class NitrousLockedLook : public engine::Component {
 public:
  engine::Ref<GameObject> locked;
  engine::Ref<ui::Text> caption;

 protected:
  void Update() override {
    auto* plate = GetComponent<ui::Image>();
    const bool usable = plate && plate->enabled();
    if (locked && locked->activeSelf() == usable) locked->SetActive(!usable);
    if (caption) caption->color = usable ? Color::White : Color{0.68f, 0.72f, 0.8f, 0.7f};
  }
};

// The nitrous button's icon and charge count become its children 0 and 1; the locked plate and its caption
// follow them.
void PrepareNitrousButton(World& w, GameObject* nos) {
  GameObject* caption = nos->transform().childCount() > 0 ? &nos->transform().GetChild(0)->gameObject() : nullptr;
  if (caption) caption->transform().SetParent(nullptr, false);
  auto* icon = Panel(w, nos, "NOSIcon", {10, 60, 40, 40}, {0.3f, 0.7f, 1, 1});
  icon->raycastTarget = false;
  icon->SetEnabled(false);
  auto* count = Label(w, nos, "NOSCountText", "0", {140, 60, 44, 44}, 32, Color::White);
  count->raycastTarget = false;
  count->gameObject().SetActive(false);
  auto* look = nos->AddComponent<NitrousLockedLook>();
  auto* box = nos->GetComponent<ui::RectTransform>();
  const float width = box ? box->size.x : 190, height = box ? box->size.y : 110;
  look->locked = Hidden(ObjectOf(Panel(w, nos, "NOSLockedPlate", {0, 0, width, height}, {0.1f, 0.12f, 0.16f, 0.75f})));
  look->locked->GetComponent<ui::Image>()->raycastTarget = false;
  if (caption) {
    caption->transform().SetParent(&nos->transform(), false);
    look->caption = caption->GetComponent<ui::Text>();
  }
}

// The finish: tagged for the controller, with its trigger's results, a line across the road and the
// floating marker that slides down and shrinks as the player closes in.
game::DragMode_Finish* BuildFinish(World& w, GameObject* finish, game::DragModeController* c) {
  finish->tag = "FinishPoint";
  auto* f = finish->AddComponent<game::DragMode_Finish>();
  f->dragModeController = c;
  f->dragModeCars = game::DragMode_Cars::Instance();
  f->levelManager = game::Drag_LevelManager::Instance();
  f->seasonReward = game::SeasonReward::Instance();
  f->multiplayerDragRace = game::MultiplayerDragRace::Instance();
  f->levelTypeIndex = game::LevelIndex::instance();
  auto* line = Box3(w, finish, "FinishLine", {15, 0.02f, 1.5f}, {0, 0.01f, 0}, Glowing("FinishLine", {0.95f, 0.95f, 0.95f, 1}));
  line->gameObject().SetActive(false);
  c->finishPointRoad = &line->gameObject();
  // Under the line, so it shows in a drag race only; its world z is the finish's.
  Box3(w, &line->gameObject(), "FinishMarker", {1.2f, 0.4f, 0.1f}, {0, 30, 0}, Glowing("FinishMarker", {1, 0.78f, 0.29f, 1}));
  return f;
}

void BuildCameraPaths(World& w, game::DragModeController& c) {
  auto* paths = w.CreateObject("DragCameraPaths");
  auto* cp = paths->AddComponent<game::DragMode_CameraPath>();
  cp->dragModeCars = game::DragMode_Cars::Instance();
  cp->multiplayerDragRace = game::MultiplayerDragRace::Instance();
  // A start gantry over the start line of each track, created after the start placements of the same names.
  const auto gantry = Glowing("StartGantry", {0.9f, 0.25f, 0.1f, 1});
  for (const char* id : game::kTrackIds) {
    auto* path = w.CreateObject(id, &paths->transform());
    path->transform().SetPosition({0, 0, kDragStartZ});
    Box3(w, path, "Gantry", {15, 0.5f, 0.5f}, {0, 6, -1}, gantry);
    path->SetActive(false);
    cp->cameraPath.emplace_back(path);
  }
  auto* waypoints = w.CreateObject("DragWaypoints");
  waypoints->SetActive(false);
  c.waypointContainer = waypoints;
}

void WirePedals(World& w, GameObject* canvas, game::DragModeController& c, game::DragMode_UI& hud) {
  auto* controls = canvas->GetComponentInChildren<vehicle::VDX_MobileButtons>(true);
  if (!controls) {
    engine::Log::Warning("drag setup: no pedal controls; the race has no accelerator or nitrous button");
    return;
  }
  for (auto* hidden : {ObjectOf(controls->brakeButton.get()), ObjectOf(controls->leftButton.get()),
                       ObjectOf(controls->rightButton.get()), ObjectOf(controls->handbrakeButton.get()),
                       ObjectOf(controls->NOSButtonSteeringWheel.get()), ObjectOf(controls->steeringWheel.get())})
    if (hidden) c.uiElements.emplace_back(hidden);
  if (auto* gas = ObjectOf(controls->gasButton.get())) {
    c.gasButton = gas;
    auto* pointer = gas->GetComponent<ui::PointerHandlers>();
    if (!pointer) pointer = gas->AddComponent<ui::PointerHandlers>();
    game::DragMode_UI* h = &hud;
    pointer->onPointerDown.AddListener([h] { h->GasButtonEnter(); });
    pointer->onPointerUp.AddListener([h] { h->GasButtonExit(); });
  }
  if (auto* nos = ObjectOf(controls->NOSButton.get())) {
    PrepareNitrousButton(w, nos);
    c.drag_NoS = nos;
    hud.nosButton = nos;
    hud.nosCountText = Child(nos, "NOSCountText")->GetComponent<ui::Text>();
    if (auto* press = nos->GetComponent<game::InputButton>()) press->dragModeUI = &hud.gameObject();
  }
}

}  // namespace

void AddDragRace(RaceScene& s) {
  World& w = s.world;
  GameObject* panel = s.canvas ? Child(s.canvas, "GameplayPanel") : nullptr;
  GameObject* finish = w.FindIncludingInactive("DragFinishPoint");
  GameObject* start = w.FindIncludingInactive("SpawnLocationPlayer");
  if (!panel || !finish || !start) {
    engine::Log::Warning("drag setup: no gameplay panel, finish or player start in '{}'; no drag race", s.name);
    return;
  }
  start->tag = "SpawnLocationPlayer";
  auto* c = w.CreateObject("DragModeController")->AddComponent<game::DragModeController>();
  game::DragMode_UI* hud = BuildDragHud(w, s.canvas, panel);
  c->uiController = hud;
  c->trafficPooling = w.FindIncludingInactive("KX_TrafficPooling");
  c->digitalRPM = Child(panel, "HudContent/TachometerPanel");
  c->camera = w.FindIncludingInactive("VDXCamera");
  if (c->camera) hud->vdxCamera = c->camera->GetComponent<vehicle::VDX_Camera>();
  GameObject* root = Child(s.canvas, "DragHUD");
  for (const char* part : {"DragClock", "DragTachometer"}) c->dragUiObjects.emplace_back(Child(root, part));
  c->dragShiftUpButton = Child(root, "DragShiftUpButton");
  c->dragPos = Child(root, "DragRacers");
  c->timerTrafficLights = Child(root, "TimerTrafficLights");
  c->timeText = Child(root, "DragClock/DragTimeText")->GetComponent<ui::Text>();
  c->perfectBurnText = hud->perfectShiftText;
  c->badBurnText = hud->badShiftText;
  hud->statsObjects.emplace_back(Child(panel, "HudContent"));
  hud->directionalLightCity = w.FindIncludingInactive("Directional Light");
  hud->directionalLightTunnel = w.FindIncludingInactive("Directional Light Tunnel");
  hud->reflectionProbeCity = w.FindIncludingInactive("ReflectionProbe_City");
  hud->reflectionProbeTunnel = w.FindIncludingInactive("ReflectionProbe_Tunnel");
  WirePedals(w, s.canvas, *c, *hud);
  BuildCameraPaths(w, *c);
  game::DragMode_Finish* f = BuildFinish(w, finish, c);
  hud->finishPointUiObject = Child(finish, "FinishLine/FinishMarker");
  f->gameplayPanel = root;
  f->finishPointDistance = Child(root, "DragClock/DragFinishDistance/DragFinishDistanceText")->GetComponent<ui::Text>();
  // At the launch the burnout meter has done its work and the metres to go start counting; the nitrous
  // button goes with the HUD at the finish.
  engine::Ref<game::DragModeController> race(c);
  auto launched = [race] { return race && race->startCheck; };
  auto* switches = w.CreateObject("DragHudSwitches");
  for (auto [part, show] : {std::pair{"DragBurnout", false}, std::pair{"DragClock/DragFinishDistance", true}}) {
    auto* s = switches->AddComponent<SwitchWhen>();
    s->target = Child(root, part);
    s->show = show;
    s->when = launched;
  }
  engine::Ref<game::DragMode_Finish> end(f);
  auto* atFinish = switches->AddComponent<SwitchWhen>();
  atFinish->target = c->drag_NoS;
  atFinish->when = [end] { return end && end->finishRace; };
  BuildDragResults(w, s.overlay ? s.overlay : s.canvas, *f);  // over the drag HUD
  if (auto* ads = w.FindObjectOfType<game::AdsVariables>(true)) {
    ads->dragMode = f;  // the hub pays the doubled drag reward through it
    f->adsVariables = &ads->gameObject();
  }
}

}  // namespace scenes
