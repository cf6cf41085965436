#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "driving/TrafficCar_Color.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/testing/world.h"
#include "platform/net/client.h"
#include "platform/template/origin_shifter.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"

using game::KX_GamePlayHandler;
using game::KX_TrafficPooling;
using Mode = KX_GamePlayHandler::Mode;

namespace {

// Raycasts take one bit per layer, so this mask lets them meet the traffic layer alone.
constexpr int kTrafficMask = 1 << scenes::kTrafficLayer;

// A race scene cut down to what the pool reads: a main camera, an idle race core (never woken, so it
// spawns nothing), lane markers and the pool with the real traffic models.
class TrafficPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterTrafficModels();
    // The builder runs at load time, not here, and reads mode, rows, laneXs and laneY through
    // this. A test therefore changes those fields before Load. Each Load also sets camera, core
    // and pool anew, so pointers taken from an earlier load must not be used after it.
    w->AddScene(1, "pool", [this](engine::World& world) {
      camera = world.CreateObject("Main Camera");
      camera->tag = "MainCamera";
      camera->AddComponent<engine::Camera>();
      auto* coreObj = world.CreateObject("KX_GamePlayHandler");
      // The object is switched off before the component is added; the other way round the core
      // would join an active object and could wake.
      coreObj->SetActive(false);
      core = coreObj->AddComponent<KX_GamePlayHandler>();
      core->mode = mode;
      pool = world.CreateObject("KX_TrafficPooling")->AddComponent<KX_TrafficPooling>();
      pool->trafficCars = rows;
      for (size_t i = 0; i < laneXs.size(); ++i) {
        auto* lane = world.CreateObject("Lane_" + std::to_string(i));
        lane->transform().SetPosition({laneXs[i], laneY, 0});
        pool->lines.emplace_back(lane);
      }
    });
  }
  // The installed service is global and would otherwise stay in place for the next test.
  void TearDown() override { net::Client::Install(nullptr); }

  // Loads the scene and runs its first frame, which builds the pool.
  KX_TrafficPooling* Load() {
    w->LoadSceneNow(1);
    w.Frames(1);
    return pool;
  }
  void CameraAt(float z) { camera->transform().SetPosition({0, 2, z}); }
  // The index is checked: at throws if the pool holds fewer cars than the test expects.
  tmpl::TrafficCar* Car(size_t i) { return pool->Cars().at(i).get(); }

  engine::testing::World w;
  std::vector<KX_TrafficPooling::TrafficCars> rows{{"Traffic_Sedan", 1}};
  std::vector<float> laneXs{-4.5f, -1.5f, 1.5f, 4.5f};
  float laneY = 0;
  Mode mode = Mode::OneWay;
  engine::GameObject* camera = nullptr;
  KX_GamePlayHandler* core = nullptr;
  KX_TrafficPooling* pool = nullptr;
};

TEST_F(TrafficPoolTest, BuildsAFixedPoolThatWaitsInactiveAtTheOriginUntilTheRaceStarts) {
  rows = {{"Traffic_Hatchback", 2}, {"Traffic_Van", 3}};
  Load();
  ASSERT_EQ(pool->Cars().size(), 5u);
  ASSERT_TRUE(pool->container);
  EXPECT_EQ(pool->container->name, "Traffic Container");
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto* car = Car(i);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), i < 2 ? "Traffic_Hatchback" : "Traffic_Van");  // creation order
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(car->transform().position(), engine::Vec3{});
    EXPECT_EQ(car->transform().parent(), &pool->container->transform());
    EXPECT_EQ(car->lanes, laneXs);
  }
  EXPECT_EQ(KX_TrafficPooling::Instance(), pool);

  // Far from the waiting cars, but the countdown has not ended: nothing moves.
  CameraAt(800);
  w.Frames(10);
  for (auto& car : pool->Cars()) EXPECT_FALSE(car->gameObject().activeSelf());

  // Only this flag changes between the idle frames above and the placement below; the camera is
  // already 800 ahead of the cars, far beyond the limit of 100.
  core->gameStarted = true;
  w.Frames(1);
  int active = 0;
  for (auto& car : pool->Cars()) {
    if (!car->gameObject().activeSelf()) continue;  // switched off for overlapping a neighbour
    ++active;
    float ahead = car->transform().position().z - 800;
    EXPECT_GE(ahead, 50);
    EXPECT_LE(ahead, 299);
  }
  // The first car placed has no active neighbour to overlap, so at least one must stay on however
  // the distances fall.
  EXPECT_GE(active, 1);

  engine::LogCapture log;
  pool->CreateTraffic();  // the pool never grows
  EXPECT_EQ(pool->Cars().size(), 5u);
  EXPECT_TRUE(log.Contains("built already", engine::LogLevel::Warning));
}

