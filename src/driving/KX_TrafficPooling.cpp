/*
 * Builds the traffic cars once at the start and then recycles them around the main camera. Each
 * frame of a started race, the pass compares every car's z with the camera's and hands those
 * outside the window to the placement step, which picks a lane, a distance and a facing, and
 * switches the car off again if the spot is taken. In a room only the master does this; the switch
 * events carry each change to listeners. The set container marks the pool as built, and placement
 * needs at least one lane and a camera.
 */
#include "driving/KX_TrafficPooling.h"

#include "driving/KX_GamePlayHandler.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/world.h"
#include "platform/net/client.h"
#include "platform/template/traffic_car.h"

namespace game {

namespace {
engine::Ref<KX_TrafficPooling> g_instance;

constexpr float kBehind = 100;  // a car further behind the camera than this is re-placed
constexpr float kAhead = 300;   // and so is one further ahead than this
// The upper end stays below kAhead, so a car just placed is not picked up again at once. With the
// camera at z 1000, cars below 900 or above 1300 are moved to 1050 to 1299.
constexpr int kPlaceMin = 50, kPlaceMax = 299;  // placement distance ahead of the camera, whole units

// Offline, or the room's master: only that phone runs the pool.
bool RunsThePool() { return !net::Client::InRoom() || net::Client::IsMasterClient(); }
}  // namespace

KX_TrafficPooling* KX_TrafficPooling::Instance() {
  if (!g_instance) {
    auto* w = engine::World::Current();
    // Covers callers that come before Awake. A failed search is not remembered, so the next call
    // searches again.
    g_instance = w ? w->FindObjectOfType<KX_TrafficPooling>(true) : nullptr;
  }
  return g_instance.get();
}

void KX_TrafficPooling::Awake() { g_instance = this; }

void KX_TrafficPooling::Start() {
  if (RunsThePool()) CreateTraffic();
}

void KX_TrafficPooling::Update() {
  if (!RunsThePool()) return;
  auto* core = KX_GamePlayHandler::Instance();
  if (core && core->gameStarted) AnimateTraffic();
}

void KX_TrafficPooling::CreateTraffic() {
  if (container) {
    engine::Log::Warning("traffic: the pool is built already; it never grows");
    return;
  }
  container = world().CreateObject("Traffic Container");
  const bool networked = engine::Prefs::GetInt("Multiplayer") != 0;
  // Lane x values are copied once for all cars. Empty lane entries are skipped here and in Place
  // alike, so currentLane indexes both lists the same way.
  std::vector<float> laneXs;
  for (auto& line : lines)
    if (line) laneXs.push_back(line->transform().position().x);
  for (const auto& row : trafficCars) {
    for (int i = 0; i < row.frequence; ++i) {
      engine::GameObject* copy =
          networked ? net::Client::Instantiate(world(), "Net Traffic Vehicles/" + row.trafficCar, {}, {})
                    : world().Instantiate(row.trafficCar, {}, {});
      if (!copy) {
        engine::Log::Error("traffic: model '{}' could not be created", row.trafficCar);
        // Ends this row only: its remaining copies would fail the same way, while the other models
        // are still created.
        break;
      }
      auto* car = copy->GetComponent<tmpl::TrafficCar>();
      if (!car) {
        engine::Log::Error("traffic: model '{}' has no traffic-car behaviour; left out of the pool", row.trafficCar);
        world().Destroy(copy);
        break;
      }
      car->lanes = laneXs;
      trafficCars_.emplace_back(car);
      copy->SetActive(false);
      if (networked) OnTrafficVehicleDisabled.Raise(copy);  // the other phone's copy starts switched off too
      copy->transform().SetParent(&container->transform(), true);
    }
  }
}

void KX_TrafficPooling::AnimateTraffic() {
  auto* cam = engine::Camera::Main(world());
  if (!cam) return;
  const float c = cam->transform().position().z;
  for (auto& ref : trafficCars_) {
    auto* car = ref.get();
    if (!car) continue;
    const float t = car->transform().position().z;
    // A wreck left standing is taken off the road too, so it never pins the player.
    if (c > t + kBehind || c < t - kAhead || car->ReadyToClear()) Place(*car, c);
  }
}

void KX_TrafficPooling::ReAlignTraffic(tmpl::TrafficCar* car) {
  if (!car) return;
  auto* cam = engine::Camera::Main(world());
  if (!cam) return;
  Place(*car, cam->transform().position().z);
}

void KX_TrafficPooling::Place(tmpl::TrafficCar& car, float cameraZ) {
  std::vector<engine::GameObject*> lanes;
  for (auto& line : lines)
    if (line) lanes.push_back(line.get());
  if (lanes.empty()) {
    if (!warnedNoLanes_) engine::Log::Error("traffic: the pool has no lanes; no car is placed");
    warnedNoLanes_ = true;
    // The error is logged once, as this point can be reached for many cars in every frame.
    return;
  }
  engine::GameObject& obj = car.gameObject();
  // Enabled is raised only on a real change from off to on. A car that was off and then fails the
  // overlap test below raises Enabled and then Disabled.
  if (!obj.activeSelf()) {
    obj.SetActive(true);
    OnTrafficVehicleEnabled.Raise(&obj);
  }
  // The upper bound is exclusive: three lanes give 0, 1 or 2. The distance below adds 1 to
  // kPlaceMax for the same reason.
  const int lane = engine::Random::Range(0, static_cast<int>(lanes.size()));
  car.currentLane = lane;
  const engine::Vec3 at = lanes[static_cast<size_t>(lane)]->transform().position();
  const engine::Vec3 pos{at.x, at.y, cameraZ + static_cast<float>(engine::Random::Range(kPlaceMin, kPlaceMax + 1))};

  engine::Quat rot = obj.transform().rotation();
  auto* core = KX_GamePlayHandler::Instance();
  using Mode = KX_GamePlayHandler::Mode;
  // Without a race core the road counts as one-way.
  const Mode mode = core ? core->mode : Mode::OneWay;
  switch (mode) {
    case Mode::OneWay:
    case Mode::TimeAttack:
    case Mode::Bomb: rot = engine::Quat::Identity(); break;
    // Lanes at x > 0 face forward and the rest are turned round, x = 0 included: a lane at 3 keeps
    // the identity rotation, one at -3 gets 180 degrees.
    case Mode::TwoWay: rot = pos.x > 0 ? engine::Quat::Identity() : engine::Quat::AngleAxis(180, engine::Vec3::Up()); break;
    default: break;  // an unknown kind leaves the car as it faces
  }
  car.keepToSide = mode == Mode::TwoWay;
  // A teleport: a body moved through its transform would sweep the whole way and push the player.
  if (auto* rb = obj.GetComponent<engine::Rigidbody>()) rb->SetPose(pos, rot);
  else obj.transform().SetPositionAndRotation(pos, rot);
  car.ReAlignReset();

  // Tested after the move, since it reads the new position. A rejected car keeps its new z and
  // stays off until the window test or ReadyToClear selects it again, usually once the camera is
  // more than 100 past it.
  if (CheckIfClipping(car.triggerBox.get())) {
    obj.SetActive(false);
    OnTrafficVehicleDisabled.Raise(&obj);
  }
}

// Takes, for each other car, the point of its trigger box nearest to this collider's position and
// asks whether that point lies in this collider's bounds. If the bounds span z 95 to 105 around
// 100 and the other box starts at 103 in the same lane, the point at 103 is inside and the result
// is true. A null collider counts as free.
bool KX_TrafficPooling::CheckIfClipping(const engine::Collider* collider) const {
  if (!collider) return false;
  const engine::Transform& own = collider->transform();
  const engine::Vec3 from = own.position();
  const engine::Bounds box = collider->bounds();
  for (auto& ref : trafficCars_) {
    auto* other = ref.get();
    // Skips the car that owns the collider, which would otherwise find itself.
    if (!other || own.IsChildOf(&other->transform())) continue;
    if (!other->gameObject().activeInHierarchy() || !other->triggerBox) continue;
    if (box.Contains(other->triggerBox->ClosestPoint(from))) return true;
  }
  return false;
}

}  // namespace game
