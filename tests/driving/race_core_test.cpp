#include <gtest/gtest.h>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_scene_manager.h"

using engine::Prefs;
using game::KX_GamePlayHandler;
using game::KX_PlayerHandler;

namespace {

vehicle::VDX_CarData TestSpec() {
  vehicle::VDX_CarData s;
  s.torqueCurve = {{800, 180}, {3000, 250}, {5000, 260}, {7000, 200}};
  return s;
}

// A flat race scene with a race core and one car model in the car list.
class RaceCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::KX_PlayerCars list;
    list.cars.push_back({"Test", "TestCar", 0, true, 0, true, false});
    engine::Resources::Put("KX_PlayerCars", list);
    engine::Resources::RegisterPrefab("TestCar", [](engine::World& world) {
      auto* root = vehicle::BuildCar(world, "TestCar", TestSpec());
      root->AddComponent<KX_PlayerHandler>();
      root->tag = "Player";
      return root;
    });
    w->AddScene(0, "menu", [](engine::World&) {});
    w->AddScene(1, "race", [this](engine::World& world) {
      auto* ground = world.CreateObject("Ground");
      ground->AddComponent<engine::PlaneCollider>();
      auto* spawn = world.CreateObject("SpawnLocation");
      spawn->transform().SetPosition({1.5f, 0.5f, 0});
      auto* core = world.CreateObject("KX_GamePlayHandler")->AddComponent<KX_GamePlayHandler>();
      core->spawnLocation = spawn;
      core->mode = authoredMode;
      for (int i = 0; i < spawnPointCount; ++i) {
        auto* p = world.CreateObject("SpawnPoint_" + std::to_string(i));
        p->transform().SetPosition({4.5f, 0.5f, 10.f * static_cast<float>(i + 1)});
        core->spawnPoints.emplace_back(p);
      }
    });
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  KX_GamePlayHandler* Load(const std::string& gameMode) {
    Prefs::SetString("GameMode", gameMode);
    w->LoadSceneNow(1);
    return KX_GamePlayHandler::Instance();
  }
  engine::testing::World w;
  KX_GamePlayHandler::Mode authoredMode = KX_GamePlayHandler::Mode::OneWay;
  int spawnPointCount = 0;
};

TEST_F(RaceCoreTest, CountdownRunsOnlyInCareerAndFreeDrive) {
  struct Case {
    const char* gameMode;
    bool countdown;
    bool pushed;
  };
  for (const Case& c : {Case{"FreeDrive", true, true}, Case{"Career", true, true}, Case{"DragCareer", false, false},
                        Case{"QuickRace", false, true}}) {
    SCOPED_TRACE(c.gameMode);
    int countdowns = 0;
    engine::Subscription<> sub(KX_GamePlayHandler::OnCountDownStarted, [&] { ++countdowns; });
    int spawned = 0;
    engine::Subscription<KX_PlayerHandler*> sub2(KX_GamePlayHandler::OnPlayerSpawned, [&](KX_PlayerHandler* p) {
      spawned += p ? 1 : 0;
    });
    auto* core = Load(c.gameMode);
    ASSERT_NE(core, nullptr);
    w.Frames(1);  // Start: the car spawns, the countdown begins
    EXPECT_EQ(spawned, 1);
    ASSERT_TRUE(core->player);
    EXPECT_TRUE(core->player->canCrash);
    float vz = core->player->Rigid()->velocity().z;
    if (c.pushed) {
      EXPECT_NEAR(vz, 20 / 1.75f, 0.5f);
    } else {
      EXPECT_NEAR(vz, 0, 0.5f);
    }
    EXPECT_EQ(countdowns, c.countdown ? 1 : 0);
    w.Advance(3.9);
    EXPECT_FALSE(core->gameStarted);
    w.Advance(0.2);
    EXPECT_EQ(core->gameStarted, c.countdown);
    if (c.countdown) {
      EXPECT_TRUE(core->player->CarController()->canControl);
    }
  }
}

TEST_F(RaceCoreTest, PausedCountdownWaitsForGameTime) {
  auto* core = Load("FreeDrive");
  w.Frames(1);
  w->SetTimeScale(0);
  w.Advance(10);
  EXPECT_FALSE(core->gameStarted);
  w->SetTimeScale(1);
  w.Advance(4.1);
  EXPECT_TRUE(core->gameStarted);
}

TEST_F(RaceCoreTest, StoredModeOutsideTheKindsKeepsTheAuthoredOne) {
  authoredMode = KX_GamePlayHandler::Mode::Bomb;
  for (auto [stored, expected] : {std::pair{7, KX_GamePlayHandler::Mode::Bomb}, std::pair{-1, KX_GamePlayHandler::Mode::Bomb},
                                  std::pair{1, KX_GamePlayHandler::Mode::TwoWay}}) {
    Prefs::SetInt("SelectedModeIndex", stored);
    EXPECT_EQ(Load("FreeDrive")->mode, expected) << stored;
  }
}

