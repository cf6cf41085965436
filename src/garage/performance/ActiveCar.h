#pragma once
// The car the garage works on: the vehicle package's active player vehicle and its garage controller.
#include "platform/engine/object.h"

namespace engine {
class World;
}
namespace vehicle {
class VDX_SceneManager;
class VDX_CarController;
}  // namespace vehicle

namespace game {

class CarUpgradeSystemController;

// The active car's garage controller (through `sceneManager`, else the world's), or null after a log line
// naming `who`.
CarUpgradeSystemController* ActiveCarUpgrades(const engine::Ref<vehicle::VDX_SceneManager>& sceneManager,
                                              engine::World& world, const char* who);

}  // namespace game
