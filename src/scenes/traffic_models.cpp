// Traffic car models: hatchback, sedan, van and bus, each a dynamic body on the traffic layer with a
// solid box (what the player's side rays and bumpers meet), a slightly smaller trigger box inside it (the
// pool's overlap test; being inside, a ray from outside always meets the solid box first), painted body
// parts for TrafficCar_Color, a glass cabin, wheels and lit lamps. The body and cabin are drawn in a body
// style fitting the car; the solid box is still measured from the plain parts, so the shapes change
// nothing the physics sees.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "driving/TrafficCar_Color.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"
#include "scenes/race_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Shape;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr float kClearance = 0.15f;  // the solid box starts this high, clear of the ground

// What is drawn: the body in a style from its underside up to `bodyTop`, the glass (a raked cabin, or a
// box for a window band), and a second painted part on top (a roof panel on the cabin, a roof pod).
struct Look {
  engine::BodyStyle style;
  float bodyTop;       // y of the drawn body's top
  Shape glassShape;
  Vec3 glass, glassAt;
  Vec3 top, topAt;
  float noseInset;     // m the head lamps sit back from the box's front, onto the style's nose
};

struct Kind {
  const char* name;
  Vec3 body;           // lower body: width, height, length
  float bodyBottom;    // y of its underside
  const char* upperName;
  Vec3 upper;          // upper part the solid box reaches to (roof, or the van's and bus's box above the body)
  Vec3 upperAt;
  Vec3 glass;          // glasshouse or window band, likewise
  Vec3 glassAt;
  float wheelRadius;
  float frontAxle, rearAxle;  // z of the axles
  float minKmh, maxKmh;
  float mass;          // kg: how hard a hit shoves it
  Look look;
};

using S = engine::BodyStyle;
const Kind kKinds[] = {
    {"Traffic_Hatchback", {1.8f, 0.62f, 3.8f}, 0.22f, "Roof", {1.5f, 0.06f, 1.6f}, {0, 1.36f, -0.35f},
     {1.58f, 0.5f, 1.8f}, {0, 1.08f, -0.35f}, 0.3f, 1.2f, -1.2f, 50, 85, 1100,
     {S::Hatch, 0.84f, Shape::CarCabin, {1.5f, 0.52f, 2.3f}, {0, 1.1f, -0.45f}, {1.22f, 0.05f, 1.18f}, {0, 1.38f, -0.86f}, 0.14f}},
    {"Traffic_Sedan", {1.9f, 0.6f, 4.5f}, 0.2f, "Roof", {1.58f, 0.06f, 1.9f}, {0, 1.3f, -0.25f},
     {1.64f, 0.48f, 2.1f}, {0, 1.03f, -0.25f}, 0.32f, 1.4f, -1.4f, 55, 90, 1400,
     {S::Sedan, 0.8f, Shape::CarCabin, {1.58f, 0.52f, 2.4f}, {0, 1.06f, -0.2f}, {1.26f, 0.05f, 1.0f}, {0, 1.34f, -0.22f}, 0.11f}},
    {"Traffic_Van", {2.0f, 1.0f, 4.9f}, 0.25f, "Upper", {1.95f, 0.95f, 3.7f}, {0, 1.72f, -0.55f},
     {1.85f, 0.55f, 0.9f}, {0, 1.6f, 1.75f}, 0.36f, 1.6f, -1.6f, 45, 75, 2200,
     {S::Van, 2.195f, Shape::CarCabin, {2.04f, 0.55f, 1.5f}, {0, 1.62f, 1.73f}, {1.8f, 0.06f, 3.4f}, {0, 2.22f, -0.55f}, 0.02f}},
    {"Traffic_Bus", {2.5f, 1.5f, 11.5f}, 0.3f, "Upper", {2.5f, 0.35f, 11.5f}, {0, 2.95f, 0},
     {2.52f, 0.95f, 11.0f}, {0, 2.3f, 0}, 0.5f, 3.8f, -3.3f, 40, 65, 11000,
     {S::Van, 3.125f, Shape::Box, {2.52f, 0.95f, 10.5f}, {0, 2.3f, -0.3f}, {2.1f, 0.16f, 8.0f}, {0, 3.2f, -0.5f}, 0.02f}},
};

