#pragma once
// What the looks editors share: the car shown in the showroom and the timed not-enough notices.
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class CarUpgradeSystemController;

// The vehicle package's active player vehicle when it is shown; else the first active car of the scene
// (the showroom shows one car at a time). Null when no car is shown.
vehicle::VDX_CarController* ShownCar(engine::World& w, vehicle::VDX_SceneManager* sceneManager = nullptr);
// The garage controller of the shown car, or null.
CarUpgradeSystemController* ShownCarUpgrades(engine::World& w, vehicle::VDX_SceneManager* sceneManager = nullptr);
// The root object of the vehicle package's active player vehicle while it is shown, or null.
engine::GameObject* ShownCarRoot(engine::World& w);

// The first active, enabled T of the scene; in the showroom that is the one on the shown car, which is looked
// at first, so that a list of shop buttons each asking costs no scan of the whole scene per button.
template <typename T>
T* ShownCarPart(engine::World& w) {
  if (engine::GameObject* root = ShownCarRoot(w))
    if (T* t = root->GetComponent<T>(); t && t->enabled()) return t;
  return w.FindObjectOfType<T>();
}

// Shows `notice` for `seconds` of game time, then hides it (the editors' not-enough notices).
engine::Routine ShowFor(engine::Ref<engine::GameObject> notice, double seconds);
// How long every not-enough notice of the looks garage stays.
constexpr double kNoticeSeconds = 5;

}  // namespace game
