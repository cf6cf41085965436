/*
 * Drives an orbiting camera rig in a test world with synthetic mouse axes and checks its yaw,
 * pitch, distance and position. SetUp builds the rig, gives it a target and runs two frames; after
 * that Drag and Wheel feed one axis value per frame, and World::Advance gives the smoothed values
 * time to settle. Input is static state shared by all tests, so it is reset before and after each
 * one. The closing test turns a wheel component in a world of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/Orbit.h"
#include "platform/engine/input.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"

using engine::Input;
using engine::Vec3;
using game::Orbit;

namespace {

// A rig at yaw 0 around a target at the origin, driven by synthetic mouse input.
class OrbitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    target = w->CreateObject("Target");
    auto* o = w->CreateObject("Rig");
    orbit = o->AddComponent<Orbit>();
    orbit->target = target;
    orbit->InputSelection = Orbit::InputType::MOUSE;
    orbit->orbitKey = Orbit::kLeftMouse;
    w.Frames(2);
  }
  void TearDown() override { Input::Reset(); }
  // Sets both axes anew before every frame and zeroes them before the button goes up, so frames
  // run afterwards see no leftover movement. A positive mx raises yaw, while a positive my lowers
  // pitch.
  void Drag(float mx, float my, int frames) {
    Input::Press(Orbit::kLeftMouse);
    for (int i = 0; i < frames; ++i) {
      Input::SetAxis("Mouse X", mx);
      Input::SetAxis("Mouse Y", my);
      w.Frames(1);
    }
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
    Input::Release(Orbit::kLeftMouse);
  }
  void Wheel(float v, int frames) {
    for (int i = 0; i < frames; ++i) {
      Input::SetAxis("Mouse ScrollWheel", v);
      w.Frames(1);
    }
    Input::SetAxis("Mouse ScrollWheel", 0);
  }
  engine::testing::World w;
  engine::GameObject* target = nullptr;
  Orbit* orbit = nullptr;
};

TEST_F(OrbitTest, WithoutATargetNothingMoves) {
  orbit->target = nullptr;
  const Vec3 before = orbit->transform().position();
  Drag(5, 5, 30);
  Wheel(1, 10);
  EXPECT_FLOAT_EQ(orbit->yaw(), 0);
  EXPECT_EQ(orbit->transform().position().x, before.x);
}

TEST_F(OrbitTest, DragOrbitsWithinThePitchLimitsAndSlowsToAStop) {
  // Pitch runs against the mouse: -10 per frame drives it up to 80, then +10 drives it down to
  // -20, a sweep of 100 degrees that gets twice as many frames.
  Drag(0, -10, 120);  // far past the upper limit
  EXPECT_FLOAT_EQ(orbit->pitch(), 80);
  Drag(0, 10, 240);
  EXPECT_FLOAT_EQ(orbit->pitch(), -20);
  Drag(3, 0, 10);
  // The speed outlives the release and then decays: after 8 s less than a thousandth of it is
  // left, and a further second moves the yaw by less than 0.05 degrees.
  const float releaseSpeed = orbit->velocityX;
  EXPECT_GT(releaseSpeed, 1);
  EXPECT_GT(orbit->yaw(), 0);
  w.Advance(8);
  EXPECT_LT(orbit->velocityX, releaseSpeed * 0.001f);
  const float settled = orbit->yaw();
  w.Advance(1);
  EXPECT_NEAR(orbit->yaw(), settled, 0.05f);
}

TEST_F(OrbitTest, BothPitchLimitsZeroMeansNoLimit) {
  // Two zeros switch the clamp off. Taken literally, a range from 0 to 0 would pin the pitch at 0;
  // here the drag must pass 80, the limit it stops at otherwise.
  orbit->yMinLimit = orbit->yMaxLimit = 0;
  Drag(0, -10, 120);
  EXPECT_GT(orbit->pitch(), 80);
}

TEST_F(OrbitTest, WheelZoomsWithinTheLimitsAndTheCameraFollowsSmoothly) {
  Wheel(1, 60);  // wheel forward: closer
  // distance is the clamped goal and answers the wheel directly, while lerpDistance trails behind
  // it. That is why the first is compared exactly and the second only after 5 s.
  EXPECT_FLOAT_EQ(orbit->distance, orbit->distanceMin);
  Wheel(-1, 200);
  EXPECT_FLOAT_EQ(orbit->distance, orbit->distanceMax);
  EXPECT_LT(orbit->lerpDistance(), orbit->distanceMax);  // still on its way
  w.Advance(5);
  EXPECT_NEAR(orbit->lerpDistance(), orbit->distanceMax, 0.01f);
}

TEST_F(OrbitTest, AHeldWidgetBlocksTheDragButNotTheWheel) {
  auto* b = w->CreateObject("Button")->AddComponent<ui::Button>();
  b->SetPressed(true);
  Drag(5, 0, 20);
  EXPECT_FLOAT_EQ(orbit->yaw(), 0);
  Wheel(1, 5);
  // The rig starts at distance 5, so anything below 5 shows that the wheel still works while the
  // button is held.
  EXPECT_LT(orbit->distance, 5);
  b->SetPressed(false);
  Drag(5, 0, 20);
  EXPECT_GT(orbit->yaw(), 0);
}

TEST_F(OrbitTest, TheCameraShiftsSidewaysByTheSideItLooksFrom) {
  orbit->yMinLimit = orbit->yMaxLimit = 0;
  struct Case {
    float yaw;
    // The sideways part is 1.3 times the cosine of the yaw, along world x: 1.3 at yaw 0, -1.3 at
    // 180 and 0 at 90 or -90, where only the distance of 5 remains.
    Vec3 expected;  // orbit point at the origin, distance 5
  } cases[] = {{0, {1.3f, 0, -5}}, {90, {-5, 0, 0}}, {180, {-1.3f, 0, 5}}, {-90, {5, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    orbit->transform().SetEulerAngles({0, c.yaw, 0});
    // Called after the rotation is set by hand, so that the orbit carries on from the new yaw and
    // not from the one of the previous case.
    orbit->ResetValues();
    w.Advance(1);
    const Vec3 p = orbit->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 0.02f);
    EXPECT_NEAR(p.z, c.expected.z, 0.02f);
  }
}

TEST_F(OrbitTest, ResetRestoresTheStartingPose) {
  Drag(4, 2, 30);
  Wheel(1, 20);
  w.Advance(2);
  // Makes sure the drag really turned the rig; otherwise the checks for 0 below would pass without
  // any reset.
  ASSERT_NE(orbit->yaw(), 0);
  orbit->ResetPosition();
  w.Advance(4);
  EXPECT_NEAR(orbit->yaw(), 0, 1e-3f);
  EXPECT_NEAR(orbit->pitch(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(orbit->distance, 5);
  EXPECT_NEAR(orbit->lerpDistance(), 5, 0.01f);
}

TEST_F(OrbitTest, NoStepsRunWhileTheGameIsStopped) {
  w->SetTimeScale(0);
  // Frames still run and the axes still carry input at time scale 0, so an unchanged yaw means the
  // orbit steps themselves are held back.
  Drag(5, 0, 30);
  EXPECT_FLOAT_EQ(orbit->yaw(), 0);
  w->SetTimeScale(1);
}

TEST_F(OrbitTest, AutomaticOrbitingSettlesAtASteadyDrift) {
  orbit->enableAutomaticOrbiting = true;
  w.Advance(4);
  // The yaw is sampled after 4 s without input, then again a second later: it has to gain more
  // than 1 degree while the speed stays above 0.1.
  const float a = orbit->yaw();
  w.Advance(1);
  EXPECT_GT(orbit->yaw() - a, 1);
  EXPECT_GT(orbit->velocityX, 0.1f);
}

TEST_F(OrbitTest, AZeroMinimumDistanceIsRaised) {
  auto* o = w->CreateObject("Rig2")->AddComponent<Orbit>();
  o->target = target;
  o->InputSelection = Orbit::InputType::MOUSE;
  o->distanceMin = 0;
  o->distance = 0;
  w.Frames(2);
  EXPECT_GT(o->distanceMin, 0);
  o->ResetValues();
  // isfinite rejects both infinity and NaN, the results a division by a zero distance would give.
  EXPECT_TRUE(std::isfinite(o->velocityPanX));
}

}  // namespace

#include "frontend/rotateWheel.h"

namespace {

TEST(RotateWheel, AQuarterTurnASecondAboutItsOwnForwardAxisAndStillWhilePaused) {
  engine::testing::World w;
  auto* o = w->CreateObject("Wheel");
  o->transform().SetEulerAngles({0, 90, 0});  // its forward is world +x
  o->AddComponent<game::rotateWheel>()->speed = 90;
  // 90 degrees per second for 1 s is the quarter turn. The tolerance of 0.03 on up.z leaves room
  // for about 14 degrees of error, since the cosine of 14 degrees is 0.97.
  w.Advance(1);
  const engine::Vec3 up = o->transform().up();
  // A quarter turn about +x takes the up axis to -z or +z (by the sense of the turn), never off that plane.
  EXPECT_NEAR(std::fabs(up.z), 1, 0.03f);
  EXPECT_NEAR(o->transform().forward().x, 1, 1e-3f);
  w->SetTimeScale(0);
  const engine::Quat before = o->transform().rotation();
  w.Advance(1);
  EXPECT_LT(engine::Angle(before, o->transform().rotation()), 1e-3f);
}

}  // namespace
