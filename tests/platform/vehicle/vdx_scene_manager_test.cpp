// The scene's car registry, spawning as the player's car, and the chase camera taking its target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_camera.h"
#include "vehicle_rig.h"

namespace {

using vehicletest::Rig;
using namespace vehicle;
using engine::Vec3;

// The camera is in the world before any car is, because the tests expect a newly registered player
// car to be handed to it.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A prefab made from a car file, as the build registers them.
    engine::Resources::RegisterPrefab("Test_Car", [](engine::World& w) {
      // The prefab is a function that builds a new car in the world it is given, so one
      // registration serves several spawns.
      return BuildCar(w, "Test_Car", *VDX_CarData::Load("Car_VantaCoupe"));
    });
    camObj = rig.w->CreateObject("VDXCamera");
    camObj->AddComponent<engine::Camera>();
    cam = camObj->AddComponent<VDX_Camera>();
  }
  Rig rig;
  engine::GameObject* camObj = nullptr;
  VDX_Camera* cam = nullptr;
};

TEST_F(SceneManagerTest, SpawnedPlayerCarIsRegisteredControlledAndFollowed) {
  // The car is spawned without control but with its engine running, which shows that being the
  // player's car does not depend on control.
  auto* car = VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Car", {2, 0, 5}, engine::Quat::Euler(0, 90, 0), true,
                                             false, true);
  ASSERT_NE(car, nullptr);
  auto* sm = VDX_SceneManager::Instance(rig.world());
  EXPECT_EQ(sm->activePlayerVehicle.get(), car);
  EXPECT_TRUE(car->isPlayerVehicle());
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_EQ(cam->cameraTarget.playerVehicle.get(), car);
  // The car's camera values (from its data file): 6.02 behind, 1.9 above, pitch 8, facing +x.
  const VDX_CameraProfile* p = car->GetComponent<VDX_CameraProfile>();
  ASSERT_NE(p, nullptr);
  // No step has run yet, so the registration itself must have copied the car's profile into the
  // camera.
  EXPECT_FLOAT_EQ(cam->TPSDistance, p->distance);
  EXPECT_FLOAT_EQ(cam->TPSHeight, p->height);
  EXPECT_FLOAT_EQ(cam->TPSPitch, p->pitchAngle);
  rig.Steps(1);
  // A yaw of 90 turns the car's forward to +x, so behind it is -x and the offset should be
  // (-distance, height, 0).
  Vec3 rel = camObj->transform().position() - car->transform().position();
  EXPECT_NEAR(rel.x, -p->distance, 0.05f);
  EXPECT_NEAR(rel.y, p->height, 0.05f);
  EXPECT_NEAR(std::fabs(rel.z), 0, 0.05f);
  EXPECT_NEAR(camObj->transform().eulerAngles().x, p->pitchAngle, 0.1f);
  EXPECT_LT(engine::Angle(cam->lastTargetRotation, car->transform().rotation()), 0.01f);
}

TEST_F(SceneManagerTest, VehiclesListInRegistrationOrderAndTheActiveOneMoves) {
  auto* a = VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Car", {0, 0, 0}, {}, true, true, true);
  // Not spawned as the player's car: it joins the list, but the active vehicle stays a.
  auto* b = VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Car", {5, 0, 0}, {}, false, false, false);
  auto* sm = VDX_SceneManager::Instance(rig.world());
  ASSERT_EQ(sm->allVehicles.size(), 2u);
  EXPECT_EQ(sm->allVehicles[0], a);
  EXPECT_EQ(sm->allVehicles[1], b);
  EXPECT_FALSE(b->engineRunning);
  EXPECT_FALSE(b->canControl);
  EXPECT_FALSE(b->isPlayerVehicle());
  // Registering b by hand moves the player role: the manager, both cars and the camera must all
  // agree on it afterwards.
  VDX_SceneManager::RegisterPlayerVehicle(b, false, false);
  EXPECT_EQ(sm->activePlayerVehicle.get(), b);
  EXPECT_TRUE(b->isPlayerVehicle());
  EXPECT_FALSE(a->isPlayerVehicle()) << "one player vehicle at a time";
  EXPECT_EQ(cam->cameraTarget.playerVehicle.get(), b);
  EXPECT_EQ(sm->allVehicles.size(), 2u) << "registering again adds nothing";
  // The checks follow one step later, once the destruction has gone through. The role does not
  // fall back to the car that remains: the active vehicle becomes null.
  rig.world().Destroy(&b->gameObject());
  rig.Steps(1);
  EXPECT_EQ(sm->allVehicles.size(), 1u);
  EXPECT_EQ(sm->activePlayerVehicle.get(), nullptr);
  EXPECT_EQ(VDX_SceneManager::Instance(rig.world()), sm) << "one manager per scene";
}

