#pragma once
// The build list: scene 0 the menu, and the prefabs of the car models.
namespace engine {
class World;
}

namespace scenes {

constexpr int kMenuScene = 0;

// Registers every scene of the build with the world and every prefab with the resources.
void RegisterBuild(engine::World& world);
void RegisterCarModels();
void BuildMenu(engine::World& world);

}  // namespace scenes
