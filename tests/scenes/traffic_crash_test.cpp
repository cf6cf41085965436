#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "driving/KX_CarCameraShake.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/testing/world.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"
#include "scenes/empty_city_drive.h"
#include "scenes/race_parts.h"

namespace {

// A free drive in the city, run past the countdown, with one pool car put in front of the player.
class TrafficCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing else on the road: the test places the one car it hits.
    player = scenes::testing::StartEmptyCityDrive(w);
    ASSERT_NE(player, nullptr);
    pool = game::KX_TrafficPooling::Instance();
  }
  // Puts the pool's first car `model` `ahead` metres in front of the player (behind for a negative
  // distance), on the player's x, at `kmh`.
  tmpl::TrafficCar* CarAhead(const char* model, float ahead, float kmh) {
    for (auto& c : pool->Cars()) {
      if (c->gameObject().name != model) continue;
      const engine::Vec3 p = player->transform().position();
      c->gameObject().SetActive(true);
      c->minimumSpeed = c->maximumSpeed = kmh;
      c->GetComponent<engine::Rigidbody>()->SetPose({p.x, 0, p.z + ahead}, engine::Quat::Identity());
      c->currentLane = -1;  // holds no lane: it keeps the x it was put at
      c->ReAlignReset();
      return c.get();
    }
    return nullptr;
  }
  // At `kmh` along the car's heading, turned `yaw` degrees from the road's direction.
  void Drive(float kmh, float yaw = 0) {
    auto* rb = player->Rigid();
    const engine::Quat q = engine::Quat::AngleAxis(yaw, engine::Vec3::Up());
    rb->SetPose(rb->position(), q);
    rb->SetAngularVelocity({});
    rb->SetVelocity(q * engine::Vec3{0, 0, kmh / 3.6f});
  }
  engine::testing::World w;
  game::KX_PlayerHandler* player = nullptr;
  game::KX_TrafficPooling* pool = nullptr;
};

TEST_F(TrafficCrashTest, ARearEndAt130ShovesTheCarAndCostsThePlayerSpeedInProportion) {
  auto* car = CarAhead("Traffic_Sedan", 12, 60);
  ASSERT_NE(car, nullptr);
  auto* shake = w->FindObjectOfType<game::KX_CarCameraShake>();
  ASSERT_NE(shake, nullptr);
  Drive(130);
  float before = 0;
  for (int f = 0; f < 120 && !car->crashed; ++f) {
    before = player->Rigid()->velocity().z * 3.6f;
    w.Frames(1);
  }
  ASSERT_TRUE(car->crashed);
  EXPECT_GT(before, 110);
  // The frame of the hit: the player keeps a good part of its speed, the wreck is shoved on ahead.
  const float after = player->Rigid()->velocity().z * 3.6f;
  EXPECT_GT(after, 60);
  EXPECT_LT(after, before - 10);
  EXPECT_GT(car->GetComponent<engine::Rigidbody>()->velocity().z * 3.6f, 70);
  // Heard and felt.
  ASSERT_TRUE(player->crashSource);
  EXPECT_TRUE(player->crashSource->isPlaying());
  w.Frames(1);
  EXPECT_GT(shake->currentAmount(), 0.1f);
}

TEST_F(TrafficCrashTest, AnOffsetHitTurnsThePlayerButNeverFlingsItRound) {
  struct Case {
    const char* name;
    const char* model;
    float offset;  // m of the player's centre beside the car's
    float carKmh = 50, kmh = 130, yaw = 0;
    bool driving = false;  // full throttle and a little steering held through the hit and the slide after it
  };
  for (const Case& c : {Case{"glancing a bus's side, driving on", "Traffic_Bus", -3.f, 40, 146, -8, true},
                        Case{"van", "Traffic_Van", 1.0f}, Case{"bus", "Traffic_Bus", -1.3f},
                        Case{"sedan", "Traffic_Sedan", 1.4f}}) {
    SCOPED_TRACE(c.name);
    for (auto& t : pool->Cars()) t->gameObject().SetActive(false);
    auto* rb = player->Rigid();
    rb->SetPose(rb->position() + engine::Vec3{0, 0, 60}, engine::Quat::Identity());  // clear of the last wreck
    auto* car = CarAhead(c.model, 14, c.carKmh);
    ASSERT_NE(car, nullptr);
    const engine::Vec3 at = car->transform().position();
    car->GetComponent<engine::Rigidbody>()->SetPose({at.x + c.offset, at.y, at.z}, engine::Quat::Identity());
    engine::Input::SetAxis("Throttle", c.driving ? 1.f : 0.f);
    engine::Input::SetAxis("Steer", c.driving ? 0.12f : 0.f);
    Drive(c.kmh, c.yaw);
    for (int f = 0; f < 120 && !car->crashed; ++f) w.Frames(1);
    ASSERT_TRUE(car->crashed);
    EXPECT_LE(std::fabs(rb->angularVelocity().y), 1.2f + 1e-3f);
    // The limit holds through the contact and the slide after it, not only in the step of the hit.
    float least = 1;
    for (int f = 0; f < 120; ++f) {
      w.Frames(1);
      least = std::min(least, player->transform().forward().z);
    }
    engine::Input::Reset();
    EXPECT_GT(least, 0.5f) << "turned round";
  }
}

