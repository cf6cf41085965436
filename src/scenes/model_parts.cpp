/*
 * Makes materials and places pieces under a parent; one material from Look can go to several Piece
 * calls, which then share it.
 */
#include "scenes/model_parts.h"

#include "platform/engine/render/material.h"
#include "platform/engine/world.h"

namespace scenes {

std::shared_ptr<engine::Material> Look(const std::string& name, engine::Color c, float metallic, float smooth) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", smooth);
  return m;
}

engine::GameObject* Piece(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Shape shape,
                          engine::Vec3 size, engine::Vec3 at, std::shared_ptr<engine::Material> mat) {
  // The parent is dereferenced here, so it must not be null.
  auto* o = w.CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  // With no material, shape and size go unused and the object is just a transform to group other
  // pieces under.
  if (mat) {
    auto* r = o->AddComponent<engine::Renderer>();
    r->shape = shape;
    r->size = size;
    r->castShadows = false;
    r->sharedMaterials = {std::move(mat)};
  }
  return o;
}

}  // namespace scenes
