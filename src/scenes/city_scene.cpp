// The race scenes: the city at night and the two-player day highway, laid by one road builder. The road is
// a straight four-lane road along +z (lanes at x = -4.05, -1.35, 1.35, 4.05; the oncoming half is x <= 0) on an
// endless ground plane. Its visible parts (asphalt, markings, rails with their colliders, lamps, buildings)
// come in 100 m segments that are moved from behind the camera to the front, and the tunnel comes round
// again every 3 km, so a run of any length always has road ahead, origin shifts included.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "driving/RailGlance.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/template/origin_shifter.h"
#include "scenes/ads_setup.h"
#include "scenes/authoring.h"
#include "scenes/build.h"
#include "scenes/car_effects_setup.h"
#include "scenes/drag_race_setup.h"
#include "scenes/in_car_hud_setup.h"
#include "scenes/mission_setup.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<engine::Material>;

// 2.7 m apart: a car passed in the next lane comes within the player's 2 m side rays.
constexpr float kLaneX[] = {-4.05f, -1.35f, 1.35f, 4.05f};
constexpr float kLaneLineX = 2.7f;       // the dashed lines between the lanes of each half
constexpr float kSegmentLength = 100;
constexpr int kSegmentCount = 22;        // 2.2 km of road around the camera: its far plane ahead, 600 m behind
constexpr float kFirstSegmentZ = -600;
constexpr float kRoadHalfWidth = 6.9f;   // asphalt edge
constexpr float kRailX = 7.3f;
constexpr float kRailFriction = 0.1f;    // smooth steel: a car pushed against the rail scrapes along it
constexpr float kTunnelStartZ = 1500;
constexpr float kTunnelLength = 400;
constexpr float kTunnelPeriod = 3000;    // the tunnel comes round again this far on
constexpr float kRecycleBehind = 600;    // a piece this far behind the camera moves ahead: a spun car still sees road

// What tells the two scenes apart.
struct RoadOptions {
  std::string name;
  bool twoPlayer = false;
  bool night = false;
  bool buildings = true;  // city blocks beside the road; otherwise low hills and noise walls
  Vec3 spawnLocation;     // the authored spawn pose (the two-player cars start 1.25 either side of it)
  Color sunColor;
  float sunIntensity = 1;
  Vec3 sunAngles;
  Color verge;
  Color sky;  // the zenith's colour; the window draws the gradient to the horizon
};

// Moves road pieces that fell behind the camera ahead by their period. Pieces keep their look.
class RoadRecycler : public engine::Component {
 public:
  struct Piece {
    engine::Ref<GameObject> object;
    float length;  // along +z from the object's origin
    float period;  // how far it jumps
  };
  std::vector<Piece> pieces;

 protected:
  void LateUpdate() override {
    // The main camera is looked up now and then rather than every frame: it scans every object.
    if (!camera_ || --refresh_ <= 0) {
      camera_ = engine::Camera::Main(world());
      refresh_ = 60;
    }
    if (!camera_) return;
    const float limit = camera_->transform().position().z - kRecycleBehind;
    for (auto& p : pieces) {
      auto* o = p.object.get();
      if (!o) continue;
      float z = o->transform().position().z;
      if (z + p.length >= limit) continue;
      while (z + p.length < limit) z += p.period;
      Vec3 at = o->transform().position();
      o->transform().SetPosition({at.x, at.y, z});
    }
  }

 private:
  engine::Ref<engine::Camera> camera_;
  int refresh_ = 0;
};

MaterialPtr Flat(const std::string& name, Color c, float smooth = 0.2f) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", smooth);
  return m;
}

MaterialPtr Glow(const std::string& name, Color c, float glow) {
  auto m = Flat(name, c, 0.5f);
  m->SetColor("_EmissionColor", {c.r * glow, c.g * glow, c.b * glow, 1});
  m->EnableKeyword("_EMISSION");
  return m;
}

// A facade with storeys of windows, a share of them lit after dark.
MaterialPtr Facade(const std::string& name, Color c, float lit, float smooth = 0.2f) {
  auto m = Flat(name, c, smooth);
  m->SetFloat("_Windows", 1);
  m->SetFloat("_WindowsLit", lit);
  m->SetColor("_WindowColor", {1, 0.78f, 0.42f, 1});
  return m;
}

