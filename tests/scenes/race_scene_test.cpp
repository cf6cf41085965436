/*
 * Loads the city and the highway into a test world and checks that what a race relies on is there:
 * lanes, spawn points, the traffic pool, tunnel triggers, ground, rails and lights. Tests that
 * cover both scenes loop over kScenes, load one after the other into the same world and take the
 * expected light from that table. The free drive test runs past the countdown with a camera of its
 * own, then moves that camera down the road and checks that traffic and road segments follow.
 * Prefs are set before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/template/origin_shifter.h"
#include "platform/template/traffic_car.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "scenes/build.h"

using engine::Prefs;
using game::KX_GamePlayHandler;
using game::KX_TrafficPooling;

namespace {

// One scene to load and what to expect of it; light decides the checks on lamps, sky, windows and
// low beams.
struct SceneCase {
  const char* name;
  int index;
  KX_GamePlayHandler::DayOrNight light;
};
const SceneCase kScenes[] = {{"City", scenes::kCityScene, KX_GamePlayHandler::DayOrNight::Night},
                             {"HighwaySunny", scenes::kHighwayScene, KX_GamePlayHandler::DayOrNight::Day}};

// Gives a test a world with both race scenes registered but neither loaded, so the test can choose
// its Prefs first.
class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterBuild(w.world());
    // The scene builders themselves, whatever else the build list holds at these indices.
    w->AddScene(scenes::kCityScene, "City", scenes::BuildCity);
    w->AddScene(scenes::kHighwayScene, "HighwaySunny", scenes::BuildHighwaySunny);
  }
  // Finds inactive objects too, so a part that starts switched off still counts as built.
  engine::GameObject* Named(const std::string& name) { return w->FindIncludingInactive(name); }
  // Every camera the scene has is switched off and a plain one takes over, so the test moves "the camera".
  engine::GameObject* TakeOverCamera() {
    // Disables the camera component but leaves its object in place, so the far plane of "Main
    // Camera" can still be read after the takeover.
    for (auto* c : w->FindObjectsOfType<engine::Camera>()) c->SetEnabled(false);
    auto* cam = w->CreateObject("Test Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    return cam;
  }
  engine::testing::World w;
};

TEST_F(RaceSceneTest, TheBuildListHasTheCityAtOneAndTheHighwayAtTwo) {
  // Needs a world of its own: SetUp puts both scenes at these indices itself, which would hide a
  // wrong order in RegisterBuild.
  engine::testing::World fresh;
  scenes::RegisterBuild(fresh.world());
  EXPECT_EQ(fresh->SceneIndex("City"), scenes::kCityScene);
  EXPECT_EQ(fresh->SceneIndex("HighwaySunny"), scenes::kHighwayScene);
}

TEST_F(RaceSceneTest, BothScenesBuildWithTheObjectsTheRaceLooksUp) {
  for (const SceneCase& sc : kScenes) {
    SCOPED_TRACE(sc.name);
    Prefs::SetString("GameMode", "FreeDrive");
    ASSERT_TRUE(w->LoadSceneNow(sc.index));
    EXPECT_EQ(w->activeScene().name, sc.name);

    std::vector<float> laneXs;
    for (int i = 0; i < 4; ++i) {
      auto* lane = Named("Lane_" + std::to_string(i));
      ASSERT_NE(lane, nullptr) << i;
      float x = lane->transform().position().x;
      EXPECT_LE(std::fabs(x), 10);
      laneXs.push_back(x);
    }
    EXPECT_EQ(std::count_if(laneXs.begin(), laneXs.end(), [](float x) { return x <= 0; }), 2);  // the oncoming half

    auto* coreObj = Named("KX_GamePlayHandler");
    ASSERT_NE(coreObj, nullptr);
    auto* core = coreObj->GetComponent<KX_GamePlayHandler>();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->dayOrNight, sc.light);
    ASSERT_EQ(core->spawnPoints.size(), 4u);
    for (auto& p : core->spawnPoints) {
      ASSERT_TRUE(p);
      // Searching backwards from position 0 can match nowhere but at the front, so this tests for
      // a prefix.
      EXPECT_EQ(p->name.rfind("SpawnPoint_", 0), 0u);
      auto at = p->transform().position();
      EXPECT_GT(at.x, 0);  // the player's own side of the road
      EXPECT_LE(std::fabs(at.z), 10);
      EXPECT_NEAR(p->transform().forward().z, 1, 1e-5f);
    }
    ASSERT_NE(Named("SpawnLocation"), nullptr);

    auto* poolObj = Named("KX_TrafficPooling");
    ASSERT_NE(poolObj, nullptr);
    auto* pool = poolObj->GetComponent<KX_TrafficPooling>();
    ASSERT_EQ(pool->lines.size(), 4u);
    // Compared index by index, so the pool's lines have to be in the same order as the Lane_
    // objects, not just at the same places.
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pool->lines[i]->transform().position().x, laneXs[i]);
    ASSERT_GE(pool->trafficCars.size(), 4u);
    for (const auto& row : pool->trafficCars) {
      // A row holds its prefab's name as a string, which the compiler cannot check, so a misspelt
      // one is caught here.
      EXPECT_TRUE(engine::Resources::HasPrefab(row.trafficCar)) << row.trafficCar;
      EXPECT_GE(row.frequence, 2);
      EXPECT_LE(row.frequence, 3);
    }

    for (const char* zoneName : {"TunnelEnter", "TunnelExit"}) {
      auto* zone = Named(zoneName);
      ASSERT_NE(zone, nullptr) << zoneName;
      EXPECT_EQ(zone->tag, "Tunnel");
      auto* box = zone->GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      // A solid box would block the car at the tunnel mouth instead of letting it drive through.
      EXPECT_TRUE(box->isTrigger);
    }
    EXPECT_GT(Named("TunnelExit")->transform().position().z, Named("TunnelEnter")->transform().position().z);

    auto* sun = Named("Directional Light");
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(sun->GetComponent<engine::Light>(), nullptr);
    EXPECT_EQ(sun->GetComponent<engine::Light>()->type, engine::LightType::Directional);
    auto* canvas = Named("GameplayCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_NE(canvas->GetComponent<ui::RectTransform>(), nullptr);
    auto* shifter = w->FindObjectOfType<tmpl::OriginShifter>();
    ASSERT_NE(shifter, nullptr);
    EXPECT_EQ(shifter->threshold, 5000);

    // Ground within |y| <= 10 under every lane the whole length of a long run, and rails beside the road.
    for (float x : laneXs)
      for (float z : {-50.f, 0.f, 2500.f, 10500.f}) {
        engine::RaycastHit hit;
        // From y 5 a 20 m ray reaches down to y -15, so ground that is there but too deep fails
        // the height check below rather than this one. The farthest z, 10500, lies more than two
        // origin shifts of 5000 down the road.
        ASSERT_TRUE(engine::Physics::Raycast(w.world(), {x, 5, z}, {0, -1, 0}, hit, 20)) << x << " " << z;
        EXPECT_FALSE(hit.isTrigger());
        EXPECT_LE(std::fabs(hit.point.y), 10);
      }
    for (float dir : {-1.f, 1.f}) {
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(w.world(), {0, 0.4f, 30}, {dir, 0, 0}, hit, 10, engine::Physics::kAllLayers, false));
      EXPECT_GT(std::fabs(hit.point.x), 6.f);
      EXPECT_LT(std::fabs(hit.point.x), 10.f);
    }
  }
}

TEST_F(RaceSceneTest, FreeDriveInTheCityPutsTrafficAheadOfTheCameraOnceTheCountdownEnds) {
  Prefs::SetString("GameMode", "FreeDrive");
  Prefs::SetInt("SelectedModeIndex", 1);  // two-way
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(1);
  auto* pool = KX_TrafficPooling::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->Cars().size(), 8u);  // normal density: each of the four models twice
  auto* container = w->Find("Traffic Container");
  ASSERT_NE(container, nullptr);
  for (auto& car : pool->Cars()) EXPECT_FALSE(car->gameObject().activeSelf());

  auto* cam = TakeOverCamera();
  cam->transform().SetPosition({0, 3, 400});
  // With the frame above this stands at about 3.8 s, just short of the countdown's end; the 0.4 s
  // that follows takes it past.
  w.Advance(3.8);
  for (auto& car : pool->Cars()) EXPECT_FALSE(car->gameObject().activeSelf()) << "placed during the countdown";
  w.Advance(0.4);
  auto* core = KX_GamePlayHandler::Instance();
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(core->gameStarted);

  // Checks the active cars around a camera at `camZ` and returns their number. For a camera at 400
  // they have to lie between z 300 and 700, and they face along the road where x is above 0 and
  // against it elsewhere.
  auto checkWindow = [&](float camZ) {
    int active = 0;
    std::vector<tmpl::TrafficCar*> on;
    for (auto& ref : pool->Cars()) {
      auto* car = ref.get();
      if (!car->gameObject().activeSelf()) continue;
      ++active;
      on.push_back(car);
      auto p = car->transform().position();
      EXPECT_GE(p.z - camZ, -100);
      EXPECT_LE(p.z - camZ, 300);
      EXPECT_LE(std::fabs(p.x), 10);
      EXPECT_NEAR(car->transform().forward().z, p.x > 0 ? 1 : -1, 1e-4f) << "x " << p.x;
    }
    // Starting j at i + 1 compares each pair once and no car with itself.
    for (size_t i = 0; i < on.size(); ++i)
      for (size_t j = i + 1; j < on.size(); ++j)
        EXPECT_FALSE(on[i]->triggerBox->bounds().Intersects(on[j]->triggerBox->bounds())) << "cars " << i << ", " << j;
    return active;
  };
  EXPECT_GE(checkWindow(400), 5);

  // Further down the road the same cars come round again, and the road is there ahead of the camera.
  cam->transform().SetPosition({0, 3, 3000});
  w.Frames(2);
  EXPECT_GE(checkWindow(3000), 5);
  // The road runs unbroken from 600 m behind the camera (a spun car looks back along it) to the far plane.
  std::vector<float> starts;
  // Stops at the first missing number, so the segments have to be numbered from 0 without a hole.
  for (int i = 0; w->Find("RoadSegment_" + std::to_string(i)); ++i)
    starts.push_back(w->Find("RoadSegment_" + std::to_string(i))->transform().position().z);
  // The numbers need not follow the order along the road, and the gaps make sense between
  // neighbours only.
  std::sort(starts.begin(), starts.end());
  ASSERT_FALSE(starts.empty());
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_FLOAT_EQ(starts[i] - starts[i - 1], 100) << "a gap in the road";
  EXPECT_LE(starts.front(), 3000 - 599);
  // A segment is 100 m long, hence the added 100: a last one starting at 3900 covers the road to
  // 4000, enough for a far plane of up to 1000 m.
  EXPECT_GE(starts.back() + 100, 3000 + Named("Main Camera")->GetComponent<engine::Camera>()->farClipPlane);

  // An origin shift moves camera and traffic back together: the cars keep their place around the camera.
  cam->transform().SetPosition({0, 3, 5100});
  w.Frames(1);
  // Read again after the shift: measured from the old 5100, the cars would seem thousands of
  // metres outside the window.
  float camZ = cam->transform().position().z;
  EXPECT_LT(std::fabs(camZ), 100);
  w.Frames(1);
  checkWindow(camZ);
}

TEST_F(RaceSceneTest, ThePlayersLowBeamsAreOnAfterANightSpawnOnly) {
  for (const SceneCase& sc : kScenes) {
    SCOPED_TRACE(sc.name);
    Prefs::SetString("GameMode", "FreeDrive");
    ASSERT_TRUE(w->LoadSceneNow(sc.index));
    w.Advance(1);  // the spawn, the lamps' physics step, and a while after it: nothing switches them back
    auto* core = KX_GamePlayHandler::Instance();
    ASSERT_TRUE(core && core->player);
    auto* car = core->player->CarController();
    ASSERT_NE(car, nullptr);
    // Compares both ways, so lamps left on by day fail just as lamps left off at night do.
    EXPECT_EQ(car->lowBeamHeadLightsOn, sc.light == KX_GamePlayHandler::DayOrNight::Night);
  }
}

TEST_F(RaceSceneTest, TheCityIsLitByItsStreetLampsUnderADarkSkyAndTheHighwayBySun) {
  for (const SceneCase& sc : kScenes) {
    SCOPED_TRACE(sc.name);
    Prefs::SetString("GameMode", "FreeDrive");
    ASSERT_TRUE(w->LoadSceneNow(sc.index));
    const bool night = sc.light == KX_GamePlayHandler::DayOrNight::Night;
    int lamps = 0;
    // The sun is a Light as well, so street lamps are told apart by their name.
    for (auto* l : w->FindObjectsOfType<engine::Light>(true))
      if (l->gameObject().name == "LampLight") {
        ++lamps;
        EXPECT_EQ(l->type, engine::LightType::Spot);
        // A downward part of 0.99 allows a tilt of about 8 degrees from the vertical.
        EXPECT_LT(l->transform().forward().y, -0.99f) << "a street lamp shines down";
      }
    // Also fails when the daylight scene has a street lamp.
    EXPECT_EQ(lamps > 0, night) << lamps << " lamps";
    auto* cam = Named("Main Camera")->GetComponent<engine::Camera>();
    const engine::Color sky = cam->clearColor;
    // Relative luminance, in which green weighs most and blue least. A sky of (0.02, 0.03, 0.08)
    // gives about 0.004 + 0.021 + 0.006 = 0.031 and passes as dark.
    const float level = 0.2126f * sky.r + 0.7152f * sky.g + 0.0722f * sky.b;
    if (night) EXPECT_LT(level, 0.05f) << "a dark sky";
    else EXPECT_GT(level, 0.3f) << "a bright sky";
    // The facades carry windows, so the city's blocks light up at night.
    auto* building = Named("Building");
    // Buildings are required in the night scene only; by day the lookup may come back null.
    if (night) {
      ASSERT_NE(building, nullptr);
      EXPECT_GT(building->GetComponent<engine::Renderer>()->sharedMaterial()->GetFloat("_Windows", 0), 0);
    }
  }
}

}  // namespace
