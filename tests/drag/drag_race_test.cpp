/*
 * Plays whole drag races in the test world, from the burnout through the lights and the run to the
 * results, and checks the controller, both cars, the saved progress and the screen at each stage.
 * A test picks a career chapter or a quick race, loads the scene and advances the clock, because
 * each stage is reached by time. The stages depend on one another: binding the two cars gives the
 * player control, the end of the lights releases them, and the finish settles prize and progress
 * before the results panel appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drag/DragTables.h"
#include "drag_city_fixture.h"
#include "economy/KX_API.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_wheel_collider.h"

using dragtest::DragCity;
using engine::GuardedPrefs;
using engine::Prefs;

namespace {

// A lamp counts as lit by its image being enabled, not by its object being active. A lamp object
// that is not found counts as dark.
bool LampOn(engine::testing::World& w, int i) {
  auto* o = w->FindIncludingInactive("Light" + std::to_string(i));
  return o && o->GetComponent<ui::Image>()->enabled();
}

// Driven wheels of the car that slide and emit their smoke, and how many the car has.
std::pair<int, int> SmokingDrivenWheels(const vehicle::VDX_CarController& car) {
  int smoking = 0, driven = 0;
  // A driven wheel counts when three things hold together: it has a particle system below it, that
  // system is emitting and the wheel's total slip is above 1. Undriven wheels are left out of both
  // numbers, so equal numbers mean that every driven wheel smokes.
  for (auto* wc : car.allWheelColliders) {
    if (!wc->canPower) continue;
    ++driven;
    auto* smoke = wc->GetComponentInChildren<engine::ParticleSystem>();
    if (smoke && smoke->emissionEnabled() && wc->totalSlip > 1) ++smoking;
  }
  return {smoking, driven};
}

TEST_F(DragCity, ControllerRunsOnlyInTheDragModes) {
  struct Case {
    const char* mode;
    bool drag;
  };
  for (const Case& c : {Case{"Career", false}, Case{"FreeDrive", false}, Case{"MainMenu", false}, Case{"DragCareer", true},
                        Case{"QuickRace", true}}) {
    SCOPED_TRACE(c.mode);
    DragChapter(0, 2);
    QuickRace(0, "DragAI_03");
    // Written after both set-ups, so the case's mode is the one the scene loads with. The chapter
    // and the quick race are prepared in each case, which leaves the mode as the only difference.
    Prefs::SetString("GameMode", c.mode);
    Load();
    EXPECT_EQ(controller->enabled(), c.drag);
    EXPECT_EQ(hud->enabled(), c.drag);
    EXPECT_EQ(vehicle::VDX_Settings::Instance().useAutomaticGear, !c.drag);
  }
}

TEST_F(DragCity, BurnoutHoldsTheCarThenTheLightsCountAndBothCarsLaunch) {
  DragChapter(0, 2);
  Load();
  w.Advance(0.13);
  auto* car = Car();
  ASSERT_TRUE(controller->bound());
  ASSERT_NE(controller->dragCar, nullptr);
  const engine::Vec3 start = w->FindWithTag("SpawnLocationPlayer")->transform().position();
  EXPECT_NEAR(car->transform().position().x, start.x, 0.05);
  // Freezing z on the body lets the wheels spin at full throttle while the car stays on its start
  // position.
  EXPECT_EQ(car->rigid()->constraints(), engine::FreezePositionZ);
  EXPECT_FALSE(car->TCS);
  EXPECT_TRUE(car->canControl);
  // Full throttle during the burnout spins the wheels but the car does not move along z.
  engine::Input::SetAxis("Throttle", 1);
  w.Advance(5.5);
  const auto [smoking, driven] = SmokingDrivenWheels(*car);
  EXPECT_GT(driven, 0);
  EXPECT_EQ(smoking, driven) << "the driven wheels slide and smoke in the burnout";
  engine::Input::SetAxis("Throttle", 0);
  EXPECT_NEAR(car->transform().position().z, start.z, 0.2);
  // The opponent is held by full brake with a little throttle, unlike the player's car, which is
  // held by the constraint.
  EXPECT_FLOAT_EQ(controller->dragCar->throttleInput, 0.1f);
  EXPECT_FLOAT_EQ(controller->dragCar->brakeInput, 1);
  EXPECT_FALSE(w.Active("TimerTrafficLights"));
  // The lights: lamp 0 as the countdown starts, one more each second.
  ASSERT_TRUE(RunUntil([&] { return controller->trafficLightCheck; }, 1));
  w.Frames(1);
  EXPECT_TRUE(LampOn(w, 0));
  EXPECT_TRUE(controller->startThrottleInput);
  w.Advance(1);
  EXPECT_TRUE(LampOn(w, 1));
  // Lamps replace each other: lamp 0 has gone out by the time lamp 1 is lit.
  EXPECT_FALSE(LampOn(w, 0));
  // The throttle axis has been back at 0 since the burnout check, so this wheelspin must come from
  // the controller.
  EXPECT_EQ(SmokingDrivenWheels(*car).first, SmokingDrivenWheels(*car).second) << "the forced throttle spins them again";
  EXPECT_NEAR(car->transform().position().z, start.z, 0.2);
  EXPECT_FALSE(controller->startCheck);
  // About 1 s of the countdown has passed, so the limit puts the launch no later than roughly 4.2
  // s after lamp 0, when lamp 4 is lit.
  ASSERT_TRUE(RunUntil([&] { return controller->startCheck; }, 3.2));
  EXPECT_TRUE(LampOn(w, 4));
  EXPECT_TRUE(w.Active("TimerTrafficLights"));
  EXPECT_EQ(car->rigid()->constraints(), engine::None);
  EXPECT_TRUE(w.Active("DragShiftUpButton"));
  w.Advance(0.5);
  EXPECT_FLOAT_EQ(controller->dragCar->throttleInput, 1);
  EXPECT_FLOAT_EQ(controller->dragCar->brakeInput, 0);
  EXPECT_NEAR(controller->dragCar->transform().eulerAngles().y, 0, 0.5);
  EXPECT_GT(car->transform().position().z, start.z + 0.5);
  EXPECT_EQ(w.Text("DragTimeText").substr(0, 4), "00:0");
}

TEST_F(DragCity, PauseDuringTheLightsDelaysTheLaunch) {
  DragChapter(0, 2);
  Load();
  w.Advance(6.5);
  ASSERT_TRUE(controller->trafficLightCheck);
  // Whether lamp 1 is lit at this moment does not matter; the state is kept so that the pause can
  // be shown not to change it.
  const bool lamp1 = LampOn(w, 1);
  w->SetTimeScale(0);
  w.Advance(3);
  EXPECT_EQ(LampOn(w, 1), lamp1);
  EXPECT_FALSE(controller->startCheck);
  w->SetTimeScale(1);
  // Paused time must not count: 6.5 + 3.3 = 9.8 s of game time is still before the launch,
  // although 12.8 s have been advanced in all. Another 0.5 s makes 10.3 and the race has started.
  w.Advance(3.3);
  EXPECT_FALSE(controller->startCheck);
  w.Advance(0.5);
  EXPECT_TRUE(controller->startCheck);
}

TEST_F(DragCity, ALatePlacementIsWaitedFor) {
  DragChapter(0, 2);
  Load();
  w.Frames(1);
  // The opponent is taken away before the pick-up: nothing is bound and nothing breaks until one comes.
  ASSERT_TRUE(RunUntil([&] { return w->FindWithTag("DragCar") != nullptr; }, 0.2));
  // The opponent has to go as soon as it appears, because the controller binds a fraction of a
  // second after the load. Without it the player's car must stay without control.
  w->Destroy(w->FindWithTag("DragCar"));
  w.Advance(0.3);
  EXPECT_FALSE(controller->bound());
  EXPECT_FALSE(Car()->canControl);
  // Any opponent placed later will do: the controller is still looking and must bind it within two
  // frames.
  w->Instantiate("DragAI_03", {-1.5f, 0.5f, 40});
  w.Frames(2);
  EXPECT_TRUE(controller->bound());
  EXPECT_TRUE(Car()->canControl);
}

TEST_F(DragCity, PerfectShiftsBeatChapterThreeAndNoShiftingLoses) {
  struct Case {
    bool shift;
    bool win;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.shift);
    // Every case starts with no money, so the balance checked at the end is this race's prize
    // alone and not the previous case's.
    Prefs::SetInt("Currency", 0);
    Prefs::SetInt("LevelEnterCount", 1);
    DragChapter(0, 2);
    Load();
    w.Advance(10.2);
    auto* car = Car();
    ASSERT_TRUE(controller->startCheck);
    // Shifting 300 rpm below the shift point stays inside the perfect window, which opens 500
    // below it: with a shift point of 6000 the press comes at 5700 and the window starts at 5500.
    ASSERT_TRUE(Race(c.shift ? car->gearShiftUpRPM - 300 : 0, c.shift));
    EXPECT_EQ(finish->win, c.win);
    EXPECT_EQ(finish->lose, !c.win);
    EXPECT_TRUE(controller->forcingStopped());
    // The cars brake to a stop, and the results come 2 s after the finish with both cars hidden.
    w.Advance(1.9);
    EXPECT_FALSE(w.Active("DragResultsPanel"));
    w.Advance(0.2);
    EXPECT_TRUE(w.Active("DragResultsPanel"));
    EXPECT_FALSE(car->gameObject().activeSelf());
    const int amount = game::Drag_LevelManager::Instance()->drag_levels[0].Amount;
    EXPECT_EQ(Prefs::GetInt("Currency"), c.win ? amount : 0);
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), c.win ? 3 : 2);
    // The label names the level just raced. Chapter index 2 is LEVEL 3, even after a win has
    // already moved the saved index to 3.
    EXPECT_EQ(w.Text("DragLevelText"), "LEVEL 3");
    EXPECT_EQ(w.Text("DragResultUserNameText"), "Tess");
    EXPECT_EQ(w.Text("DragResultPlayerNameText"), game::DragMode_Cars::Instance()->cars[0].FakeName);
    if (c.win) {
      EXPECT_GE(hud->perfectShift, 2);
      const std::string t = w.Text("DragResultTimeText");
      // The time has the form 00:00.00, eight characters with the colon at index 2. A lost race
      // shows N/A in its place.
      EXPECT_EQ(t.size(), 8u);
      EXPECT_EQ(t[2], ':');
      EXPECT_NE(w.Text("DragResultSpeedText").find(" KM/H"), std::string::npos);
      const std::string mile = w.Text("DragResultMileText");
      EXPECT_TRUE(mile == "N/A" || mile.find(" Sec") != std::string::npos) << mile;
      EXPECT_TRUE(w.Active("DragNextLevelButton"));
    } else {
      EXPECT_EQ(w.Text("DragResultTimeText"), "N/A");
      EXPECT_TRUE(w.Active("DragRestartButton"));
    }
  }
}

TEST_F(DragCity, QuickRaceWinMovesTheSeriesOnAndPaysNothing) {
  Prefs::SetInt("Currency", 0);
  QuickRace(0, "DragAI_02");
  Load();
  w.Advance(10.2);
  ASSERT_TRUE(Race(Car()->gearShiftUpRPM - 300, true));
  ASSERT_TRUE(finish->win);
  // The win moves the series from match 0 to match 1, while the results still name the racer of
  // match 0, the one just beaten.
  EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), 1);
  EXPECT_EQ(Prefs::GetInt("Currency"), 0);
  EXPECT_FALSE(w.Active("DragX2RewardButton"));
  EXPECT_FALSE(w.Active("DragNextLevelButton"));
  EXPECT_FALSE(w->FindIncludingInactive("DragLevelCaption")->activeSelf());
  EXPECT_TRUE(w->FindIncludingInactive("DragMatchModeText")->activeSelf());
  EXPECT_EQ(w.Text("DragResultPlayerNameText"), game::MultiplayerDragRace::Instance()->matches[0].racerName);
}

}  // namespace
