// The drive-test scene from the build list: the free car at full throttle, reported once a second.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "scenes/build.h"

namespace {

TEST(DriveTestScene, RunsTheFreeCarFlatOutAndReportsEachSecond) {
  // Settings are shared by the whole test program; this drops changes left by other tests.
  vehicle::VDX_Settings::Reload();
  engine::testing::World w;
  scenes::RegisterBuild(w.world());
  const int index = w->SceneIndex("drive-test");
  ASSERT_GE(index, 0);
  ASSERT_TRUE(w->LoadSceneNow(index));
  ::testing::internal::CaptureStdout();
  // 1200 frames at 60 a second are 20 s, so the report for second 20 must be there and the one for
  // 21 must not.
  w.Frames(1200);
  // Capture ends before the first check that can leave the test, so it is never left switched on.
  const std::string out = ::testing::internal::GetCapturedStdout();
  auto* car = vehicle::VDX_SceneManager::Instance(w.world())->activePlayerVehicle.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car_KestrelHatch");
  EXPECT_GT(car->speed, 130);
  EXPECT_GE(car->currentGear, 3);
  EXPECT_NE(out.find("t= 1 s"), std::string::npos) << out;
  EXPECT_NE(out.find("t=20 s"), std::string::npos) << out;
  EXPECT_EQ(out.find("t=21 s"), std::string::npos);
  // Any time from 9.0 up to just under 10 s matches.
  EXPECT_NE(out.find("0-100 km/h in 9."), std::string::npos) << out;
  auto* cam = w->FindObjectOfType<vehicle::VDX_Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->cameraTarget.playerVehicle.get(), car) << "the chase camera follows it";
  // At over 130 km/h the car covers more than 36 m a second, so a camera that stayed behind would
  // fail at once.
  EXPECT_LT(engine::Distance(cam->transform().position(), car->transform().position()), 10);
}

}  // namespace
