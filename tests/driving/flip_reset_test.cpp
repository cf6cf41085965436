#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "driving/CarRotReset.h"
#include "driving/player_car_rig.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

using game::CarRotReset;

namespace {

// A race whose car speed is scripted: its rigid body is off, so the car controller keeps the speed written to it.
class FlipResetTest : public ::testing::Test {
 protected:
  void Load(const std::string& gameMode) {
    ASSERT_NE(rig.Load(gameMode), nullptr);
    car = rig.car();
    ASSERT_NE(car, nullptr);
    engine::GameObject* o = rig.w->Find("CarRotReset");
    ASSERT_NE(o, nullptr);
    reset = o->GetComponent<CarRotReset>();
    button = rig.w->Find("GameplayCanvas/FlipResetButton")->GetComponent<ui::Button>();
    ASSERT_TRUE(reset && button);
  }
  // Runs until `until` game seconds after the load, writing the speed of the last step at or before each frame's time.
  void DriveUntil(double until, const std::vector<std::pair<double, float>>& speeds) {
    while (rig.w->time().timeSinceLevelLoad < until) {
      double t = rig.w->time().timeSinceLevelLoad;
      for (const auto& [from, kmh] : speeds)
        if (t >= from) car->speed = kmh;
      rig.w.Frames(1);
    }
  }
  void ExpectOffered(bool offered) {
    EXPECT_EQ(reset->isButtonActive(), offered);
    EXPECT_EQ(button->interactable, offered);
    EXPECT_EQ(button->GetComponent<ui::Image>()->color, (engine::Color{1, 1, 1, offered ? 1.f : 0.f}));
    EXPECT_EQ(button->transform().GetChild(0)->gameObject().GetComponent<ui::Image>()->enabled(), offered);
  }

  drivingtest::RaceRig rig;
  vehicle::VDX_CarController* car = nullptr;
  CarRotReset* reset = nullptr;
  ui::Button* button = nullptr;
};

TEST_F(FlipResetTest, ButtonIsOfferedAfterASampledStopAndWithdrawnWhenMovingAgain) {
  struct Check {
    double at;
    bool offered;
  };
  struct Case {
    const char* name;
    const char* gameMode;
    std::vector<std::pair<double, float>> speeds;  // from this game time on, this speed (km/h)
    std::vector<Check> checks;                     // samples at 1, 3, 5, 7 s
  };
  const Case cases[] = {
      {"at rest from the first sample", "FreeDrive", {{0, 0}}, {{2, false}, {4, false}, {8, false}}},
      {"slows from 40 to 2", "FreeDrive", {{0, 40}, {2, 2}, {4, 4}}, {{2, false}, {3.5, true}, {6, true}}},
      {"creeps from 2 to 4.5, then 5", "FreeDrive", {{0, 40}, {2, 2}, {4, 4.5f}, {6, 5}},
       {{3.5, true}, {5.5, true}, {7.5, false}}},
      {"backs up fast", "FreeDrive", {{0, 40}, {2, 2}, {4, -20}}, {{3.5, true}, {5.5, false}}},
      {"drag career", "DragCareer", {{0, 40}, {2, 2}}, {{3.5, false}, {8, false}}},
      {"quick race", "QuickRace", {{0, 40}, {2, 2}}, {{3.5, false}, {8, false}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(k.gameMode);
    car->rigid()->SetEnabled(false);
    ExpectOffered(false);
    for (const Check& c : k.checks) {
      DriveUntil(c.at, k.speeds);
      SCOPED_TRACE(c.at);
      ExpectOffered(c.offered);
    }
  }
}

TEST_F(FlipResetTest, PressingTheOfferedButtonStandsTheCarUpright) {
  Load("FreeDrive");
  EXPECT_FALSE(rig.w.Click("FlipResetButton"));  // withdrawn: not pressable
  auto* rb = car->rigid();
  rb->SetPose({4, 1.2f, 30}, engine::Quat::Euler(0, 0, 180));  // on its roof
  rb->SetEnabled(false);                                        // held there, the speed scripted
  DriveUntil(3.5, {{0, 40}, {2, 0}});
  ExpectOffered(true);
  ASSERT_TRUE(rig.w.Click("FlipResetButton"));
  EXPECT_NEAR(engine::Distance(car->transform().position(), {-0.8f, 4.2f, 30}), 0, 1e-4f);
  const engine::Quat q = car->transform().rotation();
  EXPECT_NEAR(std::fabs(q.w), 1, 1e-5f);
  EXPECT_NEAR(car->transform().up().y, 1, 1e-5f);
  ExpectOffered(true);  // the reset itself leaves the button as it is
}

TEST_F(FlipResetTest, ResetJumpIsNotDistanceDriven) {
  Load("FreeDrive");
  rig.w.Advance(4.2);
  auto* core = game::KX_GamePlayHandler::Instance();
  ASSERT_TRUE(core->gameStarted);
  game::KX_PlayerHandler* run = core->player.get();
  const engine::Vec3 at{9, 0.6f, 200};
  car->rigid()->SetPose(at, engine::Quat::Identity());
  car->rigid()->SetVelocity({});
  run->previousPosition = at;  // the test's own move is no driving either
  rig.w.Frames(1);
  const float before = run->distance;
  reset->ResetButton();  // 9.8 m across and 3 m up
  rig.w.Frames(2);
  EXPECT_NEAR(car->transform().position().x, -0.8f, 0.05f);
  EXPECT_LT(run->distance - before, 0.001f);  // well under the 10 m jump
}

TEST_F(FlipResetTest, NoCarWatchedYetMeansNoReset) {
  Load("FreeDrive");
  const engine::Vec3 at = car->transform().position();
  reset->ResetButton();  // the car is taken 1 s after the start
  EXPECT_EQ(reset->carController.get(), nullptr);
  EXPECT_EQ(car->transform().position(), at);
}

}  // namespace
