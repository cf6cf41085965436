/*
 * Keeps four upgrade levels and a nitrous flag for one car, reads them from the preferences on
 * waking and turns them into the car controller's figures. Awake and each upgrade call end in
 * Apply, which works from stock values captured once, so the controller must still hold its
 * untouched figures the first time Apply finds it. The stored keys start with the car object's
 * name, so two cars of the same name share their levels.
 */
#include "platform/template/upgrade_manager.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace tmpl {

using engine::Prefs;

UpgradeManager* UpgradeManager::Instance() {
  auto* w = engine::World::Current();
  return w ? w->FindObjectOfType<UpgradeManager>() : nullptr;
}

vehicle::VDX_CarController* UpgradeManager::Car() {
  if (!car_) car_ = GetComponent<vehicle::VDX_CarController>();
  return car_.get();
}

std::string UpgradeManager::Key(const char* suffix) const { return gameObject().name + suffix; }

void UpgradeManager::Awake() {
  // A stored level outside the range is pulled in before it can scale anything: 9 counts as 5, -1
  // as 0.
  auto clampLevel = [](int v) { return std::clamp(v, 0, kMaxLevel); };
  engine_ = clampLevel(Prefs::GetInt(Key("_EngineLevel")));
  handling_ = clampLevel(Prefs::GetInt(Key("_HandlingLevel")));
  brake_ = clampLevel(Prefs::GetInt(Key("_BrakeLevel")));
  speed_ = clampLevel(Prefs::GetInt(Key("_SpeedLevel")));
  nos_ = Prefs::GetInt(Key("_NOS")) == 1;
  Apply();
}

void UpgradeManager::Apply() {
  vehicle::VDX_CarController* c = Car();
  if (!c) {
    engine::Log::Warning("upgrade manager on '{}': no car controller; levels not applied", gameObject().name);
    return;
  }
  // Captured once only: a second capture would take already raised figures for stock.
  if (!stockTaken_) {
    stockTaken_ = true;
    stockTorque_ = c->maxEngineTorque;
    stockDownForce_ = c->downForce;
    stockBrake_ = c->brakeTorque;
    stockSpeed_ = c->maxSpeed;
  }
  // From the stock values each time, so re-applying never compounds.
  c->maxEngineTorque = stockTorque_ * (1 + engineStep * static_cast<float>(engine_));
  // With the default step of 0.08, level 3 gives 1.24 times the stock down force.
  c->downForce = stockDownForce_ * (1 + handlingStep * static_cast<float>(handling_));
  c->brakeTorque = stockBrake_ * (1 + brakeStep * static_cast<float>(brake_));
  c->maxSpeed = stockSpeed_ * (1 + speedStep * static_cast<float>(speed_));
  // Only ever switched on here, so a car that has nitrous from its own set-up keeps it when none
  // was bought.
  if (nos_) c->useNOS = true;
}

int UpgradeManager::Raise(int& level, const char* suffix) {
  // level refers to the member itself, so Apply below already sees the raised value.
  level = std::min(level + 1, kMaxLevel);
  Prefs::SetInt(Key(suffix), level);
  Apply();
  return level;
}

void UpgradeManager::UpgradeEngine() { Raise(engine_, "_EngineLevel"); }
void UpgradeManager::UpgradeHandling() { Raise(handling_, "_HandlingLevel"); }
void UpgradeManager::UpgradeBrake() { Raise(brake_, "_BrakeLevel"); }
void UpgradeManager::UpgradeSpeed() { Raise(speed_, "_SpeedLevel"); }

void UpgradeManager::UpgradeNOS() {
  nos_ = true;
  Prefs::SetInt(Key("_NOS"), 1);
  Apply();
}

}  // namespace tmpl
