// Each race mode is played fresh and then after each other place a player goes, in one run of the game
// (and after a restart of it): what the player meets in the mode must be the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_wheel_collider.h"
#include "scenes/build.h"

namespace app {
namespace {

// What the player meets in a mode after its first seconds of full throttle.
struct Seen {
  std::string scene;
  bool automatic = false;
  int gear = 0;
  float speed = 0;  // km/h
  float timeScale = 0, fieldOfView = 0;  // the chase camera's widest view
  int controlType = -1;
  std::vector<std::string> wheels;   // travel and camber of each wheel the car drives on
  std::set<std::string> shown;       // active panels, buttons and texts of the canvases
  std::map<std::string, std::string> words;  // texts without digits (numbers move with the drive)
};

void CollectUi(engine::GameObject& o, Seen& s) {
  if (!o.activeInHierarchy()) return;
  const std::string& n = o.name;
  if (n.find("Panel") != std::string::npos || n.find("Button") != std::string::npos) s.shown.insert(n);
  if (auto* t = o.GetComponent<ui::Text>(); t && !t->text.empty() && t->text.find_first_of("0123456789") == std::string::npos)
    s.words[n] = t->text;
  for (auto* c : o.transform().children()) CollectUi(c->gameObject(), s);
}

Seen Look(engine::World& w) {
  Seen s;
  s.scene = w.activeScene().name;
  s.timeScale = w.time().timeScale;
  if (auto* cam = w.FindObjectOfType<vehicle::VDX_Camera>(true)) s.fieldOfView = cam->TPSMaximumFOV;
  s.controlType = vehicle::VDX_Settings::Instance().controllerType;
  auto* sm = vehicle::VDX_SceneManager::Find(w);
  if (auto* car = sm ? sm->activePlayerVehicle.get() : nullptr) {
    s.automatic = car->AutomaticGear();
    s.gear = car->currentGear;
    s.speed = car->speed;
    for (auto* wc : car->gameObject().GetComponentsInChildren<vehicle::VDX_WheelCollider>(true)) {
      std::ostringstream o;
      o.precision(3);
      o << wc->gameObject().name << " " << wc->wheelCollider.suspensionDistance << " " << wc->camber;
      s.wheels.push_back(o.str());
    }
  }
  for (auto* root : w.Roots())
    if (root->GetComponent<ui::Canvas>()) CollectUi(*root, s);
  return s;
}

// From the menu into the mode, then ten seconds of full throttle.
struct Target {
  const char* name;
  const char* script;
};
const Target kTargets[] = {
    {"FreeDriveCity", "load 0\nframes 2\nclick FreeDriveButton\nclick CityButton\nclick OneWayButton\nframes 4\n"
                      "wait 4.2\nhold throttle 10\n"},
    {"FreeDriveHighway", "load 0\nframes 2\nclick FreeDriveButton\nclick HighwaySunnyButton\nclick TwoWayButton\n"
                         "frames 4\nwait 4.2\nhold throttle 10\n"},
    {"TimeLeft", "load 0\nframes 2\nclick FreeDriveButton\nclick CityButton\nclick TimeLeftModeButton\nframes 4\n"
                 "wait 4.2\nhold throttle 10\n"},
    {"CareerMission", "prefs int ChapterIndex 0\nprefs int CareerLevelID 0\nload 0\nframes 2\nclick CareerButton\n"
                      "click CareerStartButton\nframes 4\nwait 4.2\nhold throttle 10\n"},
    {"DragChapter", "prefs int ChapterIndex 2\nprefs int CareerLevelID 2\nload 0\nframes 2\nclick CareerButton\n"
                    "click CareerStartButton\nframes 4\nwait 0.5\nhold throttle 10\n"},
    {"QuickRace", "prefs string GameMode QuickRace\nprefs string QuickRaceAICarName DragAI_01\nload City\nframes 2\nwait 0.5\nhold throttle 10\n"},
};

// A place a player goes before the mode, ending in the menu.
struct Place {
  const char* name;
  const char* script;
};
const char kWonDrag[] =
    "prefs int ChapterIndex 2\nprefs int CareerLevelID 2\nload 0\nframes 2\nclick CareerButton\nclick CareerStartButton\n"
    "frames 4\nwait 0.5\nhold throttle 5\nwait 4.9\nuntil rpm >=5750 10\nclick DragShiftUpButton\nuntil rpm <5500 2\n"
    "until rpm >=5750 10\nclick DragShiftUpButton\nuntil rpm <5500 2\nuntil rpm >=5750 12\nclick DragShiftUpButton\n"
    "wait 15\nclick DragMainMenuButton\nframes 3\n";
const char kLostDrag[] =
    "prefs int ChapterIndex 2\nprefs int CareerLevelID 2\nload 0\nframes 2\nclick CareerButton\nclick CareerStartButton\n"
    "frames 4\nwait 30\nclick DragMainMenuButton\nframes 3\n";
const Place kPlaces[] = {
    {"career mission won", "load 0\nframes 2\nclick CareerButton\nclick CareerStartButton\nframes 4\nwait 4.2\n"
                           "counter distance 1.2\nwait 2.7\nclick ResultsMainMenuButton\nframes 3\n"},
    {"drag chapter won", kWonDrag},
    {"drag chapter lost", kLostDrag},
    {"quick race", "prefs string GameMode QuickRace\nprefs string QuickRaceAICarName DragAI_01\nload City\nframes 2\nwait 0.5\nhold throttle 10\nwait 30\nclick DragMainMenuButton\nframes 3\n"},
    {"time-left run", "load 0\nframes 2\nclick FreeDriveButton\nclick CityButton\nclick TimeLeftModeButton\nframes 4\n"
                      "wait 4.2\nhold throttle 3\nclick PauseButton\nclick MainMenuButton\nframes 3\n"},
    {"free drive city", "load 0\nframes 2\nclick FreeDriveButton\nclick CityButton\nclick BombButton\nframes 4\n"
                        "wait 4.2\nhold throttle 3\nclick PauseButton\nclick MainMenuButton\nframes 3\n"},
    {"free drive highway", "load 0\nframes 2\nclick FreeDriveButton\nclick HighwaySunnyButton\nclick OneWayButton\n"
                           "frames 4\nwait 4.2\nhold throttle 3\nclick PauseButton\nclick MainMenuButton\nframes 3\n"},
    {"garage", "load 0\nframes 2\nclick PerformanceButton\nframes 2\nload 0\nframes 2\nclick CustomizationButton\n"
               "click SpoilersTab\nclick PaintTab\nclick NeonTab\nclick StanceTab\nclick PlateTab\nclick WheelsTab\n"
               "load 0\nframes 2\n"},
    {"rewards pages", "load 0\nframes 2\nclick RewardsButton\nclick CalendarEntry\nclick CalendarSectionBackButton\n"
                      "click ChestsEntry\nclick ChestsSectionBackButton\nclick WiperEntry\nclick WiperSectionBackButton\n"
                      "click FreeRewardsEntry\nclick FreeRewardsSectionBackButton\nclick MissionsEntry\n"
                      "click MissionsSectionBackButton\nclick HomeButton\n"},
    {"pause menu buttons", "load 0\nframes 2\nclick FreeDriveButton\nclick CityButton\nclick OneWayButton\nframes 4\n"
                           "wait 4.2\nclick PauseButton\nclick SettingsButton\nclick SettingsBackButton\n"
                           "click ResumeButton\nclick PauseButton\nclick RestartButton\nframes 4\nwait 4.2\n"
                           "click PauseButton\nclick MainMenuButton\nframes 3\n"},
    {"online and back", "load 0\nframes 2\nclick OnlineButton\nclick LoginBackButton\n"},
};

// One run of the game on an empty save, as a scenario runs it, with its restart.
class Game {
 public:
  Game() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Prefs::UseMemory();
    engine::GuardedPrefs::SetKey("scenario");
    engine::Clock::Set({2026, 1, 5, 12, 0, 0, 0});
    // The consent answered and the daily card seen: the menu opens on the showroom.
    engine::Prefs::SetInt("UserAgreement", 1);
    engine::Prefs::SetString("Username", "Mira");
    engine::Prefs::SetInt("CardDay", 15);
    options_.headless = true;
    options_.seed = 1;
    options_.scenario = "mode pairs";  // house ads on their defaults, no analytics file
    Start();
  }
  ~Game() { engine::Prefs::UseMemory(); }
  // Plays a script; the failures of its lines, if any.
  std::string Play(const std::string& script) {
    std::istringstream in(script);
    ScenarioPlayer player(*world_, [this]() -> engine::World& { return Restart(); });
    ScenarioResult r = player.Run(in, "place");
    world_ = &player.world();
    std::string out;
    for (auto& m : r.messages) out += m + "\n";
    return out;
  }
  engine::World& Restart() {
    Start();
    return *world_;
  }
  engine::World& world() { return *world_; }

