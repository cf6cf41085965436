// The drive-test scene: a long flat road, a chase camera and the free car at full throttle, with a
// report of speed, rpm and gear every second (the headless demo of the car physics).
#include <cstdio>
#include <memory>

#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/build.h"

namespace scenes {
namespace {

constexpr const char* kTestCar = "Car_KestrelHatch";
constexpr int kReportSeconds = 20;

// Holds the test car's throttle down and prints one line per second of game time.
class DriveTestReport : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_CarController> car;

 protected:
  void FixedUpdate() override {
    if (auto* c = car.get()) c->throttleInput = 1;
  }
  void Update() override {
    auto* c = car.get();
    if (!c) return;
    if (!reached100_ && c->speed >= 100) {
      reached100_ = true;
      std::printf("0-100 km/h in %.2f s\n", time().timeSinceLevelLoad);
    }
    int second = static_cast<int>(time().timeSinceLevelLoad + 1e-6);
    if (second <= printed_ || second > kReportSeconds) return;
    printed_ = second;
    std::printf("t=%2d s  speed %6.1f km/h  rpm %5.0f  gear %d\n", second, c->speed, c->engineRPM, c->currentGear + 1);
    std::fflush(stdout);
  }

 private:
  int printed_ = 0;
  bool reached100_ = false;
};

std::shared_ptr<engine::Material> Flat(const char* name, engine::Color c) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->SetColor(c);
  return m;
}

}  // namespace

void BuildDriveTest(engine::World& w) {
  auto* road = w.CreateObject("Road");
  road->AddComponent<engine::PlaneCollider>();
  auto* asphalt = road->AddComponent<engine::Renderer>();
  asphalt->shape = engine::Shape::Plane;
  asphalt->size = {24, 0, 4000};
  asphalt->sharedMaterials = {Flat("Asphalt", {0.16f, 0.16f, 0.18f, 1})};
  for (float x : {-6.f, 6.f}) {
    auto* line = w.CreateObject("Line", &road->transform());
    line->transform().SetLocalPosition({x, 0.01f, 0});
    auto* r = line->AddComponent<engine::Renderer>();
    r->shape = engine::Shape::Plane;
    r->size = {0.2f, 0, 4000};
    r->sharedMaterials = {Flat("Line", {0.9f, 0.9f, 0.9f, 1})};
  }

  auto* sun = w.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;

  auto* cam = w.CreateObject("VDXCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>()->farClipPlane = 1500;
  cam->AddComponent<vehicle::VDX_Camera>();

  w.CreateObject("VDX_SceneManager")->AddComponent<vehicle::VDX_SceneManager>();
  // Not controllable: the report holds the throttle, whatever the keyboard says.
  auto* car = vehicle::VDX_SceneManager::SpawnVehicle(w, kTestCar, {0, 0, -1800}, {}, true, false, true);
  auto* report = w.CreateObject("DriveTestReport")->AddComponent<DriveTestReport>();
  report->car = car;
}

}  // namespace scenes