TEST_F(RaceCoreTest, SpawnPointIsDrawnOutsideDragRacesAndBadCarIndexFallsBack) {
  spawnPointCount = 3;
  Prefs::SetInt("SelectedPlayerCarIndex", 12);  // outside the one-car list
  engine::LogCapture log;
  auto* core = Load("FreeDrive");
  w.Frames(1);
  EXPECT_TRUE(log.Contains("outside the car list", engine::LogLevel::Warning));
  ASSERT_TRUE(core->player);
  EXPECT_NEAR(core->player->transform().position().x, 4.5f, 0.3f);  // on a spawn point, not the authored location
  Load("DragCareer");
  w.Frames(1);
  EXPECT_NEAR(KX_GamePlayHandler::Instance()->player->transform().position().x, 1.5f, 0.3f);
}

TEST_F(RaceCoreTest, BestScoreKeepsTheHigherAndRunEndsOnce) {
  Prefs::SetInt("SelectedModeIndex", 0);
  auto* core = Load("FreeDrive");
  w.Advance(4.2);
  ASSERT_TRUE(core->gameStarted);
  auto* p = core->player.get();
  p->distance = 3.25f;
  p->nearMisses = 4;
  p->highSpeedTotal = 12.5f;
  p->score = 12.9f;
  Prefs::SetInt("bestScoreOneWay", 500);
  Prefs::SetFloat("Distance", 1.5f);
  std::vector<std::array<int, 4>> ends;
  engine::Subscription<KX_PlayerHandler*, std::array<int, 4>> sub(
      KX_GamePlayHandler::OnPlayerDied, [&](KX_PlayerHandler*, std::array<int, 4> s) { ends.push_back(s); });
  p->GameOver();
  p->GameOver();  // a second end does nothing
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], (std::array<int, 4>{1170, 120, 250, 0}));
  EXPECT_FALSE(core->gameStarted);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Distance"), 4.75f);
  EXPECT_FALSE(p->CarController()->canControl);
  EXPECT_EQ(p->CarController()->indicatorsOn, vehicle::VDX_IndicatorsOn::All);
  w.Advance(1.1);  // the best score is stored 1 s of real time later
  EXPECT_EQ(Prefs::GetInt("bestScoreOneWay"), 500);  // 12 is lower: the best stays
  p->score = 900.7f;
  core->FinishRace();
  EXPECT_EQ(Prefs::GetInt("bestScoreOneWay"), 900);
}

TEST_F(RaceCoreTest, TimedRunEndsBelowZeroEvenWithoutAMissionController) {
  Prefs::SetInt("SelectedModeIndex", 2);
  auto* core = Load("FreeDrive");
  w.Advance(4.1);
  auto* p = core->player.get();
  p->timeLeft = w->time().deltaTime;  // one frame's worth: the next frame lands on exactly 0
  w.Frames(1);
  EXPECT_FLOAT_EQ(p->timeLeft, 0);
  EXPECT_FALSE(p->crashed);  // exactly 0 ends nothing; below 0 does
  w.Frames(1);
  EXPECT_TRUE(p->crashed);
  EXPECT_FLOAT_EQ(p->timeLeft, 0);
}

TEST_F(RaceCoreTest, ListenerFadesInToTheMasterVolumeAfterHalfASecond) {
  Prefs::SetFloat("MasterVolume", 0.6f);
  Load("DragCareer");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  w.Advance(0.5);
  EXPECT_LT(engine::AudioListener::volume(), 0.05f);
  w.Advance(0.3);
  EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 0.05f);
  w.Advance(1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
}

TEST_F(RaceCoreTest, RoadCheckPutsTheCarBackWithoutCountingTheJump) {
  auto* core = Load("FreeDrive");
  w.Advance(4.1);
  auto* p = core->player.get();
  float before = p->distance;
  p->Rigid()->SetPose({10.5f, 0.5f, 100}, engine::Quat::Identity());
  p->previousPosition = {10.5f, 0.5f, 100};  // the test's own move is not driving either
  w.Frames(2);
  engine::Vec3 pos = p->transform().position();
  EXPECT_NEAR(pos.x, 0, 0.2f);
  EXPECT_NEAR(pos.z, 115, 1.f);
  EXPECT_LT(p->distance - before, 0.01f);  // the 100 m jump and the 15 m put-back are not driven
}