// Shared by every segment of both scenes.
struct Palette {
  MaterialPtr asphalt = Flat("Asphalt", {0.14f, 0.14f, 0.16f, 1}, 0.35f);
  MaterialPtr white = Flat("LaneWhite", {0.9f, 0.9f, 0.88f, 1});
  MaterialPtr yellow = Flat("LaneYellow", {0.95f, 0.75f, 0.15f, 1});
  MaterialPtr rail = Flat("GuardRail", {0.7f, 0.72f, 0.75f, 1}, 0.7f);
  MaterialPtr curb = Flat("Sidewalk", {0.45f, 0.45f, 0.47f, 1});
  MaterialPtr pole = Flat("LampPole", {0.25f, 0.26f, 0.28f, 1}, 0.5f);
  MaterialPtr lampDay = Flat("LampHead", {0.85f, 0.85f, 0.8f, 1}, 0.6f);
  MaterialPtr lampNight = Glow("LampHeadLit", {1, 0.85f, 0.55f, 1}, 3);
  MaterialPtr tunnelWall = Flat("TunnelWall", {0.55f, 0.52f, 0.48f, 1});
  MaterialPtr tunnelLamp = Glow("TunnelLamp", {1, 0.75f, 0.4f, 1}, 2.5f);
  MaterialPtr hill = Flat("Hill", {0.25f, 0.42f, 0.2f, 1});
  MaterialPtr noiseWall = Flat("NoiseWall", {0.55f, 0.6f, 0.55f, 1});
  std::vector<MaterialPtr> facades{Facade("Facade_Brick", {0.4f, 0.22f, 0.18f, 1}, 0.45f),
                                   Facade("Facade_Stone", {0.5f, 0.48f, 0.43f, 1}, 0.35f),
                                   Facade("Facade_Concrete", {0.34f, 0.36f, 0.39f, 1}, 0.55f),
                                   Facade("Facade_Glass", {0.16f, 0.22f, 0.3f, 1}, 0.6f, 0.85f),
                                   Facade("Facade_Sand", {0.58f, 0.5f, 0.38f, 1}, 0.4f)};
};

const Palette& Materials() {
  static const Palette p;
  return p;
}