TEST_F(SceneManagerTest, RefusesMissingCarsAndModels) {
  // One capture serves all the refusals, since each is looked up by a text of its own.
  engine::LogCapture log;
  VDX_SceneManager::RegisterPlayerVehicle(nullptr);
  EXPECT_TRUE(log.Contains("Vehicle is missing!", engine::LogLevel::Error));
  EXPECT_EQ(VDX_SceneManager::SpawnVehicle(rig.world(), "No_Such_Car", {}, {}, true, true, true), nullptr);
  EXPECT_TRUE(log.Contains("No_Such_Car", engine::LogLevel::Error));
  // This prefab exists and can be built, but the object is no car, so it takes another way out
  // than the unknown name above.
  engine::Resources::RegisterPrefab("Test_Box", [](engine::World& w) { return w.CreateObject("Box"); });
  EXPECT_EQ(VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Box", {}, {}, true, true, true), nullptr);
  EXPECT_TRUE(log.Contains("has no car controller", engine::LogLevel::Error));
  // A refused spawn must not leave a half-registered player car behind.
  EXPECT_EQ(VDX_SceneManager::Instance(rig.world())->activePlayerVehicle.get(), nullptr);
}

TEST_F(SceneManagerTest, ControlTypeAndOnScreenControlsGoToTheSettings) {
  VDX_SceneManager::SetControlType(2);
  EXPECT_EQ(VDX_Settings::Instance().controlType(), VDX_ControlType::SteeringWheel);
  engine::LogCapture log;
  // A refused type leaves the last good one, 2, in place instead of going back to the default.
  VDX_SceneManager::SetControlType(7);
  EXPECT_EQ(VDX_Settings::Instance().controllerType, 2) << "an unknown type is refused";
  EXPECT_TRUE(log.Contains("control type 7", engine::LogLevel::Warning));
  VDX_SceneManager::SetMobileController(false);
  EXPECT_FALSE(VDX_Settings::Instance().mobileControllerEnabled);
  // Drops the changes made here, which would otherwise last into later tests.
  VDX_Settings::Reload();
  EXPECT_EQ(VDX_Settings::Instance().controllerType, 0);
}

TEST_F(SceneManagerTest, CameraModesCycleAndFollowTheirOwnRules) {
  // Not controllable, so the test's throttle is not overwritten by the (idle) controls.
  auto* car = VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Car", {}, {}, true, false, true);
  ASSERT_NE(car, nullptr);
  // The cycle passes over modes that are not in use, so the top view has to be switched on to be
  // reached.
  cam->useTopCamera = true;
  EXPECT_EQ(cam->cameraMode, VDX_Camera::CameraMode::TPS);
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraMode, VDX_Camera::CameraMode::FPS);
  rig.Steps(1);
  // Measured in the car's own space, so the hood offset can be compared wherever the car stands
  // and whichever way it faces.
  Vec3 rel = car->transform().InverseTransformPoint(camObj->transform().position());
  EXPECT_NEAR(rel.y, cam->hoodCameraOffset.y, 0.01f) << "first person sits in the car";
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraMode, VDX_Camera::CameraMode::TOP) << "the wheel camera is not in use";
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraMode, VDX_Camera::CameraMode::TPS);
  // The field of view widens with speed up to TPSMaximumFOV.
  rig.Steps(1);
  EXPECT_NEAR(cam->cam()->fieldOfView, cam->TPSMinimumFOV, 0.5f);
  // Changed only after the standing view was checked, so the same camera shows both ends of the
  // range.
  cam->TPSMaximumFOV = 50;
  // The bound of 3000 steps ends the loop even if the car never reaches 160, so a slow car cannot
  // hang the test.
  for (int i = 0; i < 60 * 50 && car->speed < 160; ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
  }
  // By 160 km/h the view has to be fully open, at the maximum set above.
  EXPECT_NEAR(cam->cam()->fieldOfView, 50, 0.01f);
}

TEST_F(SceneManagerTest, AutoFocusFramesTheCarOverASecond) {
  cam->useAutoFocus = true;
  auto* car = VDX_SceneManager::SpawnVehicle(rig.world(), "Test_Car", {}, {}, true, true, true);
  ASSERT_NE(car, nullptr);
  const float before = cam->TPSDistance;
  // Longer than the one second the framing takes, so the distance is read when it has settled.
  rig.w.Advance(1.2);
  // Half the car's length is about 2.1 m: 2.6 of it behind.
  EXPECT_NEAR(cam->TPSDistance, 2.6f * 2.1f, 0.3f);
  EXPECT_NE(cam->TPSDistance, before);
}

}  // namespace
