#include "scenes/player_car_parts.h"

#include <memory>

#include "driving/CameraSettings.h"
#include "driving/CarInterior.h"
#include "driving/CarUpgradeSystemController.h"
#include "driving/Car_Shadow_Transform.h"
#include "driving/Emission.h"
#include "driving/KX_EngineSmoke.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/RailGlance.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "platform/vehicle/vdx_car_light.h"
#include "scenes/model_parts.h"

namespace scenes {
namespace {

using engine::Vec3;

engine::GameObject* Child(engine::GameObject& root, const char* name) {
  engine::Transform* t = root.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// Engine layouts a car accepts, by the power of its stock engine.
void EngineLayouts(game::CarUpgradeSystemController& c, float powerKW) {
  if (powerKW < 120) {
    c.inline4 = c.inline5 = c.flat4 = c.rotary = true;
  } else if (powerKW < 250) {
    c.inline4 = c.inline6 = c.flat4 = c.flat6 = c.v6 = c.rotary = true;
  } else if (powerKW < 400) {
    c.inline6 = c.flat6 = c.v6 = c.v8 = c.v10 = true;
  } else {
    c.v8 = c.v10 = c.v12 = c.w16 = true;
  }
}

}  // namespace

void AddPlayerCarParts(engine::World& w, engine::GameObject& root, const std::string& model) {
  if (root.GetComponent<game::CarUpgradeSystemController>()) {
    engine::Log::Warning("car '{}' already carries its game parts; not added twice", model);
    return;
  }
  const vehicle::VDX_CarData* carData = vehicle::VDX_CarData::Load(model);
  if (!carData) engine::Log::Warning("car '{}': no data file; default camera values and engine layouts", model);

  // Where the parts go: the body mesh's box, or a typical car's.
  engine::GameObject* body = Child(root, "Body");
  Vec3 size{1.8f, 0.6f, 4.3f}, center{0, 0.6f, 0};
  if (auto* r = body ? body->GetComponent<engine::Renderer>() : nullptr) {
    size = r->size;
    center = body->transform().localPosition();
  } else {
    engine::Log::Warning("car '{}' has no body mesh 'Body'; it cannot be painted", model);
  }
  const float top = center.y + size.y * 0.5f, front = center.z + size.z * 0.5f;

  root.tag = "Player";
  root.AddComponent<game::KX_PlayerHandler>();
  auto* glance = root.AddComponent<game::RailGlance>();
  glance->noseHeight = center.y;
  glance->nose = front;
  glance->halfWidth = size.x * 0.5f;

  // Turbo models on the bonnet, one per stage, larger with each; Check() shows the stored stage's.
  auto* turbo = Piece(w, &root, "Turbo", engine::Shape::Box, {}, {0, top, front - size.z * 0.22f}, nullptr);
  auto alloy = Look("Turbo", {0.55f, 0.56f, 0.6f, 1}, 0.9f, 0.7f);
  for (int i = 0; i < 5; ++i) {
    const float s = 0.16f + 0.04f * static_cast<float>(i);
    auto* m = Piece(w, turbo, "Turbo" + std::to_string(i), engine::Shape::Cylinder, {s, s * 0.6f, s * 1.5f},
                    {0, s * 0.3f, 0}, alloy);
    m->SetActive(false);
  }

  // Underglow: a flat sheet under the car, black until a neon colour is stored.
  auto neonLook = Look("Neon", {0, 0, 0, 1}, 0, 0);
  neonLook->SetFloat("_GlowOnly", 1);
  neonLook->SetFloat("_SoftEdge", 0.6f);
  auto* neon = Piece(w, &root, "Neon", engine::Shape::Plane, {size.x * 1.3f, 0, size.z * 1.1f}, {0, 0.04f, center.z},
                     std::move(neonLook));

  auto* upgrades = root.AddComponent<game::CarUpgradeSystemController>();
  upgrades->carName = model;
  const auto* list = game::KX_PlayerCars::Instance();
  if (list)
    for (const auto& row : list->cars)
      if (row.playerCar == model) upgrades->fakeCarName = row.vehicleName;
  if (upgrades->fakeCarName.empty()) upgrades->fakeCarName = carData ? carData->displayName : model;
  upgrades->turbo = turbo;
  upgrades->bodyMat = body;
  upgrades->neonMat = neon;
  EngineLayouts(*upgrades, carData ? carData->powerKW : 0);

  auto* camera = root.AddComponent<game::CameraSettings>();
  if (carData) {
    camera->distance = carData->cameraDistance;
    camera->height = carData->cameraHeight;
    camera->pitchAngle = carData->cameraPitch;
  } else if (auto* profile = root.GetComponent<vehicle::VDX_CameraProfile>()) {
    camera->distance = profile->distance;
    camera->height = profile->height;
    camera->pitchAngle = profile->pitchAngle;
  }

  // Exterior trim (mirrors) hidden and a dashboard shown when the camera sits in the driver's seat.
  auto* exterior = Piece(w, &root, "Exterior", engine::Shape::Box, {}, {0, 0, 0}, nullptr);
  auto trim = Look("Trim", {0.08f, 0.08f, 0.09f, 1}, 0.3f, 0.6f);
  for (float side : {-1.f, 1.f})
    Piece(w, exterior, side < 0 ? "MirrorL" : "MirrorR", engine::Shape::Box, {0.18f, 0.1f, 0.08f},
          {side * (size.x * 0.5f + 0.06f), top + 0.12f, center.z + size.z * 0.12f}, trim);
  auto* interior = Piece(w, &root, "Interior", engine::Shape::Box, {}, {0, 0, 0}, nullptr);
  Piece(w, interior, "Dashboard", engine::Shape::Box, {size.x * 0.8f, 0.18f, 0.3f}, {0, top + 0.1f, 0.75f}, trim);
  Piece(w, interior, "SteeringWheel", engine::Shape::Cylinder, {0.36f, 0.36f, 0.04f}, {-0.35f, top + 0.25f, 0.55f},
        trim);
  interior->SetActive(false);
  auto* swap = root.AddComponent<game::CarInterior>();
  swap->carExterior = exterior;
  swap->carInterior = interior;
  swap->body = body;

  auto* lamps = root.AddComponent<game::Emission>();
  lamps->f_Light = Child(root, "FrontLights");
  lamps->r_Light = Child(root, "RearLights");
  lamps->carController = root.GetComponent<vehicle::VDX_CarController>();
  // The brake lamp is the game's to switch (by the held pedal, or by the stream on the other phone), so the
  // package's own brake-input lamp is taken over: its light stays on and the object's active flag shows it.
  engine::GameObject* brake = Child(root, "BrakeLight");
  if (!brake) {
    brake = Piece(w, &root, "BrakeLight", engine::Shape::Box, {}, {0, center.y + size.y * 0.15f, center.z - size.z * 0.5f},
                  nullptr);
    brake->AddComponent<engine::Light>()->range = 4;
  }
  if (auto* packageLamp = brake->GetComponent<vehicle::VDX_CarLight>()) packageLamp->SetEnabled(false);
  if (auto* light = brake->GetComponent<engine::Light>()) {
    light->color = {1, 0.05f, 0.05f, 1};
    light->intensity = 1;
    light->SetEnabled(true);
  }
  auto lit = Look("BrakeLamp", {1, 0.08f, 0.06f, 1}, 0, 0.8f);
  lit->SetColor("_EmissionColor", {3, 0.2f, 0.15f, 1});
  lit->EnableKeyword("_EMISSION");
  for (float side : {-1.f, 1.f})
    Piece(w, brake, side < 0 ? "BrakeLampL" : "BrakeLampR", engine::Shape::Box, {0.3f, 0.08f, 0.04f},
          {side * size.x * 0.36f, 0, -0.01f}, lit);
  brake->SetActive(false);
  lamps->rearLight = brake;

  // Engine smoke from the bonnet, off until the first frame reads the damage.
  auto* smokeObj = Piece(w, &root, "EngineSmoke", engine::Shape::Box, {}, {0, top, front - size.z * 0.15f}, nullptr);
  auto* smoke = smokeObj->AddComponent<engine::ParticleSystem>();
  smoke->startColor = {0.25f, 0.25f, 0.27f, 0.6f};
  smoke->rateOverTime = 25;
  smoke->SetEmissionEnabled(false);
  smokeObj->AddComponent<game::KX_EngineSmoke>();

  // A dark sheet under the car, put at the wheels' road height once the car has settled.
  auto* shadow = Piece(w, &root, "CarShadow", engine::Shape::Plane, {size.x * 1.05f, 0, size.z * 1.02f},
                       {0, 0.03f, center.z}, Look("CarShadow", {0, 0, 0, 0.6f}, 0, 0));
  shadow->GetComponent<engine::Renderer>()->sharedMaterial()->SetFloat("_SoftEdge", 0.45f);
  shadow->GetComponent<engine::Renderer>()->receiveShadows = false;
  shadow->AddComponent<game::Car_Shadow_Transform>();

  AddLooksParts(w, root, size, center, carData ? carData->wheelWidth : 0.24f);
}

}  // namespace scenes