MaterialPtr Paint(const std::string& name, Color c, float metallic, float smooth) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", smooth);
  return m;
}

MaterialPtr Lamp(const std::string& name, Color c, float glow) {
  auto m = Paint(name, c, 0, 0.9f);
  m->SetColor("_EmissionColor", {c.r * glow, c.g * glow, c.b * glow, 1});
  m->EnableKeyword("_EMISSION");
  return m;
}

// Made once and shared by every copy, so a pool of cars holds a handful of materials.
struct Materials {
  std::vector<MaterialPtr> bodyColors{
      Paint("TrafficPaint_White", {0.9f, 0.9f, 0.9f, 1}, 0.4f, 0.6f),
      Paint("TrafficPaint_Silver", {0.62f, 0.64f, 0.67f, 1}, 0.8f, 0.7f),
      Paint("TrafficPaint_Black", {0.06f, 0.06f, 0.07f, 1}, 0.5f, 0.7f),
      Paint("TrafficPaint_Red", {0.7f, 0.08f, 0.07f, 1}, 0.5f, 0.6f),
      Paint("TrafficPaint_Blue", {0.1f, 0.22f, 0.55f, 1}, 0.5f, 0.6f),
      Paint("TrafficPaint_Green", {0.14f, 0.4f, 0.22f, 1}, 0.4f, 0.5f),
      Paint("TrafficPaint_Yellow", {0.9f, 0.72f, 0.1f, 1}, 0.3f, 0.5f),
      Paint("TrafficPaint_Beige", {0.72f, 0.64f, 0.5f, 1}, 0.3f, 0.4f),
  };
  MaterialPtr glass = Paint("TrafficGlass", {0.08f, 0.1f, 0.13f, 1}, 0.2f, 0.95f);
  MaterialPtr tyre = Paint("TrafficTyre", {0.05f, 0.05f, 0.05f, 1}, 0, 0.2f);
  MaterialPtr rearLamp = Lamp("TrafficRearLamp", {0.9f, 0.05f, 0.03f, 1}, 2.5f);
  MaterialPtr headLamp = Lamp("TrafficHeadLamp", {1, 0.95f, 0.82f, 1}, 1.5f);
};

engine::GameObject* Part(engine::World& w, engine::GameObject* root, const std::string& name, Shape shape, Vec3 size,
                         Vec3 at, MaterialPtr mat) {
  auto* o = w.CreateObject(name, &root->transform());
  o->layer = kTrafficLayer;
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials = {std::move(mat)};
  return o;
}