TEST_F(TrafficPoolTest, ReplacesOnlyCarsMoreThan100BehindOr300AheadOfTheCamera) {
  struct Case {
    float cameraZ;
    bool replaced;
  };
  // The car waits at z 0, so a camera at 100 has it exactly 100 behind, and a camera at -300 has
  // it exactly 300 ahead. Both limits still belong to the window; 0.01 further is outside.
  for (const Case& c : {Case{100, false}, Case{100.01f, true}, Case{-300, false}, Case{-300.01f, true}, Case{0, false}}) {
    SCOPED_TRACE(c.cameraZ);
    // A fresh load puts the car back at the origin, switched off, so being active afterwards shows
    // that it was placed. The race has not started, so the direct call below makes the only pass
    // that can move it.
    Load();
    CameraAt(c.cameraZ);
    pool->AnimateTraffic();
    auto* car = Car(0);
    EXPECT_EQ(car->gameObject().activeSelf(), c.replaced);
    float z = car->transform().position().z;
    if (c.replaced) {
      EXPECT_GE(z - c.cameraZ, 50 - 0.01f);
      EXPECT_LE(z - c.cameraZ, 299 + 0.01f);
    } else {
      EXPECT_EQ(z, 0);
    }
  }
}

TEST_F(TrafficPoolTest, NoMainCameraMeansNoPlacement) {
  Load();
  // The object and its tag remain; switching off the camera component alone must be enough to
  // leave no main camera.
  camera->GetComponent<engine::Camera>()->SetEnabled(false);
  core->gameStarted = true;
  w.Frames(3);
  // The placement is also asked for directly, so the check covers ReAlignTraffic itself and not
  // just the pass that calls it.
  pool->ReAlignTraffic(Car(0));
  EXPECT_FALSE(Car(0)->gameObject().activeSelf());
  EXPECT_EQ(Car(0)->transform().position(), engine::Vec3{});
}

TEST_F(TrafficPoolTest, FacingFollowsTheRaceKindAndTheLaneSide) {
  struct Case {
    Mode mode;
    float laneX;
    float forwardZ;  // +1 away from the player, -1 towards; 0: turned sideways as before
  };
  // In the two-way kind a lane at x above 0 faces away and one at x of 0 or below faces the
  // player; in the other named kinds the side does not matter. The value 7 is no known kind, so
  // the car keeps the quarter turn given below, whose forward z is 0.
  const Case cases[] = {{Mode::TwoWay, 0, -1},         {Mode::TwoWay, 0.5f, 1},    {Mode::TwoWay, -1.5f, -1},
                        {Mode::TwoWay, 4.5f, 1},       {Mode::OneWay, -4.5f, 1},   {Mode::OneWay, 0, 1},
                        {Mode::TimeAttack, -1.5f, 1},  {Mode::Bomb, -1.5f, 1},     {static_cast<Mode>(7), -1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.mode) << " lane x " << c.laneX);
    mode = c.mode;
    laneXs = {c.laneX};
    laneY = 0.25f;
    Load();
    auto* car = Car(0);
    car->transform().SetRotation(engine::Quat::AngleAxis(90, engine::Vec3::Up()));  // faces +x before
    // The car is still at z 0, far more than 100 behind, so the pass has to place it.
    CameraAt(1000);
    pool->AnimateTraffic();
    ASSERT_TRUE(car->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(car->transform().position().x, c.laneX);
    // Height comes from the lane marker too, which is why it is set to something other than 0.
    EXPECT_FLOAT_EQ(car->transform().position().y, 0.25f);
    EXPECT_NEAR(car->transform().forward().z, c.forwardZ, 1e-4f);
    EXPECT_EQ(car->keepToSide, c.mode == Mode::TwoWay);
  }
}

