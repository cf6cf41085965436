#pragma once
// A flat test road and cars built from their data files, stepped one fixed step per frame.
#include <string>

#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace vehicletest {

using namespace vehicle;

class Rig {
 public:
  Rig() {
    VDX_Settings::Reload();
    auto* ground = w->CreateObject("Road");
    ground->AddComponent<engine::PlaneCollider>();
  }
  engine::World& world() { return w.world(); }

  // A car of a data file at a spot, settled on its wheels for a second.
  VDX_CarController* Spawn(const std::string& model, engine::Vec3 at = {}, bool settle = true) {
    const VDX_CarData* data = VDX_CarData::Load(model);
    if (!data) return nullptr;
    engine::GameObject* o = w->Instantiate([&](engine::World& wd) { return BuildCar(wd, model, *data); }, at);
    auto* car = o ? o->GetComponent<VDX_CarController>() : nullptr;
    if (car && settle) Steps(50);
    return car;
  }
  // One frame of exactly one fixed step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) w->Tick(0.02);
  }
  double Seconds() const { return 0.02 * static_cast<double>(const_cast<Rig*>(this)->w->time().fixedStepCount); }

  engine::testing::World w;
};

}  // namespace vehicletest