// A small fixed sequence, so a segment looks the same on every load without touching the game's random draws.
struct Layout {
  std::uint32_t s;
  float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

engine::Renderer* Draw(engine::World& w, GameObject* parent, const std::string& name, Shape shape, Vec3 size, Vec3 at,
                       const MaterialPtr& mat) {
  auto* o = w.CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials = {mat};
  r->castShadows = shape != Shape::Plane;
  return r;
}

void BuildSides(engine::World& w, GameObject* seg, const RoadOptions& o, int index) {
  const Palette& m = Materials();
  Layout rnd{static_cast<std::uint32_t>(index * 7919 + 17)};
  for (float side : {-1.f, 1.f}) {
    Draw(w, seg, side < 0 ? "SidewalkL" : "SidewalkR", Shape::Box, {4, 0.2f, kSegmentLength},
         {side * (kRailX + 2.3f), 0.1f, kSegmentLength * 0.5f}, m.curb);
    // A street lamp on each side, staggered.
    const float lampZ = side < 0 ? 20.f : 70.f;
    Draw(w, seg, "LampPole", Shape::Box, {0.16f, 7.5f, 0.16f}, {side * 8.8f, 3.75f, lampZ}, m.pole);
    Draw(w, seg, "LampArm", Shape::Box, {1.3f, 0.1f, 0.1f}, {side * 8.2f, 7.45f, lampZ}, m.pole);
    auto* head = Draw(w, seg, "LampHead", Shape::Box, {0.7f, 0.14f, 0.4f}, {side * 7.6f, 7.4f, lampZ},
                      o.night ? m.lampNight : m.lampDay);
    if (o.night) {
      // The lamp's pool of light on the road below it, with the kerb and the near lanes.
      auto* bulb = w.CreateObject("LampLight", &head->transform());
      bulb->transform().SetLocalPosition({0, -0.15f, 0});
      bulb->transform().SetEulerAngles({90, 0, 0});
      auto* l = bulb->AddComponent<engine::Light>();
      l->type = engine::LightType::Spot;
      l->color = {1, 0.78f, 0.5f, 1};
      l->intensity = 2.6f;
      l->range = 20;
      l->spotAngle = 120;
    }
    if (o.buildings) {
      float z = 0;
      while (z < kSegmentLength - 8) {
        const float depth = rnd.Next(18, 32), width = rnd.Next(12, 22), height = rnd.Next(10, 48);
        const float d = std::min(depth, kSegmentLength - z);
        const auto& facade = m.facades[static_cast<size_t>(rnd.Next(0, 4.99f))];
        const float x = side * (14.5f + width * 0.5f);
        Draw(w, seg, "Building", Shape::Box, {width, height, d - 2}, {x, height * 0.5f, z + d * 0.5f}, facade);
        z += d;
      }
    } else {
      Draw(w, seg, "NoiseWall", Shape::Box, {0.3f, 3, kSegmentLength}, {side * 13, 1.5f, kSegmentLength * 0.5f}, m.noiseWall);
      const float h = rnd.Next(6, 18);
      Draw(w, seg, "Hill", Shape::Sphere, {40, h * 2, 70}, {side * rnd.Next(40, 60), 0, rnd.Next(20, 80)}, m.hill);
    }
  }
}

GameObject* BuildSegment(engine::World& w, GameObject* road, const RoadOptions& o, const MaterialPtr& verge, int index) {
  const Palette& m = Materials();
  auto* seg = w.CreateObject("RoadSegment_" + std::to_string(index), &road->transform());
  seg->transform().SetLocalPosition({0, 0, kFirstSegmentZ + kSegmentLength * static_cast<float>(index)});
  const float mid = kSegmentLength * 0.5f;
  Draw(w, seg, "Verge", Shape::Plane, {80, 0, kSegmentLength}, {0, -0.02f, mid}, verge);
  Draw(w, seg, "Asphalt", Shape::Plane, {kRoadHalfWidth * 2, 0, kSegmentLength}, {0, 0, mid}, m.asphalt);
  for (float x : {-kRoadHalfWidth + 0.3f, kRoadHalfWidth - 0.3f})
    Draw(w, seg, "EdgeLine", Shape::Plane, {0.15f, 0, kSegmentLength}, {x, 0.01f, mid}, m.white);
  for (float x : {-0.12f, 0.12f}) Draw(w, seg, "CentreLine", Shape::Plane, {0.12f, 0, kSegmentLength}, {x, 0.01f, mid}, m.yellow);
  for (float x : {-kLaneLineX, kLaneLineX})
    for (float z = 5; z < kSegmentLength; z += 25) Draw(w, seg, "LaneDash", Shape::Plane, {0.15f, 0, 6}, {x, 0.01f, z}, m.white);
  for (float side : {-1.f, 1.f}) {
    auto* rail = Draw(w, seg, side < 0 ? "GuardRailL" : "GuardRailR", Shape::Box, {0.3f, 0.8f, kSegmentLength},
                      {side * kRailX, 0.4f, mid}, m.rail);
    rail->gameObject().tag = game::RailGlance::kRailTag;  // its forward runs with the road
    auto* box = rail->gameObject().AddComponent<engine::BoxCollider>();
    box->size = {0.3f, 0.8f, kSegmentLength};
    box->friction = kRailFriction;
  }
  BuildSides(w, seg, o, index);
  return seg;
}

GameObject* BuildTunnel(engine::World& w) {
  const Palette& m = Materials();
  auto* tunnel = w.CreateObject("Tunnel");
  tunnel->transform().SetPosition({0, 0, kTunnelStartZ});
  const float mid = kTunnelLength * 0.5f;
  for (float side : {-1.f, 1.f}) {
    Draw(w, tunnel, side < 0 ? "TunnelWallL" : "TunnelWallR", Shape::Box, {0.8f, 7.5f, kTunnelLength},
         {side * 9.3f, 3.75f, mid}, m.tunnelWall);
    Draw(w, tunnel, "TunnelLampStrip", Shape::Box, {0.3f, 0.06f, kTunnelLength}, {side * 3, 7.1f, mid}, m.tunnelLamp);
  }
  Draw(w, tunnel, "TunnelRoof", Shape::Box, {19.4f, 0.8f, kTunnelLength}, {0, 7.6f, mid}, m.tunnelWall);
  // The zones the player's car passes on the way in and out; the light switch that listens to them is theirs.
  for (auto [name, z] : {std::pair{"TunnelEnter", 0.f}, std::pair{"TunnelExit", kTunnelLength}}) {
    auto* zone = w.CreateObject(name, &tunnel->transform());
    zone->tag = "Tunnel";
    zone->transform().SetLocalPosition({0, 0, z});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 3, 0};
    box->size = {kRoadHalfWidth * 2, 6, 2};
  }
  return tunnel;
}