TEST_F(RaceCoreTest, PassingTrafficGivesChainedNearMissPoints) {
  auto* core = Load("FreeDrive");
  w.Advance(4.1);
  auto* p = core->player.get();
  const float z0 = p->transform().position().z;
  const float x0 = p->transform().position().x;
  // Four parked traffic cars close beside the lane, alternating sides, 25 m apart.
  for (int i = 0; i < 4; ++i) {
    auto* t = w->CreateObject("Traffic_" + std::to_string(i));
    t->layer = 9;
    t->transform().SetPosition({x0 + (i % 2 ? 1.8f : -1.8f), 0.75f, z0 + 20 + 25.f * static_cast<float>(i)});
    t->AddComponent<engine::BoxCollider>()->size = {1, 1.5f, 4};
  }
  std::vector<int> points;
  engine::Subscription<KX_PlayerHandler*, int, KX_PlayerHandler::Side> sub(
      KX_PlayerHandler::OnNearMiss, [&](KX_PlayerHandler*, int pts, KX_PlayerHandler::Side) { points.push_back(pts); });
  for (int f = 0; f < 240 && points.size() < 4; ++f) {
    p->Rigid()->SetVelocity({0, p->Rigid()->velocity().y, 30});  // 108 km/h, straight on
    w.Frames(1);
  }
  EXPECT_EQ(points, (std::vector<int>{100, 200, 300, 300}));
  EXPECT_EQ(p->nearMisses, 4);
  EXPECT_EQ(p->maxCombo, 4);
  EXPECT_EQ(Prefs::GetInt("OverTaking"), 4);
  w.Advance(3.1);
  EXPECT_EQ(p->combo, 0);  // the chain closes 3 s after the last near miss
}

// A traffic-layer box that counts the lane-change requests it gets.
class LaneChangeProbe : public engine::Component {
 public:
  int requests = 0;

 protected:
  void Awake() override {
    OnMessage("ChangeLines", [this](const engine::MessageArg&) { ++requests; });
  }
};

TEST_F(RaceCoreTest, HighBeamsSoundTheHornAndClearTheLaneAheadWithinFortyMetres) {
  auto* core = Load("FreeDrive");
  w.Advance(4.1);
  auto* p = core->player.get();
  auto* car = p->CarController();
  const engine::Vec3 at = p->transform().position();
  auto* t = w->CreateObject("Traffic_Ahead");
  t->layer = 9;
  t->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.5f, 4};
  auto* probe = t->AddComponent<LaneChangeProbe>();
  auto place = [&](float ahead) { t->transform().SetPosition({at.x, 0.75f, at.z + ahead + 2}); };  // near end `ahead` on
  auto hold = [&](bool on, int frames) {
    for (int f = 0; f < frames; ++f) {
      p->Rigid()->SetVelocity({});
      p->Rigid()->SetPose(at, engine::Quat::Identity());
      car->highBeamHeadLightsOn = on;
      w.Frames(1);
    }
  };
  place(30);
  hold(false, 5);
  EXPECT_EQ(probe->requests, 0);  // no flag, no request
  ASSERT_TRUE(p->hornSource);
  EXPECT_FALSE(p->hornSource->isPlaying());
  place(42);
  hold(true, 10);
  EXPECT_EQ(probe->requests, 0);  // beyond the 40 m ray
  place(30);
  hold(true, 10);
  EXPECT_GT(probe->requests, 0);
  EXPECT_TRUE(p->hornSource->isPlaying());
  EXPECT_GT(p->hornSource->volume(), 0.9f);
  hold(false, 1);
  EXPECT_FALSE(p->hornSource->isPlaying());  // stops at once when let go
}

TEST_F(RaceCoreTest, PauseToggleRaisesPausedThenResumed) {
  auto* core = Load("FreeDrive");
  std::vector<std::string> seen;
  engine::Subscription<> a(KX_GamePlayHandler::OnPaused, [&] { seen.push_back("paused"); });
  engine::Subscription<> b(KX_GamePlayHandler::OnResumed, [&] { seen.push_back("resumed"); });
  core->Paused();
  core->Paused();
  EXPECT_EQ(seen, (std::vector<std::string>{"paused", "resumed"}));
  engine::Ref<KX_GamePlayHandler> old(core);
  core->RestartGame();
  w.Frames(1);
  EXPECT_FALSE(old);  // the scene was loaded again
  ASSERT_NE(KX_GamePlayHandler::Instance(), nullptr);
  KX_GamePlayHandler::Instance()->MainMenu();
  w.Frames(1);
  EXPECT_EQ(w->activeScene().buildIndex, 0);
  EXPECT_EQ(KX_GamePlayHandler::Instance(), nullptr);
}

}  // namespace