 private:
  void Start() {
    own_.reset();
    BeginSession();
    own_ = std::make_unique<engine::World>();
    PrepareWorld(*own_, options_);
    // Every race starts from the same random draws (spawn point, traffic), however many the menu and
    // the places before made: what differs then is what was left behind.
    for (int scene : {scenes::kCityScene, scenes::kHighwayScene}) {
      engine::SceneBuilder build = own_->SceneBuilderOf(scene);
      own_->AddScene(scene, own_->SceneName(scene), [build](engine::World& w) {
        engine::Random::Seed(7);
        build(w);
      });
    }
    world_ = own_.get();
  }
  Options options_;
  std::unique_ptr<engine::World> own_;
  engine::World* world_ = nullptr;
};

Seen PlayTarget(Game& g, const Target& t) {
  const std::string failed = g.Play(t.script);
  EXPECT_EQ(failed, "") << t.name;
  return Look(g.world());
}

void ExpectSame(const Seen& fresh, const Seen& after) {
  EXPECT_EQ(after.scene, fresh.scene);
  EXPECT_EQ(after.automatic, fresh.automatic);
  EXPECT_EQ(after.gear, fresh.gear);
  EXPECT_NEAR(after.speed, fresh.speed, 8);
  EXPECT_EQ(after.timeScale, fresh.timeScale);
  EXPECT_EQ(after.fieldOfView, fresh.fieldOfView);
  EXPECT_EQ(after.controlType, fresh.controlType);
  EXPECT_EQ(after.wheels, fresh.wheels);
  EXPECT_EQ(after.shown, fresh.shown);
  EXPECT_EQ(after.words, fresh.words);
}

class ModePairsTest : public ::testing::TestWithParam<Target> {};

TEST_P(ModePairsTest, TheModeIsTheSameAfterAnyOtherPlaceAsFresh) {
  const Target& target = GetParam();
  Seen fresh;
  {
    Game g;
    fresh = PlayTarget(g, target);
  }
  for (const Place& place : kPlaces) {
    for (bool restart : {false, true}) {
      SCOPED_TRACE(std::string(place.name) + (restart ? ", then a restart" : ""));
      Game g;
      ASSERT_EQ(g.Play(place.script), "") << "the place itself did not play";
      if (restart) g.Restart();
      ExpectSame(fresh, PlayTarget(g, target));
      if (HasFailure()) return;  // one pair at a time: the first that differs says enough
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePairsTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