TEST_F(TrafficPoolTest, DrawsEveryLaneAndEveryWholeDistanceFrom50To299) {
  Load();
  CameraAt(0);
  auto* car = Car(0);
  std::set<int> lanesUsed;
  float nearest = 1e9f, farthest = -1e9f;
  // There are 250 whole distances from 50 to 299. If they are equally likely, 3000 draws miss a
  // given end with a chance of (249/250)^3000, about 6 in a million, so the exact checks on
  // nearest and farthest hold in practice.
  for (int i = 0; i < 3000; ++i) {
    pool->ReAlignTraffic(car);
    ASSERT_TRUE(car->gameObject().activeSelf());
    ASSERT_GE(car->currentLane, 0);
    ASSERT_LT(car->currentLane, 4);
    EXPECT_FLOAT_EQ(car->transform().position().x, laneXs[static_cast<size_t>(car->currentLane)]);
    lanesUsed.insert(car->currentLane);
    float z = car->transform().position().z;
    // The drawn distance is whole and is added to the camera's z, so the position is whole only
    // because the camera stands at 0.
    EXPECT_EQ(z, std::round(z));
    nearest = std::min(nearest, z);
    farthest = std::max(farthest, z);
  }
  EXPECT_EQ(lanesUsed.size(), 4u);
  EXPECT_EQ(nearest, 50);
  EXPECT_EQ(farthest, 299);
}

TEST_F(TrafficPoolTest, APlacementIntoAnActiveNeighbourIsSwitchedOffAndMirrored) {
  rows = {{"Traffic_Sedan", 2}};
  laneXs = {1.5f};
  Load();
  // Spacing boxes 1 km long: any two placements 50 to 299 ahead overlap.
  for (auto& car : pool->Cars()) car->triggerBox->size.z = 1000;
  // The lists are declared before the subscriptions that write to them, so the handlers are gone
  // before the lists are.
  std::vector<engine::GameObject*> enabled, disabled;
  engine::Subscription<engine::GameObject*> on(KX_TrafficPooling::OnTrafficVehicleEnabled,
                                               [&](engine::GameObject* o) { enabled.push_back(o); });
  engine::Subscription<engine::GameObject*> off(KX_TrafficPooling::OnTrafficVehicleDisabled,
                                                [&](engine::GameObject* o) { disabled.push_back(o); });
  auto* first = &Car(0)->gameObject();
  auto* second = &Car(1)->gameObject();
  EXPECT_FALSE(pool->CheckIfClipping(Car(0)->triggerBox.get()));  // both wait inactive: nothing to clip
  EXPECT_FALSE(pool->CheckIfClipping(nullptr));

  CameraAt(500);
  pool->AnimateTraffic();
  EXPECT_TRUE(first->activeSelf());  // placed first, with no active neighbour
  EXPECT_FALSE(second->activeSelf());
  // The second car is announced as enabled too: it is switched on, found to overlap and switched
  // off again, so a listener sees both events for it.
  EXPECT_EQ(enabled, (std::vector<engine::GameObject*>{first, second}));
  EXPECT_EQ(disabled, (std::vector<engine::GameObject*>{second}));

  // It keeps its spot in the window and waits there; no retry in later passes.
  pool->AnimateTraffic();
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(disabled.size(), 1u);
}

TEST_F(TrafficPoolTest, ReAlignmentClearsCrashAndLaneChangeAndSetsTheCarGoingAtANewTopSpeed) {
  Load();
  CameraAt(0);
  auto* car = Car(0);
  std::set<float> topSpeeds;
  for (int i = 0; i < 8; ++i) {
    // Leaves the car as a wreck in the middle of a lane change, with a stale speed, so that each
    // of these fields has to be reset by the call below.
    car->crashed = true;
    car->changingLane = true;
    car->targetLane = 3;
    car->speed = 70;
    pool->ReAlignTraffic(car);
    EXPECT_FALSE(car->crashed);
    EXPECT_FALSE(car->changingLane);
    // A target lane of -1 means no change is under way.
    EXPECT_EQ(car->targetLane, -1);
    EXPECT_EQ(car->speed, car->topSpeed);  // placed at its cruise, never standing in the lane
    // Speeds are in km/h and the body's velocity is in m/s: 90 km/h is 25 m/s.
    EXPECT_NEAR(car->GetComponent<engine::Rigidbody>()->velocity().Magnitude(), car->topSpeed / 3.6f, 1e-3f);
    EXPECT_GE(car->topSpeed, car->minimumSpeed);
    EXPECT_LE(car->topSpeed, car->maximumSpeed);
    topSpeeds.insert(car->topSpeed);
  }
  // Eight placements must not all give the same top speed, which shows that it is drawn anew each
  // time.
  EXPECT_GT(topSpeeds.size(), 1u);
}

