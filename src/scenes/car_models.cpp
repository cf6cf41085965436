// Car models: one prefab per car-list row, named by the row's model. A body, a cabin and four wheels,
// coloured per car so the showroom tells them apart.
#include <memory>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "scenes/build.h"

namespace scenes {
namespace {

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color c, float metallic, float smooth) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", smooth);
  return m;
}

engine::Renderer* Part(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Shape shape,
                       engine::Vec3 size, engine::Vec3 at, std::shared_ptr<engine::Material> mat) {
  auto* o = w.CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials = {std::move(mat)};
  return r;
}

engine::GameObject* BuildCar(engine::World& w, const std::string& model, engine::Color paint) {
  auto* root = w.CreateObject(model);
  auto body = Paint(model + "_Body", paint, 0.6f, 0.7f);
  auto glass = Paint("Glass", {0.1f, 0.12f, 0.16f, 1}, 0.2f, 0.9f);
  auto tyre = Paint("Tyre", {0.05f, 0.05f, 0.05f, 1}, 0.0f, 0.2f);
  Part(w, root, "Body", engine::Shape::CarBody, {1.8f, 0.6f, 4.3f}, {0, 0.55f, 0}, body);
  Part(w, root, "Cabin", engine::Shape::Box, {1.5f, 0.45f, 2.0f}, {0, 1.05f, -0.2f}, glass);
  const engine::Vec3 wheels[4] = {{-0.8f, 0.34f, 1.35f}, {0.8f, 0.34f, 1.35f}, {-0.8f, 0.34f, -1.3f}, {0.8f, 0.34f, -1.3f}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) Part(w, root, names[i], engine::Shape::Wheel, {0.25f, 0.68f, 0.68f}, wheels[i], tyre);
  return root;
}

}  // namespace

void RegisterCarModels() {
  const auto* list = game::KX_PlayerCars::Instance();
  if (!list) return;
  static const engine::Color palette[] = {{0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.35f, 0.9f, 1}, {0.95f, 0.75f, 0.1f, 1},
                                          {0.1f, 0.7f, 0.3f, 1},  {0.9f, 0.9f, 0.92f, 1}, {0.12f, 0.12f, 0.14f, 1},
                                          {0.6f, 0.2f, 0.8f, 1},  {1.0f, 0.45f, 0.05f, 1}};
  for (size_t i = 0; i < list->cars.size(); ++i) {
    const std::string model = list->cars[i].playerCar;
    if (engine::Resources::HasPrefab(model)) continue;
    engine::Color c = palette[i % (sizeof palette / sizeof palette[0])];
    engine::Resources::RegisterPrefab(model, [model, c](engine::World& w) { return BuildCar(w, model, c); });
  }
}

}  // namespace scenes