TEST_F(TrafficCrashTest, AWreckIsTakenOffTheRoadSoItNeverPinsThePlayer) {
  auto* car = CarAhead("Traffic_Van", 8, 0);
  ASSERT_NE(car, nullptr);
  Drive(90);
  for (int f = 0; f < 60 && !car->crashed; ++f) w.Frames(1);
  ASSERT_TRUE(car->crashed);
  // The player stops against the wreck; within the clearing time and a frame the pool has moved it on.
  engine::Input::SetAxis("Throttle", 1);
  w.Advance(car->clearAfterCrash + 0.2f);
  engine::Input::SetAxis("Throttle", 0);
  EXPECT_FALSE(car->crashed);
  const float gap = car->transform().position().z - engine::Camera::Main(w.world())->transform().position().z;
  EXPECT_TRUE(!car->gameObject().activeSelf() || gap >= 50);
}

TEST_F(TrafficCrashTest, TrafficComingUpBehindAStoppedPlayerWaitsInsteadOfPushingIt) {
  auto* car = CarAhead("Traffic_Sedan", -30, 70);
  ASSERT_NE(car, nullptr);
  Drive(0);
  engine::Input::SetAxis("Handbrake", 1);
  const float z = player->transform().position().z;
  w.Advance(5);
  engine::Input::SetAxis("Handbrake", 0);
  EXPECT_FALSE(car->crashed);
  EXPECT_NEAR(player->transform().position().z, z, 1.f);  // not shoved along the road
  EXPECT_LT(car->transform().position().z, z - 2);        // it stopped behind
  EXPECT_LT(car->speed, 5);
}

TEST_F(TrafficCrashTest, PassingACarInTheNextLaneIsANearMissForEveryModel) {
  const float x = player->transform().position().x;
  // The lane beside the player's own, by the scene's lanes.
  const std::vector<float> lanes = pool->Cars().front()->lanes;
  float next = 1e9f;
  for (float l : lanes)
    if (std::fabs(l - x) > 0.5f && std::fabs(l - x) < std::fabs(next - x)) next = l;
  ASSERT_LT(std::fabs(next - x), 10.f);
  int expected = 0;
  for (const char* model : {"Traffic_Hatchback", "Traffic_Sedan", "Traffic_Van", "Traffic_Bus"}) {
    SCOPED_TRACE(model);
    for (auto& t : pool->Cars()) t->gameObject().SetActive(false);
    auto* car = CarAhead(model, 25, 50);
    ASSERT_NE(car, nullptr);
    for (size_t i = 0; i < car->lanes.size(); ++i)
      if (car->lanes[i] == next) car->currentLane = static_cast<int>(i);
    const engine::Vec3 at = car->transform().position();
    car->GetComponent<engine::Rigidbody>()->SetPose({next, at.y, at.z}, engine::Quat::Identity());
    // Straight on in the middle of its own lane at 120 km/h, past the car.
    for (int f = 0; f < 150; ++f) {
      auto* rb = player->Rigid();
      const engine::Vec3 p = rb->position();
      rb->SetPose({x, p.y, p.z}, engine::Quat::Identity());
      rb->SetAngularVelocity({});
      rb->SetVelocity({0, rb->velocity().y, 120 / 3.6f});
      w.Frames(1);
    }
    EXPECT_GT(player->transform().position().z, car->transform().position().z + 5) << "not passed";
    EXPECT_EQ(player->nearMisses, ++expected);
  }
}

}  // namespace