// A multiplayer service that is in a room, as master or not, and builds the named models itself.
class RoomService : public net::Service {
 public:
  explicit RoomService(bool master) : master_(master) {}
  bool IsConnectedAndReady() const override { return true; }
  bool InRoom() const override { return true; }
  bool IsMasterClient() const override { return master_; }
  int LocalActorNumber() const override { return master_ ? 1 : 2; }
  engine::GameObject* Instantiate(engine::World& world, const std::string& resource, engine::Vec3 pos,
                                  engine::Quat rot) override {
    // The name is recorded before it is checked, so a request without the prefix also shows up in
    // the list.
    created.push_back(resource);
    const std::string prefix = "Net Traffic Vehicles/";
    // Calling rfind with position 0 tests whether the name starts with the prefix. "Net Traffic
    // Vehicles/Traffic_Bus" builds the local model "Traffic_Bus"; a name without the prefix builds
    // nothing and gives null.
    return resource.rfind(prefix, 0) == 0 ? world.Instantiate(resource.substr(prefix.size()), pos, rot) : nullptr;
  }
  void LeaveRoom(bool) override {}
  std::vector<std::string> created;

 private:
  bool master_;
};

TEST_F(TrafficPoolTest, OnlyAnOfflinePhoneOrTheRoomsMasterRunsThePool) {
  rows = {{"Traffic_Bus", 2}};
  struct Case {
    const char* name;
    bool inRoom, master;
    size_t cars;
  };
  for (const Case& c : {Case{"offline", false, false, 2}, Case{"master", true, true, 2}, Case{"guest", true, false, 0}}) {
    SCOPED_TRACE(c.name);
    auto service = std::make_shared<RoomService>(c.master);
    // The service and the preference are both set before Load, because the pool decides in its
    // first frame whether to create cars.
    net::Client::Install(c.inRoom ? service : nullptr);
    engine::Prefs::SetInt("Multiplayer", c.inRoom ? 1 : 0);
    Load();
    EXPECT_EQ(pool->Cars().size(), c.cars);
    // A guest gets no container either, not an empty one.
    EXPECT_EQ(static_cast<bool>(pool->container), c.cars > 0);
    if (c.inRoom && c.master) {
      EXPECT_EQ(service->created, (std::vector<std::string>{"Net Traffic Vehicles/Traffic_Bus", "Net Traffic Vehicles/Traffic_Bus"}));
    }
    CameraAt(1000);
    core->gameStarted = true;
    w.Frames(1);
    // A waiting car stands at exactly 0, and a placed one is at least 50 ahead of the camera at
    // 1000. For the guest the loop has no cars to look at.
    for (auto& car : pool->Cars()) EXPECT_NE(car->transform().position().z, 0) << "placed while the race runs";
  }
}

// ------------------------------------------------------------------ the traffic car itself

class TrafficCarTest : public ::testing::Test {
 protected:
  void SetUp() override { scenes::RegisterTrafficModels(); }
  // A traffic car on lane `lane` of the four-lane road, facing +z (or -z), reset and ready to drive.
  tmpl::TrafficCar* Spawn(const std::string& model, int lane, bool towardsPlayer = false) {
    // The lane must be 0 to 3, since operator[] does no range check.
    const float x = kLanes[static_cast<size_t>(lane)];
    // Half a turn about the up axis points the car's forward from +z to -z.
    engine::Quat rot = towardsPlayer ? engine::Quat::AngleAxis(180, engine::Vec3::Up()) : engine::Quat{};
    auto* obj = w->Instantiate(model, {x, 0, 0}, rot);
    auto* car = obj ? obj->GetComponent<tmpl::TrafficCar>() : nullptr;
    if (!car) return nullptr;
    car->lanes = kLanes;
    car->currentLane = lane;
    // The reset comes last, once the car knows its lanes. It also draws the top speed from the
    // car's limits, so a test that changes minimumSpeed or maximumSpeed has to call it again.
    car->ReAlignReset();
    return car;
  }
  const std::vector<float> kLanes{-4.5f, -1.5f, 1.5f, 4.5f};
  engine::testing::World w;
};

