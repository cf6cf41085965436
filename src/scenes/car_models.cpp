// Car models: one prefab per car-list row, named by the row's model and built from its data file
// assets/data/cars/<model>.json (body, paint, wheels, engine, gearbox and the rest).
#include <memory>
#include <string>
#include <vector>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/log.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/build.h"
#include "scenes/model_parts.h"
#include "scenes/player_car_parts.h"

namespace scenes {
namespace {

engine::GameObject* BuildPhysicalCar(engine::World& w, const std::string& model) {
  if (const vehicle::VDX_CarData* data = vehicle::VDX_CarData::Load(model)) return vehicle::BuildCar(w, model, *data);
  // The data file was refused (and logged): a stock car keeps the showroom and the race going.
  static const vehicle::VDX_CarData stock = [] {
    vehicle::VDX_CarData s;
    s.torqueCurve = {{900, 180}, {3000, 250}, {5000, 270}, {7000, 210}};
    return s;
  }();
  return vehicle::BuildCar(w, model, stock);
}

std::shared_ptr<engine::Material> LensMaterial(const char* name, engine::Color c, float glow) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", 0.9f);
  m->SetColor("_EmissionColor", {c.r * glow, c.g * glow, c.b * glow, 1});
  m->EnableKeyword("_EMISSION");
  return m;
}

// Lenses at the lamp positions, so the light clusters show whether the lamps are on or not.
void AddLampLenses(engine::World& w, engine::GameObject& root) {
  static const auto head = LensMaterial("HeadlampLens", {0.95f, 0.95f, 0.9f, 1}, 0.35f);
  static const auto tail = LensMaterial("TailLampLens", {0.75f, 0.04f, 0.04f, 1}, 0.6f);
  struct Lens {
    const char* lamp;
    const std::shared_ptr<engine::Material>* mat;
    float inward;  // towards the car's middle, so the lens sits on the body's face
  };
  for (const Lens& l : {Lens{"FrontLights/HeadlightL", &head, -0.03f}, Lens{"FrontLights/HeadlightR", &head, -0.03f},
                        Lens{"RearLights/TailL", &tail, 0.03f}, Lens{"RearLights/TailR", &tail, 0.03f}}) {
    engine::Transform* t = root.transform().Find(l.lamp);
    if (!t) continue;
    auto* o = w.CreateObject("Lens", t);
    o->transform().SetLocalPosition({0, 0, l.inward});
    auto* r = o->AddComponent<engine::Renderer>();
    r->size = {0.36f, 0.11f, 0.08f};
    r->castShadows = false;
    r->sharedMaterials = {*l.mat};
  }
}

// Blue-white flames from the exhaust while the nitrous boosts; only reads the car.
class NitrousFlames : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_CarController> car;
  std::vector<engine::Ref<engine::ParticleSystem>> flames;

 protected:
  void Update() override {
    auto* c = car.get();
    const bool on = c && c->boosting;
    for (auto& ref : flames)
      if (auto* f = ref.get(); f && f->emissionEnabled() != on) f->SetEmissionEnabled(on);
  }
};

void AddNitrousFlames(engine::World& w, engine::GameObject& root) {
  auto* car = root.GetComponent<vehicle::VDX_CarController>();
  engine::Transform* bodyT = root.transform().Find("Body");
  auto* body = bodyT ? bodyT->gameObject().GetComponent<engine::Renderer>() : nullptr;
  if (!car || !body) return;
  const engine::Vec3 c = bodyT->localPosition(), size = body->size;
  auto* flames = root.AddComponent<NitrousFlames>();
  flames->car.Reset(car);
  for (float side : {-1.f, 1.f}) {
    auto* o = w.CreateObject(side < 0 ? "NitrousFlameL" : "NitrousFlameR", &root.transform());
    o->transform().SetLocalPosition({side * size.x * 0.28f, c.y - size.y * 0.35f, c.z - size.z * 0.5f - 0.08f});
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->startColor = {0.55f, 0.7f, 1, 1};
    p->endColor = {1, 0.45f, 0.1f, 0};
    p->rateOverTime = 90;
    p->startLifetime = 0.18f;
    p->startSize = 0.28f;
    p->endSize = 0.1f;
    p->startVelocity = {0, 0, -7};
    p->spread = 0.5f;
    p->lift = 0;
    p->additive = true;
    p->SetEmissionEnabled(false);
    flames->flames.emplace_back(p);
  }
}

// How a style's glass cabin sits on the body, against the cabin box of the data file (which stays the
// collider): its length and height as shares of the box, and how far back it moves (a share of the body's
// length; negative moves it forward).
struct CabinFit {
  float length, height, back;
};

CabinFit FitOf(engine::BodyStyle style) {
  using S = engine::BodyStyle;
  switch (style) {
    case S::Hatch: return {1.35f, 1.04f, 0.12f};
    case S::Sedan: return {1.05f, 1, 0};
    case S::Coupe: return {1, 0.9f, 0};
    case S::Fastback: return {1.25f, 0.92f, 0.08f};
    case S::Rally: return {1.05f, 1.08f, 0.02f};
    case S::Muscle: return {0.95f, 0.88f, 0.03f};
    case S::Super: return {1, 0.85f, -0.04f};
    case S::Hyper: return {1.1f, 0.8f, -0.07f};
    case S::Suv: return {1.45f, 1.4f, 0.13f};
    case S::Van: return {1.6f, 1.5f, 0.1f};
    default: return {1, 1, 0};
  }
}

// The cabin drawn in the body's style: a child of the cabin box, which keeps its collider and hides its own
// drawing.
void FitCabin(engine::World& w, engine::GameObject& root) {
  engine::Transform* bodyT = root.transform().Find("Body");
  engine::Transform* cabinT = root.transform().Find("Cabin");
  auto* body = bodyT ? bodyT->gameObject().GetComponent<engine::Renderer>() : nullptr;
  auto* cabin = cabinT ? cabinT->gameObject().GetComponent<engine::Renderer>() : nullptr;
  if (!body || !cabin) return;
  const CabinFit fit = FitOf(body->bodyStyle);
  auto* glass = w.CreateObject("CabinGlass", cabinT);
  const engine::Vec3 size = cabin->size;
  glass->transform().SetLocalPosition({0, size.y * (fit.height - 1) * 0.5f, -fit.back * body->size.z});
  auto* r = glass->AddComponent<engine::Renderer>();
  r->shape = engine::Shape::CarCabin;
  r->bodyStyle = body->bodyStyle;
  r->size = {size.x, size.y * fit.height, size.z * fit.length};
  r->castShadows = cabin->castShadows;
  r->sharedMaterials = cabin->sharedMaterials;
  cabin->SetEnabled(false);
}

// The physical car with the game's parts: run counters, garage choices, cameras, lamps.
engine::GameObject* BuildModel(engine::World& w, const std::string& model) {
  engine::GameObject* root = BuildPhysicalCar(w, model);
  if (root) {
    AddPlayerCarParts(w, *root, model);
    AddLampLenses(w, *root);
    FitCabin(w, *root);
    AddNitrousFlames(w, *root);
  }
  return root;
}

}  // namespace

void RegisterCarModels() {
  RegisterWheelModels();
  const auto* list = game::KX_PlayerCars::Instance();
  if (!list) return;
  for (const auto& row : list->cars) {
    const std::string model = row.playerCar;
    if (engine::Resources::HasPrefab(model)) continue;
    engine::Resources::RegisterPrefab(model, [model](engine::World& w) { return BuildModel(w, model); });
  }
}

}  // namespace scenes
