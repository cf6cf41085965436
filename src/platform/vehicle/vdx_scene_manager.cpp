/*
 * Keeps the registry of cars for a world and passes spawn, control and engine requests on to the
 * car controllers. The static calls that need the registry reach it through Instance, which tries
 * the cached g_manager, then searches the scene, then creates an object. SpawnVehicle builds a car
 * and may hand it to RegisterPlayerVehicle, which updates the registry before it sets control,
 * engine and camera target. The car's own listedIn_ and isPlayer_ marks are changed here together
 * with the list and the active vehicle.
 */
#include "platform/vehicle/vdx_scene_manager.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_settings.h"

namespace vehicle {
namespace {
engine::Ref<VDX_SceneManager> g_manager;  // the last one found, checked against the world asked about
}

// A manager whose object is waiting to be destroyed counts as absent, so no car is registered on
// one about to vanish.
VDX_SceneManager* VDX_SceneManager::Find(engine::World& world) {
  if (auto* m = g_manager.get(); m && &m->world() == &world && !m->gameObject().destroyPending()) return m;
  // Objects of a scene still being built are inactive: look among them too.
  if (auto* m = world.FindObjectOfType<VDX_SceneManager>(true); m && !m->gameObject().destroyPending()) {
    g_manager = m;
    return m;
  }
  return nullptr;
}

VDX_SceneManager* VDX_SceneManager::Instance(engine::World& world) {
  if (auto* m = Find(world)) return m;
  auto* m = world.CreateObject("VDX_SceneManager")->AddComponent<VDX_SceneManager>();
  g_manager = m;
  return m;
}

VDX_SceneManager* VDX_SceneManager::Instance() {
  engine::World* w = engine::World::Current();
  return w ? Instance(*w) : nullptr;
}

void VDX_SceneManager::OnDestroy() {
  // Clears the cache only if it still names this manager; a newer one may already have replaced
  // it.
  if (g_manager.get() == this) g_manager.Reset();
}

void VDX_SceneManager::Add(VDX_CarController* car) {
  // The car knows the list it is on: a showroom of many cars costs no search of the list per car.
  if (!car || car->listedIn_.get() == this) return;
  // This mark and the list entry must change together: Add trusts the mark alone to keep
  // duplicates out.
  car->listedIn_ = this;
  allVehicles.push_back(car);
}

void VDX_SceneManager::Remove(VDX_CarController* car) {
  if (!car) return;
  if (car->listedIn_.get() == this) car->listedIn_.Reset();
  // The list holds raw pointers, so a car has to be taken off before it is destroyed. Erasing a
  // car that is not listed does nothing.
  std::erase(allVehicles, car);
  if (activePlayerVehicle.get() == car) activePlayerVehicle.Reset();
}

VDX_CarController* VDX_SceneManager::SpawnVehicle(engine::World& world, const std::string& prefab, engine::Vec3 position,
                                                  engine::Quat rotation, bool registerAsPlayerVehicle,
                                                  bool isControllable, bool isEngineRunning) {
  engine::GameObject* o = world.Instantiate(prefab, position, rotation);
  if (!o) return nullptr;  // the world logged the unknown prefab
  auto* car = o->GetComponent<VDX_CarController>();
  if (!car) {
    engine::Log::Error("car model '{}' has no car controller", prefab);
    return nullptr;
  }
  if (registerAsPlayerVehicle) {
    RegisterPlayerVehicle(car, isControllable, isEngineRunning);
  } else {
    // A car not spawned for the player leaves the active vehicle and the camera untouched.
    SetControl(car, isControllable);
    SetEngine(car, isEngineRunning);
  }
  return car;
}

void VDX_SceneManager::RegisterPlayerVehicle(VDX_CarController* car, bool isControllable, bool engineState) {
  if (!car) {
    engine::Log::Error("Vehicle is missing!");
    return;
  }
  VDX_SceneManager* sm = Instance(car->world());
  // The previous car loses its mark before the new one gains it, so the two are never both the
  // player's. Registering the same car again skips this.
  if (auto* old = sm->activePlayerVehicle.get(); old && old != car) old->isPlayer_ = false;
  sm->Add(car);
  sm->activePlayerVehicle = car;
  car->isPlayer_ = true;
  SetControl(car, isControllable);
  SetEngine(car, engineState);
  // The search runs only while no camera is remembered and includes inactive ones; a camera
  // assigned beforehand is kept.
  if (!sm->activePlayerCamera) sm->activePlayerCamera = car->world().FindObjectOfType<VDX_Camera>(true);
  if (auto* cam = sm->activePlayerCamera.get()) cam->SetTarget(car);
}

// Removes only the player's mark and reference: the car stays in allVehicles with its control and
// engine state unchanged.
void VDX_SceneManager::DeRegisterPlayerVehicle(engine::World& world) {
  VDX_SceneManager* sm = Instance(world);
  if (auto* old = sm->activePlayerVehicle.get()) old->isPlayer_ = false;
  sm->activePlayerVehicle.Reset();
}

void VDX_SceneManager::SetControl(VDX_CarController* car, bool isControllable) {
  if (!car) {
    engine::Log::Error("Vehicle is missing!");
    return;
  }
  car->SetCanControl(isControllable);
}

void VDX_SceneManager::SetEngine(VDX_CarController* car, bool engineState) {
  if (!car) {
    engine::Log::Error("Vehicle is missing!");
    return;
  }
  if (engineState) car->StartEngine();
  else car->KillEngine();
}

// A value such as 3 is logged and the old type kept. An accepted one reaches the HUD when
// VDX_MobileButtons next runs Layout.
void VDX_SceneManager::SetControlType(int type) {
  if (type < 0 || type > 2) {
    engine::Log::Warning("control type {} is not 0, 1 or 2; kept {}", type, VDX_Settings::Instance().controllerType);
    return;
  }
  VDX_Settings::Instance().controllerType = type;
}

void VDX_SceneManager::SetMobileController(bool enabled) { VDX_Settings::Instance().mobileControllerEnabled = enabled; }

}  // namespace vehicle
