#pragma once
// Helpers of the model builders: a material and a drawn piece placed under a parent.
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/render/renderer.h"

namespace engine {
class GameObject;
class Material;
class World;
}  // namespace engine

namespace scenes {

// A material with a main colour, metallic and smoothness (glossiness).
std::shared_ptr<engine::Material> Look(const std::string& name, engine::Color c, float metallic, float smooth);
// A child of `parent` at local `at`, drawn as `shape` of `size` with `mat` (no renderer when mat is null).
engine::GameObject* Piece(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Shape shape,
                          engine::Vec3 size, engine::Vec3 at, std::shared_ptr<engine::Material> mat);

// Registers a wheel model prefab for every row of the wheel list (each once), sized like its source car's wheels.
void RegisterWheelModels();
// The looks parts of a player car: its wheel width and wheel manager, its spoiler set and manager, its
// two licence plates and the modification applier that sets wheels and spoiler up when the car is enabled.
void AddLooksParts(engine::World& w, engine::GameObject& root, engine::Vec3 bodySize, engine::Vec3 bodyCenter,
                   float wheelWidth);

}  // namespace scenes
