#include <gtest/gtest.h>

#include <cmath>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"
#include "scenes/empty_city_drive.h"
#include "scenes/race_parts.h"

namespace {

// A free drive in the city with the traffic taken off the road: the player's car alone between the rails.
class RailGlanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = scenes::testing::StartEmptyCityDrive(w);
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override { engine::Input::Reset(); }
  // Stands the car at rest at `x`, turned `yaw` degrees from the road's direction (90: square to the right rail).
  void Place(float x, float yaw) {
    auto* rb = player->Rigid();
    const engine::Vec3 p = rb->position();
    rb->SetPose({x, p.y, p.z + 30}, engine::Quat::AngleAxis(yaw, engine::Vec3::Up()));
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  engine::testing::World w;
  game::KX_PlayerHandler* player = nullptr;
};

// Nose first into a rail at full throttle, steering held: the rail turns the car along the road and it drives
// away, where a flat rail held it square, wheels spinning, for good.
TEST_F(RailGlanceTest, ACarDrivenNoseFirstIntoTheRailGetsAwayAlongTheRoad) {
  struct Case {
    const char* name;
    float x, yaw, steer;
    float awayZ;  // the way along the road it leaves: +1 with the road, -1 against it
  };
  for (const Case& c : {Case{"square to the right rail", 4.2f, 90, 0, 1}, Case{"square, steering away", 4.2f, 90, -0.12f, 1},
                        Case{"square, steering into it", 4.2f, 90, 0.12f, 1}, Case{"steep, with the road", 4.f, 65, 0, 1},
                        Case{"steep, facing back", 4.f, 115, 0, -1}, Case{"square to the left rail", -4.2f, -90, 0.12f, 1}}) {
    SCOPED_TRACE(c.name);
    Place(c.x, c.yaw);
    engine::Input::SetAxis("Throttle", 1);
    engine::Input::SetAxis("Steer", c.steer);
    // Within 3 s of standing: the time to meet the rail, to be turned and to pick up speed again.
    w.Advance(3);
    EXPECT_GT(player->speed, 20) << "pinned at x " << player->transform().position().x;
    EXPECT_GT(player->transform().forward().z * c.awayZ, 0.8f);
    EXPECT_LT(std::fabs(player->transform().position().x), 7.3f);
  }
}

}  // namespace