engine::GameObject* BuildTrafficCar(engine::World& w, const Kind& k, const Materials& m) {
  auto* root = w.CreateObject(k.name);
  root->layer = kTrafficLayer;
  const float halfW = k.body.x * 0.5f, halfL = k.body.z * 0.5f;
  const float bodyY = k.bodyBottom + k.body.y * 0.5f;
  const MaterialPtr& paint = m.bodyColors[0];

  const Look& look = k.look;
  const float drawnHeight = look.bodyTop - k.bodyBottom;
  auto* body = Part(w, root, "Body", Shape::CarBody, {k.body.x, drawnHeight, k.body.z},
                    {0, k.bodyBottom + drawnHeight * 0.5f, 0}, paint);
  body->GetComponent<engine::Renderer>()->bodyStyle = look.style;
  auto* upper = Part(w, root, k.upperName, Shape::Box, look.top, look.topAt, paint);
  auto* glass = Part(w, root, "Glass", look.glassShape, look.glass, look.glassAt, m.glass);
  glass->GetComponent<engine::Renderer>()->bodyStyle = look.style;
  const float mirrorY = k.bodyBottom + k.body.y + 0.1f, mirrorZ = look.glassAt.z + look.glass.z * 0.5f - 0.1f;
  auto* mirrorL = Part(w, root, "MirrorL", Shape::Box, {0.18f, 0.12f, 0.1f}, {-halfW - 0.08f, mirrorY, mirrorZ}, paint);
  auto* mirrorR = Part(w, root, "MirrorR", Shape::Box, {0.18f, 0.12f, 0.1f}, {halfW + 0.08f, mirrorY, mirrorZ}, paint);

  const float wr = k.wheelRadius, wx = halfW - 0.12f;
  const struct { const char* name; float x, z; } wheels[] = {
      {"WheelFL", -wx, k.frontAxle}, {"WheelFR", wx, k.frontAxle}, {"WheelRL", -wx, k.rearAxle}, {"WheelRR", wx, k.rearAxle}};
  for (const auto& wh : wheels) Part(w, root, wh.name, Shape::Wheel, {0.24f, wr * 2, wr * 2}, {wh.x, wr, wh.z}, m.tyre);

  const float lampY = bodyY + k.body.y * 0.2f, lampX = halfW - 0.25f;
  Part(w, root, "RearLampL", Shape::Box, {0.32f, 0.14f, 0.05f}, {-lampX, lampY, -halfL - 0.02f}, m.rearLamp);
  Part(w, root, "RearLampR", Shape::Box, {0.32f, 0.14f, 0.05f}, {lampX, lampY, -halfL - 0.02f}, m.rearLamp);
  const float headZ = halfL + 0.02f - look.noseInset;
  Part(w, root, "HeadLampL", Shape::Box, {0.3f, 0.12f, 0.05f}, {-lampX, lampY, headZ}, m.headLamp);
  Part(w, root, "HeadLampR", Shape::Box, {0.3f, 0.12f, 0.05f}, {lampX, lampY, headZ}, m.headLamp);

  // Bodies: solid box from the clearance to the top of the highest part; the trigger box 5 cm inside it.
  const float top = std::max(k.bodyBottom + k.body.y, std::max(k.upperAt.y + k.upper.y * 0.5f, k.glassAt.y + k.glass.y * 0.5f));
  const Vec3 size{k.body.x, top - kClearance, k.body.z};
  const Vec3 center{0, kClearance + size.y * 0.5f, 0};
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->mass = k.mass;
  auto* solid = root->AddComponent<engine::BoxCollider>();
  solid->center = center;
  solid->size = size;
  // The trigger's object sits at the box's centre: the pool measures from the collider's own position.
  auto* triggerObj = w.CreateObject("TriggerBox", &root->transform());
  triggerObj->layer = kTrafficLayer;
  triggerObj->transform().SetLocalPosition(center);
  auto* trigger = triggerObj->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = size - Vec3{0.1f, 0.1f, 0.1f};

  auto* car = root->AddComponent<tmpl::TrafficCar>();
  car->minimumSpeed = k.minKmh;
  car->maximumSpeed = k.maxKmh;
  car->triggerBox = trigger;
  auto* color = root->AddComponent<game::TrafficCar_Color>();
  color->materialList = m.bodyColors;
  color->bodyMesh = {body, upper, mirrorL, mirrorR};
  return root;
}

}  // namespace

std::vector<std::string> TrafficModelNames() {
  std::vector<std::string> names;
  for (const Kind& k : kKinds) names.emplace_back(k.name);
  return names;
}

void RegisterTrafficModels() {
  static const auto materials = std::make_shared<Materials>();
  for (const Kind& k : kKinds) {
    if (engine::Resources::HasPrefab(k.name)) continue;
    engine::Resources::RegisterPrefab(k.name, [&k](engine::World& w) { return BuildTrafficCar(w, k, *materials); });
  }
}

}  // namespace scenes