TEST_F(TrafficCarTest, DrivesAlongItsHeadingAtTheDrawnTopSpeedAndHoldsItsLane) {
  for (bool towards : {false, true}) {
    SCOPED_TRACE(towards ? "towards the player" : "away");
    auto* car = Spawn("Traffic_Sedan", towards ? 1 : 2, towards);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->speed, car->topSpeed);  // a reset sets it going at its cruise
    w.Advance(6);
    EXPECT_FLOAT_EQ(car->speed, car->topSpeed);
    // The distance is measured over exactly one second, so it equals the speed in m/s: 72 km/h
    // would give 20 m, with a negative sign for a car facing the player.
    float z0 = car->transform().position().z;
    w.Advance(1);
    float dz = car->transform().position().z - z0;
    EXPECT_NEAR(dz, (towards ? -1 : 1) * car->topSpeed / 3.6f, 0.5f);
    EXPECT_NEAR(car->transform().position().x, kLanes[towards ? 1 : 2], 1e-3f);
    EXPECT_FLOAT_EQ(car->transform().position().y, 0);  // held level while it drives
    // Every round starts at z 0 on the same road, so the old car is removed, and a frame run,
    // before the next one appears.
    w->Destroy(&car->gameObject());
    w.Frames(1);
  }
}

TEST_F(TrafficCarTest, ChangeLinesSlidesToANeighbouringLane) {
  struct Case {
    int lane;
    bool keepToSide;
    std::set<int> allowed;
  };
  // With keepToSide a car stays within its half, lanes 0 and 1 or lanes 2 and 3: from lane 2 only
  // 3 is allowed. Without it lane 1 may go either way, while lane 3 at the edge has just one
  // neighbour.
  const Case cases[] = {{1, false, {0, 2}}, {2, true, {3}}, {3, false, {2}}, {0, true, {1}}, {1, true, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lane " << c.lane << (c.keepToSide ? " two-way" : ""));
    auto* car = Spawn("Traffic_Hatchback", c.lane);
    ASSERT_NE(car, nullptr);
    car->keepToSide = c.keepToSide;
    const float x0 = kLanes[static_cast<size_t>(c.lane)];
    // The method is called through its name as a string, so a rename has to be made here too.
    engine::SendMessage(car->gameObject(), "ChangeLines");
    ASSERT_TRUE(car->changingLane);
    ASSERT_EQ(c.allowed.count(car->targetLane), 1u);
    const int target = car->targetLane;
    const float x1 = kLanes[static_cast<size_t>(target)];
    EXPECT_FALSE(car->ChangeLane());  // one change at a time
    w.Advance(0.5);
    float x = car->transform().position().x;
    // Neighbouring lanes are 3 m apart, so after half a second the car has to be in the 2 m
    // between them: from lane 1 to lane 2, x lies between -1 and 1.
    EXPECT_GT(std::fabs(x - x0), 0.5f);  // smoothly on its way, not jumped
    EXPECT_GT(std::fabs(x - x1), 0.5f);
    w.Advance(1.5);
    EXPECT_NEAR(car->transform().position().x, x1, 1e-3f);
    EXPECT_EQ(car->currentLane, target);
    EXPECT_FALSE(car->changingLane);
    w->Destroy(&car->gameObject());
    w.Frames(1);
  }
}

TEST_F(TrafficCarTest, AFasterCarFollowsASlowerOneInsteadOfDrivingThroughIt) {
  auto* slow = Spawn("Traffic_Bus", 2);
  auto* fast = Spawn("Traffic_Sedan", 2);
  ASSERT_TRUE(slow && fast);
  slow->transform().SetPosition({1.5f, 0, 30});
  // Equal limits leave nothing to draw, so the resets below give exactly 40 and 90 km/h.
  slow->minimumSpeed = slow->maximumSpeed = 40;
  fast->minimumSpeed = fast->maximumSpeed = 90;
  slow->ReAlignReset();
  fast->ReAlignReset();
  float closest = 1e9f;
  // Twenty seconds at 60 frames a second. Without braking the gap would close at (90 - 40) / 3.6,
  // about 13.9 m/s, and the 30 m between the cars would be gone in little over 2 s.
  for (int i = 0; i < 20 * 60; ++i) {
    w.Frames(1);
    // Measured from the front of the faster car's spacing box to the rear of the slower one's; it
    // would turn negative if the boxes overlapped.
    float gap = slow->triggerBox->bounds().min().z - fast->triggerBox->bounds().max().z;
    closest = std::min(closest, gap);
  }
  EXPECT_GT(closest, 0.5f);
  EXPECT_NEAR(fast->speed, slow->speed, 10.5f);
  EXPECT_LT(fast->speed, 60);
}

TEST_F(TrafficCarTest, AHardHitEndsItsDrivingUntilItsNextReset) {
  // A crashed car is no longer held level, so the wreck needs ground to slide and rest on.
  w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  auto* car = Spawn("Traffic_Van", 2);
  ASSERT_NE(car, nullptr);
  w.Advance(2);
  engine::Collision soft;
  // The limit lies between 3999 and 4243. In the hard hit neither component passes 3999 by itself,
  // so it is the length of the impulse that must count, not its largest component.
  soft.impulse = {0, 0, 3999};
  car->OnCollisionEnter(soft);
  EXPECT_FALSE(car->crashed);
  engine::Collision hard;
  hard.impulse = {0, 3000, -3000};  // |impulse| 4243
  car->OnCollisionEnter(hard);
  EXPECT_TRUE(car->crashed);
  EXPECT_EQ(car->speed, 0);
  EXPECT_FALSE(car->ChangeLane());  // a wreck changes no lanes
  // A wreck is not free for the pool at once; its clearing time has to pass first.
  EXPECT_FALSE(car->ReadyToClear());
  // Let go, it slides out on the road and comes to rest; after its clearing time the pool may take it.
  w.Advance(car->clearAfterCrash + 0.1f);
  EXPECT_TRUE(car->ReadyToClear());
  auto* rb = car->GetComponent<engine::Rigidbody>();
  EXPECT_LT(rb->velocity().Magnitude(), 1.f);
  const float z = car->transform().position().z;
  car->ReAlignReset();
  EXPECT_FALSE(car->ReadyToClear());
  w.Advance(1);
  // More than 10 m in one second means over 36 km/h, so the reset car really drives again.
  EXPECT_GT(car->transform().position().z, z + 10);
}

TEST_F(TrafficCarTest, ARealCrashIntoTheCarStopsIt) {
  w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  auto* car = Spawn("Traffic_Sedan", 2);
  ASSERT_NE(car, nullptr);
  car->minimumSpeed = car->maximumSpeed = 0;  // parked, so the hit is all the block's
  car->ReAlignReset();
  auto* block = w->CreateObject("Block");
  // The block is 4 m long, so its front starts at z -6 and, at 25 m/s, covers the distance to the
  // car's centre in 0.24 s. Its momentum of 1300 * 25 = 32500 is far above the impulses of the
  // hand-made hits.
  block->transform().SetPosition({1.5f, 0.8f, -8});
  block->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4};
  auto* rb = block->AddComponent<engine::Rigidbody>();
  rb->mass = 1300;
  // Without gravity the block keeps its height of 0.8 and meets the car's body instead of scraping
  // along the ground.
  rb->useGravity = false;
  rb->SetVelocity({0, 0, 25});
  w.Advance(1);
  EXPECT_TRUE(car->crashed);
}

