/*
 * Checks the race cameras on a loaded race scene with a spawned car, and the showroom camera
 * switch on a small hand-built world. CarCamera holds the mode and passes it on to the chase
 * camera and the car's interior, while the shake object, as parent of the main camera, adds jitter
 * on top of the chase position. Fixture tests call Load first, since it fills the pointers they
 * share, then step frames so that the components react.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driving/CameraManager.h"
#include "driving/CameraSettings.h"
#include "driving/CarInterior.h"
#include "driving/KX_CarCameraShake.h"
#include "driving/player_car_rig.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/template/car_camera.h"
#include "platform/vehicle/vdx_camera.h"

using tmpl::CarCamera;
using vehicle::VDX_Camera;

namespace {

// The race scene's camera rig with a spawned car.
class CamerasTest : public ::testing::Test {
 protected:
  // Anything that changes the car before it is built, such as RaceCarTweak, has to be set before
  // this call.
  void Load(const std::string& gameMode = "DragCareer") {
    ASSERT_NE(rig.Load(gameMode), nullptr);
    car = rig.car();
    ASSERT_NE(car, nullptr);
    engine::GameObject* o = rig.w->Find("VDXCamera");
    ASSERT_NE(o, nullptr);
    chase = o->GetComponent<VDX_Camera>();
    carCamera = o->GetComponent<CarCamera>();
    // The object is looked up before its component is asked for, so a scene without it ends in the
    // assertion below and not in a null access.
    shake = rig.w->Find("VDXCamera/CameraShake") ? rig.w->Find("VDXCamera/CameraShake")->GetComponent<game::KX_CarCameraShake>()
                                                  : nullptr;
    ASSERT_TRUE(chase && carCamera && shake);
  }
  // The frame after the release lets the button be seen as up, so the next call counts as a new
  // press.
  void PressCamera() {
    engine::Input::Press("Camera");
    rig.w.Frames(1);
    engine::Input::Release("Camera");
    rig.w.Frames(1);
  }
  // The car floats with no ground under its wheels, so only air drag touches a scripted speed.
  void Float() {
    auto* rb = car->rigid();
    rb->useGravity = false;
    rb->SetPose({0, 60, 0}, engine::Quat::Identity());
  }

  drivingtest::RaceRig rig;
  vehicle::VDX_CarController* car = nullptr;
  VDX_Camera* chase = nullptr;
  CarCamera* carCamera = nullptr;
  game::KX_CarCameraShake* shake = nullptr;
};

TEST_F(CamerasTest, RaceSceneDrawsTheMainCameraUnderTheShakeOfTheCarCamera) {
  Load();
  engine::Camera* main = engine::Camera::Main(rig.w.world());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name, "Main Camera");
  EXPECT_EQ(main->gameObject().tag, "MainCamera");
  // This parent link is what makes the jitter visible: moving the shake object carries the view
  // along.
  EXPECT_EQ(&main->transform().parent()->gameObject(), &shake->gameObject());
  EXPECT_EQ(carCamera->view.get(), main);
  // The spawn handed the car to both cameras.
  EXPECT_EQ(carCamera->playerCar.get(), car);
  EXPECT_EQ(chase->cameraTarget.playerVehicle.get(), car);
  EXPECT_EQ(carCamera->cameraMode, CarCamera::ThirdPerson);
}

TEST_F(CamerasTest, CarIsFollowedFromItsOwnCameraSettings) {
  // The tweak works on the car's root during the spawn, before the cameras take over the settings.
  drivingtest::RaceCarTweak() = [](engine::GameObject& root) {
    auto* s = root.GetComponent<game::CameraSettings>();
    s->distance = 7.5f;
    s->height = 3;
    s->pitchAngle = 15;
  };
  Load();
  EXPECT_FLOAT_EQ(chase->TPSDistance, 7.5f);
  EXPECT_FLOAT_EQ(chase->TPSHeight, 3);
  EXPECT_FLOAT_EQ(chase->TPSPitch, 15);
  rig.w.Frames(1);
  const engine::Vec3 at = car->transform().position();
  const engine::Vec3 back = -car->transform().forward();
  const engine::Vec3 cam = chase->transform().position();
  EXPECT_NEAR(cam.y - at.y, 3, 0.01f);
  // Compares on the ground plane only, as the height is checked above. A car at the origin facing
  // +z should have the camera at z = -7.5.
  EXPECT_NEAR(engine::Distance({cam.x, 0, cam.z}, {at.x + back.x * 7.5f, 0, at.z + back.z * 7.5f}), 0, 0.05f);
  EXPECT_NEAR(chase->transform().eulerAngles().x, 15, 0.1f);
}

TEST_F(CamerasTest, CameraButtonCyclesTheModesAndTheInteriorFollows) {
  Load();
  auto* interior = car->GetComponent<game::CarInterior>();
  ASSERT_NE(interior, nullptr);
  auto* body = interior->body->GetComponent<engine::Renderer>();
  struct Step {
    int mode;
    VDX_Camera::CameraMode chaseMode;
    bool inside;
  };
  // Third person at the start; the button goes to first person, top, third person.
  const Step steps[] = {{CarCamera::FirstPerson, VDX_Camera::CameraMode::FPS, true},
                        {CarCamera::Top, VDX_Camera::CameraMode::TOP, false},
                        {CarCamera::ThirdPerson, VDX_Camera::CameraMode::TPS, false}};
  EXPECT_EQ(chase->cameraMode, VDX_Camera::CameraMode::TPS);
  // The steps depend on each other: each press starts from the mode the previous one left.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.mode);
    PressCamera();
    EXPECT_EQ(carCamera->cameraMode, s.mode);
    EXPECT_EQ(chase->cameraMode, s.chaseMode);  // one step, though the chase camera hears the button too
    EXPECT_EQ(interior->carInterior->activeSelf(), s.inside);
    EXPECT_EQ(interior->carExterior->activeSelf(), !s.inside);
    EXPECT_EQ(body->enabled(), !s.inside);
    if (s.inside) {
      EXPECT_FLOAT_EQ(carCamera->view->fieldOfView, chase->FPSFOV);
    }
  }
}

TEST_F(CamerasTest, EndOfTheRunIsSeenFromBehind) {
  Load("FreeDrive");
  // Third person is the starting mode, so without this switch the checks below would pass even if
  // the end of the run changed nothing.
  carCamera->SetMode(CarCamera::FirstPerson);
  rig.w.Frames(1);
  game::KX_GamePlayHandler::Instance()->player->GameOver();
  rig.w.Frames(1);
  EXPECT_EQ(carCamera->cameraMode, CarCamera::ThirdPerson);
  EXPECT_EQ(chase->cameraMode, VDX_Camera::CameraMode::TPS);
  EXPECT_TRUE(car->GetComponent<game::CarInterior>()->carExterior->activeSelf());
}

TEST_F(CamerasTest, ShakeGrowsWithSpeedUpToItsThreshold) {
  Load();
  Float();
  const engine::Vec3 rest = shake->transform().localPosition();
  struct Case {
    float speed;   // m/s
    float amount;  // jitter radius with the defaults
  };
  // The amount grows linearly to 0.1 at 100 m/s and stays there: 50 gives 0.1 * 50 / 100 = 0.05,
  // and 150 still gives 0.1.
  for (const Case& k : {Case{0, 0}, Case{50, 0.05f}, Case{100, 0.1f}, Case{150, 0.1f}}) {
    SCOPED_TRACE(k.speed);
    float farthest = 0;
    for (int f = 0; f < 40; ++f) {
      // Set again every frame because air drag would slow the car and move the expected amount.
      // Clearing the spin keeps the car from turning.
      car->rigid()->SetVelocity({0, 0, k.speed});
      car->rigid()->SetAngularVelocity({});
      rig.w.Frames(1);
      EXPECT_NEAR(shake->currentAmount(), k.amount, 1e-3f);
      // A single frame's offset may happen to be close to zero, so the largest of 40 is what gets
      // compared.
      farthest = std::max(farthest, engine::Distance(shake->transform().localPosition(), rest));
    }
    EXPECT_LE(farthest, k.amount + 1e-4f);
    if (k.amount > 0) {
      EXPECT_GT(farthest, k.amount * 0.2f);  // it does shake
    }
  }
}

TEST_F(CamerasTest, FirstPersonAndRestHoldTheShakeStill) {
  Load();
  Float();
  const engine::Vec3 rest = shake->transform().localPosition();
  carCamera->SetMode(CarCamera::FirstPerson);
  for (int f = 0; f < 20; ++f) {
    // In third person this speed would give the full jitter of 0.1, so a still camera is due to
    // the mode alone.
    car->rigid()->SetVelocity({0, 0, 150});
    rig.w.Frames(1);
    EXPECT_EQ(shake->transform().localPosition(), rest);
  }
  // Without a car to follow it sits still as well.
  carCamera->SetMode(CarCamera::ThirdPerson);
  // Dropping the target must also bring the amount back to 0, not just the position to rest.
  carCamera->SetTarget(nullptr);
  rig.w.Frames(1);
  EXPECT_EQ(shake->transform().localPosition(), rest);
  EXPECT_EQ(shake->currentAmount(), 0);
}

TEST(CameraManager, CopiesTheShowroomPoseAndSwitchesTheOrbit) {
  // An empty component is enough, because only its enabled flag is looked at.
  struct Orbit : engine::Component {};
  engine::testing::World w;
  auto* main = w->CreateObject("ShowroomCamera");
  main->transform().SetPositionAndRotation({4, 2, -6}, engine::Quat::Euler(12, -30, 0));
  auto* orbit = main->AddComponent<Orbit>();
  auto* second = w->CreateObject("GarageCamera");
  auto* m = w->CreateObject("CameraManager")->AddComponent<game::CameraManager>();
  m->mainCam = main;
  m->mainCM = second;
  m->orbitCamera = orbit;
  // One call does three things: it remembers the main camera's pose, puts the second camera there
  // and turns the orbit off, so that the orbit cannot move the camera meanwhile.
  m->SetOriginalTransform();
  EXPECT_EQ(m->originalPos, (engine::Vec3{4, 2, -6}));
  EXPECT_NEAR(engine::Distance(second->transform().position(), {4, 2, -6}), 0, 1e-4f);
  EXPECT_NEAR(second->transform().eulerAngles().x, 12, 0.01f);
  EXPECT_FALSE(orbit->enabled());
  m->Back();
  EXPECT_TRUE(orbit->enabled());
  m->OrbitOff();
  EXPECT_FALSE(orbit->enabled());
}

}  // namespace
