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

// Shows `notice` for `seconds` of game time, then hides it (the editors' not-enough notices).
engine::Routine ShowFor(engine::Ref<engine::GameObject> notice, double seconds);
// How long every not-enough notice of the looks garage stays.
constexpr double kNoticeSeconds = 5;

}  // namespace game