TEST_F(TrafficCarTest, EveryModelIsSeenByThePlayersRaysAndCarriesItsParts) {
  w->CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
  const auto models = scenes::TrafficModelNames();
  ASSERT_GE(models.size(), 4u);
  float x = -60;
  for (const auto& model : models) {
    SCOPED_TRACE(model);
    x += 30;  // side by side, well apart
    auto* obj = w->Instantiate(model, {x, 0, 0});
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->layer, scenes::kTrafficLayer);
    auto* rb = obj->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());  // a hit shoves it by its mass
    EXPECT_GE(rb->mass, 1000);
    auto* car = obj->GetComponent<tmpl::TrafficCar>();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->triggerBox);
    EXPECT_TRUE(car->triggerBox->isTrigger);
    EXPECT_EQ(car->triggerBox->layer(), scenes::kTrafficLayer);

    // The side rays (2 m from the player's centre) of a player in the next lane (2.7 m over, and 0.15 m off
    // its centre away from this car) and the lane-change ray from behind meet the solid box.
    engine::RaycastHit hit;
    // The start is 2.7 + 0.15 = 2.85 to the side and the ray is 2 long, so it ends 0.85 from the
    // model's centre. A solid box with less than 0.85 on that side would be missed.
    ASSERT_TRUE(engine::Physics::Raycast(w.world(), {x - 2.85f, 0.7f, 0}, {1, 0, 0}, hit, 2, kTrafficMask));
    // The spacing box is a trigger on the same layer, so this check tells the body from the
    // spacing box.
    EXPECT_FALSE(hit.isTrigger());
    EXPECT_EQ(hit.name(), model);
    // From 30 behind, a reach of 40 goes past the model's centre, and the neighbouring models
    // stand 30 to the side, out of the ray's way.
    ASSERT_TRUE(engine::Physics::Raycast(w.world(), {x, 0.7f, -30}, {0, 0, 1}, hit, 40, kTrafficMask));
    EXPECT_FALSE(hit.isTrigger());
    EXPECT_EQ(hit.gameObject, obj);

    auto* color = obj->GetComponent<game::TrafficCar_Color>();
    ASSERT_NE(color, nullptr);
    EXPECT_GE(color->materialList.size(), 2u);
    ASSERT_EQ(color->bodyMesh.size(), 4u);
    for (const char* lamp : {"RearLampL", "RearLampR"}) {
      auto* t = obj->transform().Find(lamp);
      ASSERT_NE(t, nullptr) << lamp;
      auto* r = t->gameObject().GetComponent<engine::Renderer>();
      ASSERT_NE(r, nullptr);
      EXPECT_TRUE(r->sharedMaterial()->IsKeywordEnabled("_EMISSION"));
    }
  }
}