void BuildRoadScene(engine::World& w, const RoadOptions& o) {
  RaceScene s{.world = w, .name = o.name, .twoPlayer = o.twoPlayer, .canvas = nullptr, .spawnLocation = nullptr,
              .spawnPoints = {}, .lanes = {}, .raceCore = nullptr};

  auto* sun = w.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(o.sunAngles);
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = o.sunColor;
  light->intensity = o.sunIntensity;
  auto* tunnelLight = w.CreateObject("Directional Light Tunnel");
  tunnelLight->transform().SetEulerAngles({70, 0, 0});
  auto* tl = tunnelLight->AddComponent<engine::Light>();
  tl->type = engine::LightType::Directional;
  tl->color = {1, 0.8f, 0.55f, 1};
  tl->intensity = 0.5f;
  tunnelLight->SetActive(false);  // switched in by the tunnel zones

  // The ground: one endless static plane at y = 0, so no run reaches its end.
  w.CreateObject("Ground")->AddComponent<engine::PlaneCollider>();

  auto* road = w.CreateObject("Road");
  auto* recycler = road->AddComponent<RoadRecycler>();
  const MaterialPtr verge = Flat("Verge", o.verge);
  for (int i = 0; i < kSegmentCount; ++i)
    recycler->pieces.push_back({BuildSegment(w, road, o, verge, i), kSegmentLength, kSegmentLength * kSegmentCount});
  recycler->pieces.push_back({BuildTunnel(w), kTunnelLength, kTunnelPeriod});

  auto* lanes = w.CreateObject("Lanes");
  for (size_t i = 0; i < std::size(kLaneX); ++i) {
    auto* lane = w.CreateObject("Lane_" + std::to_string(i), &lanes->transform());
    lane->transform().SetLocalPosition({kLaneX[i], 0, 0});
    s.lanes.push_back(lane);
  }

  s.spawnLocation = w.CreateObject("SpawnLocation");
  s.spawnLocation->transform().SetPosition(o.spawnLocation);
  int n = 0;
  for (float z : {-6.f, 6.f})
    for (float x : {kLaneX[2], kLaneX[3]}) {
      auto* p = w.CreateObject("SpawnPoint_" + std::to_string(n++));
      p->transform().SetPosition({x, 0.5f, z});
      s.spawnPoints.push_back(p);
    }

  s.canvas = Canvas(w, "GameplayCanvas");
  w.CreateObject("OriginShifter")->AddComponent<tmpl::OriginShifter>()->threshold = 5000;

  AddRaceCameras(s);
  if (auto* view = w.FindIncludingInactive("Main Camera"))
    if (auto* cam = view->GetComponent<engine::Camera>()) cam->clearColor = o.sky;
  AddRaceCore(s);
  AddTraffic(s);
  AddRaceUi(s);
  AddNetRaceUi(s);
  if (o.name == "City") {  // the career plays in the city only
    AddMissionController(s);
    AddAdsWiring(s);
  }
  AddInCarHud(s);
  AddCarEffects(s);
  AddFlipReset(s);
  if (o.name == "City") AddDragRace(s);  // drag races run in the city
}

}  // namespace

void BuildCity(engine::World& w) {
  RoadOptions o;
  o.name = "City";
  o.night = true;
  o.buildings = true;
  o.spawnLocation = {kLaneX[2], 0.5f, 0};
  o.sunColor = {0.55f, 0.62f, 0.9f, 1};
  o.sunIntensity = 0.18f;
  o.sunAngles = {35, 40, 0};
  o.verge = {0.1f, 0.1f, 0.11f, 1};
  o.sky = {0.01f, 0.018f, 0.05f, 1};
  BuildRoadScene(w, o);
}

void BuildHighwaySunny(engine::World& w) {
  RoadOptions o;
  o.name = "HighwaySunny";
  o.twoPlayer = true;
  o.night = false;
  o.buildings = false;
  o.spawnLocation = {(kLaneX[2] + kLaneX[3]) * 0.5f, 0.5f, 0};  // the two cars start either side of it
  o.sunColor = {1, 0.96f, 0.88f, 1};
  o.sunIntensity = 1.15f;
  o.sunAngles = {42, 65, 0};  // from the left and behind: shadows fall across the road ahead
  o.verge = {0.3f, 0.45f, 0.22f, 1};
  o.sky = {0.22f, 0.45f, 0.8f, 1};
  BuildRoadScene(w, o);
}

}  // namespace scenes
