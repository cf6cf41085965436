#pragma once
// The game's parts of a player car model: run counters, the garage controller with its turbo, body and
// neon meshes, the chase camera's values, the interior swap and the lamp references; the root is tagged
// "Player". Composed with the vehicle package's car model of the same name.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Adds the game's parts to the car model `model` (a car list model name) built at `root`, before it wakes.
// A car that already carries them is left as it is.
void AddPlayerCarParts(engine::World& world, engine::GameObject& root, const std::string& model);

}  // namespace scenes