TEST_F(TrafficCarTest, ACarEndingWithItsWorldLeavesNoHandlerOnTheOriginShift) {
  // The count is shared by all worlds, so it is compared with its value before the second world
  // instead of with 0.
  const size_t before = tmpl::OriginShifter::OnShifted.Count();
  {
    engine::testing::World other;
    ASSERT_NE(other->Instantiate("Traffic_Van", {}), nullptr);
    EXPECT_EQ(tmpl::OriginShifter::OnShifted.Count(), before + 1);
  }  // a world ends without OnDisable
  EXPECT_EQ(tmpl::OriginShifter::OnShifted.Count(), before);
  // Makes the fixture's world current again after the inner one has ended.
  w->MakeCurrent();
}

TEST_F(TrafficCarTest, EveryEnableDrawsOneBodyColourForAllFourParts) {
  auto* obj = w->Instantiate("Traffic_Sedan", {});
  ASSERT_NE(obj, nullptr);
  auto* color = obj->GetComponent<game::TrafficCar_Color>();
  ASSERT_NE(color, nullptr);
  std::set<engine::Material*> seen;
  for (int i = 0; i < 20; ++i) {
    // The colour is drawn on enabling, so each round has to switch the car off first.
    obj->SetActive(false);
    obj->SetActive(true);
    // Materials are compared by address: the parts must share one entry of the list, not hold
    // copies that look alike.
    auto* paint = color->bodyMesh[0]->GetComponent<engine::Renderer>()->sharedMaterial().get();
    for (auto& part : color->bodyMesh) EXPECT_EQ(part->GetComponent<engine::Renderer>()->sharedMaterial().get(), paint);
    bool listed = false;
    for (auto& m : color->materialList) listed = listed || m.get() == paint;
    EXPECT_TRUE(listed);
    seen.insert(paint);
  }
  // With two equally likely colours, 20 draws would all agree about once in 500,000 runs.
  EXPECT_GT(seen.size(), 1u);

  // Without colours the car keeps the paint it has and says so once.
  auto* before = color->bodyMesh[0]->GetComponent<engine::Renderer>()->sharedMaterial().get();
  color->materialList.clear();
  // The capture starts before the car is enabled again, so the warning falls within it.
  engine::LogCapture log;
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(color->bodyMesh[0]->GetComponent<engine::Renderer>()->sharedMaterial().get(), before);
  EXPECT_TRUE(log.Contains("no body colours", engine::LogLevel::Warning));
}

}  // namespace
