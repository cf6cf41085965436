/*
 * Runs the race core on a flat test scene and checks a race from load to results: spawn,
 * countdown, race kind, counters, horn, lamps, pause and scene changes. The fixture registers a
 * one-row car list, a prefab for that row and two scenes. Its builders read the fixture's fields
 * when they run, so a test sets fields and prefs first and then calls Load. The first frame after
 * Load spawns the car. Tests of the counters run past the 4 s countdown, set the player's state by
 * hand and read counters, prefs and events back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/template/siren.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_wheel_collider.h"

using engine::Prefs;
using game::KX_GamePlayHandler;
using game::KX_PlayerHandler;

namespace {

// Sets just the torque curve; the rest stays at the VDX_CarData defaults, so the results don't
// hang on a shipped car's tuning.
vehicle::VDX_CarData TestSpec() {
  vehicle::VDX_CarData s;
  s.torqueCurve = {{800, 180}, {3000, 250}, {5000, 260}, {7000, 200}};
  return s;
}

// A flat race scene with a race core and one car model in the car list.
class RaceCoreTest : public ::testing::Test {
 protected:
  // Registers builders, not objects: the race lambda runs at Load, the car lambda when a TestCar
  // is spawned. Both capture this and so see the field values of that moment.
  void SetUp() override {
    game::KX_PlayerCars list;
    list.cars.push_back({"Test", "TestCar", 0, true, 0, true, false});
    engine::Resources::Put("KX_PlayerCars", list);
    engine::Resources::RegisterPrefab("TestCar", [this](engine::World& world) {
      auto* root = vehicle::BuildCar(world, "TestCar", TestSpec());
      root->AddComponent<KX_PlayerHandler>();
      root->tag = "Player";
      root->GetComponent<vehicle::VDX_CarController>()->lowBeamHeadLightsOn = lowBeamsAsBuilt;
      if (siren != SirenKind::None) {
        auto* s = world.CreateObject("Siren");
        s->transform().SetParent(&root->transform(), false);
        // A switched-off siren is still on the car, just disabled, so a lookup that ignores the
        // enabled state would take it for a working one.
        s->AddComponent<tmpl::Siren>()->SetEnabled(siren == SirenKind::Working);
      }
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
      core->dayOrNight = dayOrNight;
      for (int i = 0; i < spawnPointCount; ++i) {
        auto* p = world.CreateObject("SpawnPoint_" + std::to_string(i));
        // Points stand at x 4.5 and z 10, 20, 30 and so on, the authored location at x 1.5, so the
        // car's x tells which of the two was used, whichever point was drawn.
        p->transform().SetPosition({4.5f, 0.5f, 10.f * static_cast<float>(i + 1)});
        core->spawnPoints.emplace_back(p);
      }
    });
  }
  // The registered car builder holds a pointer to this fixture and must go before the fixture
  // does. Clearing also drops settings a test has put in.
  void TearDown() override { engine::Resources::ClearCache(); }
  // Stores the mode before the scene loads, as the core goes by the stored value. The core
  // returned has no car yet: run a frame before using player. Another Load replaces the scene, so
  // core and player pointers from the earlier one must not be used again.
  KX_GamePlayHandler* Load(const std::string& gameMode) {
    Prefs::SetString("GameMode", gameMode);
    w->LoadSceneNow(1);
    return KX_GamePlayHandler::Instance();
  }
  engine::testing::World w;
  // Mode, points and light are read at Load, the lamps and the siren at the spawn one frame later;
  // setting them after that changes nothing in the running race.
  KX_GamePlayHandler::Mode authoredMode = KX_GamePlayHandler::Mode::OneWay;
  int spawnPointCount = 0;
  KX_GamePlayHandler::DayOrNight dayOrNight = KX_GamePlayHandler::DayOrNight::Day;
  bool lowBeamsAsBuilt = false;
  enum class SirenKind { None, Working, SwitchedOff } siren = SirenKind::None;
};

// The push at the start and the countdown are separate: a quick race is pushed but has no
// countdown, a drag race has neither, and both leave gameStarted false.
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
    // Subscribed before Load, because the spawn and the countdown are announced in the first
    // frame. Being local to the loop body, both subscriptions end before the next mode loads.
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
      // 20 / 1.75 is about 11.43 m/s forward; the tolerance covers what the first frame of physics
      // changes.
      EXPECT_NEAR(vz, 20 / 1.75f, 0.5f);
    } else {
      EXPECT_NEAR(vz, 0, 0.5f);
    }
    EXPECT_EQ(countdowns, c.countdown ? 1 : 0);
    // 3.9 s and then 0.2 s more bracket the 4 s countdown from both sides.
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
  // At time scale 0, ten seconds of Advance add nothing to the countdown, so its full length is
  // still owed afterwards.
  w->SetTimeScale(0);
  w.Advance(10);
  EXPECT_FALSE(core->gameStarted);
  w->SetTimeScale(1);
  w.Advance(4.1);
  EXPECT_TRUE(core->gameStarted);
}

TEST_F(RaceCoreTest, StoredModeOutsideTheKindsKeepsTheAuthoredOne) {
  // Bomb differs from OneWay, the fixture's default, so a fall back to that default would show.
  authoredMode = KX_GamePlayHandler::Mode::Bomb;
  for (auto [stored, expected] : {std::pair{7, KX_GamePlayHandler::Mode::Bomb}, std::pair{-1, KX_GamePlayHandler::Mode::Bomb},
                                  std::pair{1, KX_GamePlayHandler::Mode::TwoWay}}) {
    Prefs::SetInt("SelectedModeIndex", stored);
    // No frame runs before the check: the choice between stored and authored mode has to be made
    // while the scene loads.
    EXPECT_EQ(Load("FreeDrive")->mode, expected) << stored;
  }
}

TEST_F(RaceCoreTest, SpawnPointIsDrawnOutsideDragRacesAndBadCarIndexFallsBack) {
  spawnPointCount = 3;
  Prefs::SetInt("SelectedPlayerCarIndex", 12);  // outside the one-car list
  // Must exist before the first frame, where the car is picked and the warning is logged.
  engine::LogCapture log;
  auto* core = Load("FreeDrive");
  w.Frames(1);
  EXPECT_TRUE(log.Contains("outside the car list", engine::LogLevel::Warning));
  ASSERT_TRUE(core->player);
  EXPECT_NEAR(core->player->transform().position().x, 4.5f, 0.3f);  // on a spawn point, not the authored location
  // The three points are still in the scene, but a drag race starts at the authored x of 1.5.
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
  // The stored best is above this run's 12.9 and must survive it. The stored distance is a running
  // total: 1.5 + 3.25 = 4.75.
  Prefs::SetInt("bestScoreOneWay", 500);
  Prefs::SetFloat("Distance", 1.5f);
  std::vector<std::array<int, 4>> ends;
  engine::Subscription<KX_PlayerHandler*, std::array<int, 4>> sub(
      KX_GamePlayHandler::OnPlayerDied, [&](KX_PlayerHandler*, std::array<int, 4> s) { ends.push_back(s); });
  p->GameOver();
  p->GameOver();  // a second end does nothing
  ASSERT_EQ(ends.size(), 1u);
  // Distance, near misses, high speed and oncoming time, each times its shipped multiplier: 3.25 *
  // 360 = 1170, 4 * 30 = 120, 12.5 * 20 = 250 and 0 * 30 = 0.
  EXPECT_EQ(ends[0], (std::array<int, 4>{1170, 120, 250, 0}));
  EXPECT_FALSE(core->gameStarted);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Distance"), 4.75f);
  EXPECT_FALSE(p->CarController()->canControl);
  EXPECT_EQ(p->CarController()->indicatorsOn, vehicle::VDX_IndicatorsOn::All);
  w.Advance(1.1);  // the best score is stored 1 s of real time later
  EXPECT_EQ(Prefs::GetInt("bestScoreOneWay"), 500);  // 12 is lower: the best stays
  p->score = 900.7f;
  // Called directly, it stores the best score without the 1 s wait; 900.7 is cut to 900, not
  // rounded up.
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
  // This frame takes the time below 0: the run ends and timeLeft is held at 0 instead of going
  // negative.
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
  // 0.3 s into the fade the volume is half of the stored 0.6. The last check shows that the fade
  // ends on the stored value and does not run on to 1.
  EXPECT_NEAR(engine::AudioListener::volume(), 0.3f, 0.05f);
  w.Advance(1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
}

TEST_F(RaceCoreTest, RoadCheckPutsTheCarBackWithoutCountingTheJump) {
  auto* core = Load("FreeDrive");
  w.Advance(4.1);
  auto* p = core->player.get();
  float before = p->distance;
  // At x 10.5 the car is off the road; the check puts it at x 0 and 15 m further on, from z 100 to
  // 115.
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
    // The boxes are 1 m wide, so their near sides are 1.3 m from the car's line. At 30 m/s a 25 m
    // gap takes about 0.83 s, well inside the 3 s that keep a chain open.
    t->transform().SetPosition({x0 + (i % 2 ? 1.8f : -1.8f), 0.75f, z0 + 20 + 25.f * static_cast<float>(i)});
    t->AddComponent<engine::BoxCollider>()->size = {1, 1.5f, 4};
  }
  std::vector<int> points;
  engine::Subscription<KX_PlayerHandler*, int, KX_PlayerHandler::Side> sub(
      KX_PlayerHandler::OnNearMiss, [&](KX_PlayerHandler*, int pts, KX_PlayerHandler::Side) { points.push_back(pts); });
  // The last box is 95 m ahead, a little over 3 s of driving. The limit of 240 frames leaves some
  // spare and ends the loop if a near miss is not reported.
  for (int f = 0; f < 240 && points.size() < 4; ++f) {
    p->Rigid()->SetVelocity({0, p->Rigid()->velocity().y, 30});  // 108 km/h, straight on
    w.Frames(1);
  }
  // Points grow by 100 per link up to 300, while the combo itself goes on to 4.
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
    // Counts deliveries, so a request repeated over several frames adds up; the test below asks
    // for more than 0, not for an exact number.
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
  // Pins the car before each frame, as it would otherwise roll on from the starting push and
  // shorten the distance under test.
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
  // The case out of reach comes before the one in reach, while the counter must still read 0.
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
  // A Ref turns false once its object is destroyed, which shows that the old core is gone; the raw
  // core pointer must not be used after the restart.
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

TEST_F(RaceCoreTest, EmptySpawnPointsWarnAndTheAuthoredLocationIsUsed) {
  struct Case {
    const char* gameMode;
    int points;
    bool warned;
    float x;  // where the car starts across the road
  };
  // Free drive and career look for points and warn when there are none; drag and quick races stay
  // silent. The row with two points ties the warning to the empty array, not to the mode.
  for (const Case& c : {Case{"FreeDrive", 0, true, 1.5f}, Case{"Career", 0, true, 1.5f}, Case{"FreeDrive", 2, false, 4.5f},
                        Case{"DragCareer", 0, false, 1.5f}, Case{"QuickRace", 0, false, 1.5f}}) {
    SCOPED_TRACE(std::string(c.gameMode) + " with " + std::to_string(c.points) + " spawn points");
    spawnPointCount = c.points;
    engine::LogCapture log;
    auto* core = Load(c.gameMode);
    w.Frames(1);
    EXPECT_EQ(log.Contains("Spawn points array is empty or null!", engine::LogLevel::Warning), c.warned);
    ASSERT_TRUE(core->player);
    EXPECT_NEAR(core->player->transform().position().x, c.x, 0.3f);
  }
}

TEST_F(RaceCoreTest, LowBeamsFollowTheSceneLightOnceTheCarIsSpawned) {
  struct Case {
    const char* name;
    const char* gameMode;
    KX_GamePlayHandler::DayOrNight light;
    bool builtOn, on;
  };
  using L = KX_GamePlayHandler::DayOrNight;
  // In each row the lamps are built in the opposite state to the expected one, so a core that left
  // them alone would fail.
  for (const Case& c : {Case{"night free drive", "FreeDrive", L::Night, false, true},
                        Case{"day free drive, lamps built on", "FreeDrive", L::Day, true, false},
                        Case{"night drag race", "DragCareer", L::Night, false, true}}) {
    SCOPED_TRACE(c.name);
    dayOrNight = c.light;
    lowBeamsAsBuilt = c.builtOn;
    auto* core = Load(c.gameMode);
    w.Frames(2);  // the spawn, then the physics step the lamps wait for
    ASSERT_TRUE(core->player);
    EXPECT_EQ(core->player->CarController()->lowBeamHeadLightsOn, c.on);
  }
}

// Held on one line of the road at one speed for a second of counting.
TEST_F(RaceCoreTest, OncomingClockRunsOnlyInRaceKindOneOnTheOncomingHalfFromHalfTheHighSpeed) {
  struct Case {
    const char* name;
    int kind;
    float x, kmh;
    bool runs;
  };
  // The limit is half of the shipped high speed of 100 km/h, so 55 counts and 45 does not. The
  // one-way and bomb rows repeat a place and speed that count in two-way, leaving the kind as the
  // one difference.
  for (const Case& c : {Case{"two-way, oncoming half", 1, -1.5f, 60, true}, Case{"two-way, just above 50 km/h", 1, -1.5f, 55, true},
                        Case{"two-way, own half", 1, 1.5f, 60, false}, Case{"two-way, below 50 km/h", 1, -1.5f, 45, false},
                        Case{"one-way", 0, -1.5f, 60, false}, Case{"bomb", 3, -1.5f, 60, false}}) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("SelectedModeIndex", c.kind);
    auto* core = Load("FreeDrive");
    w.Advance(4.1);
    ASSERT_TRUE(core->gameStarted);
    auto* p = core->player.get();
    auto hold = [&](float x, int frames) {
      for (int f = 0; f < frames; ++f) {
        const engine::Vec3 at = p->transform().position();
        // Only x and the heading are forced; y and z come from the physics, so the car keeps
        // driving along its line.
        p->Rigid()->SetPose({x, at.y, at.z}, engine::Quat::Identity());
        p->Rigid()->SetAngularVelocity({});
        p->Rigid()->SetVelocity({0, p->Rigid()->velocity().y, c.kmh / 3.6f});
        w.Frames(1);
      }
    };
    hold(c.x, 60);
    EXPECT_NEAR(p->speed, c.kmh, 2);
    // 60 frames make the second; the 0.05 allows about three frames of slack.
    EXPECT_NEAR(p->opposideDirectionTotal, c.runs ? 1.f : 0.f, 0.05f);
    EXPECT_FLOAT_EQ(p->opposideDirectionCurrent, p->opposideDirectionTotal);
    const float total = p->opposideDirectionTotal;
    hold(1.5f, 2);  // back on the own half: the stretch ends, the run's total stays
    EXPECT_EQ(p->opposideDirectionCurrent, 0);
    EXPECT_FLOAT_EQ(p->opposideDirectionTotal, total);
  }
}

// Contacts handed to the car's counters as the physics world hands them, with an exact impulse.
TEST_F(RaceCoreTest, OnlyAHardHitWithTrafficDamagesTheCarAndTheBomb) {
  struct Case {
    const char* name;
    int kind = 3;
    int layer = 9;
    engine::Vec3 impulse{0, 3000, -4000};  // 5000 N s
    // Expected after the hit. Rows that do not count show the starting values, 90 and 100. A
    // counted hit adds 0.002 damage and takes 0.003 bomb health per N s: 4000 gives 90 + 8 = 98
    // and 100 - 12 = 88.
    float damage = 100, bombHealth = 85;
    bool started = true, canCrash = true, ended = false;
    int mask = 1 << 9;  // the traffic cars' layer mask
  };
  // 3999 and 4000 straddle the limit: a setting of 4 means 4000 N s, and reaching it counts. The
  // two-layer mask contains layer 9 and still matches nothing, so the mask must be exactly one
  // layer's bit.
  const Case cases[] = {
      {.name = "traffic at 5000 in the bomb kind"},
      {.name = "traffic at 5000 in the one-way kind", .kind = 0, .bombHealth = 100},
      {.name = "traffic at 3999", .impulse = {0, 0, 3999}, .damage = 90, .bombHealth = 100},
      {.name = "traffic at 4000", .impulse = {0, 0, 4000}, .damage = 98, .bombHealth = 88},
      {.name = "a wall", .layer = 0, .damage = 90, .bombHealth = 100},
      {.name = "another layer", .layer = 8, .damage = 90, .bombHealth = 100},
      {.name = "a mask of two layers is no traffic mask", .damage = 90, .bombHealth = 100, .mask = (1 << 9) | (1 << 8)},
      {.name = "during the countdown", .started = false},
      {.name = "a car that cannot crash", .damage = 90, .bombHealth = 100, .canCrash = false},
      {.name = "after the run has ended", .damage = 90, .bombHealth = 100, .ended = true},
  };
  // A copy, so changes take effect through Put, which has to come before Load in each row.
  game::KX_QuellmarkProperties settings = game::KX_QuellmarkProperties::Instance();
  settings._minimumCollisionForGameOver = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.trafficCarsLayer = c.mask;
    engine::Resources::Put("KX_QuellmarkProperties", settings);
    Prefs::SetInt("SelectedModeIndex", c.kind);
    auto* core = Load("FreeDrive");
    // 1 s stops inside the countdown, where a hit counts just as it does in the running race.
    w.Advance(c.started ? 4.1 : 1);
    ASSERT_EQ(core->gameStarted, c.started);
    auto* p = core->player.get();
    p->canCrash = c.canCrash;
    if (c.ended) p->GameOver();
    // Gives the contact a chain to clear, even in the rows where it does no damage.
    p->combo = 2;
    auto* other = w->CreateObject("Other");
    other->layer = c.layer;
    engine::Collision hit;
    hit.gameObject = other;
    hit.impulse = c.impulse;
    // Handed over directly with no physics step, so the impulse is exactly the row's and not one a
    // solver worked out.
    static_cast<engine::Component*>(p)->OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(p->damage, c.damage);
    EXPECT_FLOAT_EQ(p->bombHealth, c.bombHealth);
    EXPECT_EQ(p->combo, 0) << "any contact ends the chain";
    EXPECT_EQ(core->gameStarted, c.started && !c.ended) << "a hit never ends the run";
  }
}

TEST_F(RaceCoreTest, TheCarSitsOnTheGroundWheneverItIsEnabled) {
  Load("DragCareer");  // a race scene: the counters are on
  auto* car = w->Instantiate("TestCar", {0, 3, 50});
  ASSERT_NE(car, nullptr);
  auto* wheel = car->GetComponentInChildren<vehicle::VDX_WheelCollider>(true);
  ASSERT_NE(wheel, nullptr);
  const float gap = std::fabs(car->transform().position().y - wheel->transform().position().y);
  // Resting height of the root: its height over the wheel, the wheel radius and half the
  // suspension travel.
  const float onGround = gap + wheel->wheelCollider.radius + wheel->wheelCollider.suspensionDistance * 0.5f;
  auto expectAt = [&](float y) {
    const engine::Vec3 at = car->transform().position();
    EXPECT_NEAR(at.y, y, 1e-4f);
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.z, 50);
  };
  // No frame has run since the car was built, so the placing has to happen within the enable
  // itself.
  expectAt(onGround);
  car->SetActive(false);
  car->transform().SetPosition({0, 4, 50});
  car->SetActive(true);
  expectAt(onGround);  // again at every enable
  car->SetActive(false);
  car->transform().SetPosition({0, 13, 50});  // the wheel more than 10 m above the ground
  car->SetActive(true);
  expectAt(13);
}

TEST_F(RaceCoreTest, TheHornTakesTheSirenClipOnlyFromAWorkingSiren) {
  const auto& settings = game::KX_QuellmarkProperties::Instance();
  // If both settings named the same clip, the rows below could not tell horn from siren.
  ASSERT_NE(settings.hornClip, settings.sirenAudioClip);
  struct Case {
    const char* name;
    SirenKind kind;
    const std::string& clip;
  };
  for (const Case& c : {Case{"no siren", SirenKind::None, settings.hornClip}, Case{"a siren", SirenKind::Working, settings.sirenAudioClip},
                        Case{"a switched-off siren", SirenKind::SwitchedOff, settings.hornClip}}) {
    SCOPED_TRACE(c.name);
    siren = c.kind;
    auto* core = Load("FreeDrive");
    w.Advance(4.1);
    auto* p = core->player.get();
    ASSERT_TRUE(p->hornSource && p->hornSource->clip);
    // The horn clip is in place at first in all rows; a working siren's clip replaces it when the
    // horn first sounds.
    EXPECT_EQ(p->hornSource->clip->name(), settings.hornClip) << "before the first blast";
    p->CarController()->highBeamHeadLightsOn = true;
    w.Frames(3);
    EXPECT_TRUE(p->hornSource->isPlaying());
    EXPECT_EQ(p->hornSource->clip->name(), c.clip);
  }
}

}  // namespace
