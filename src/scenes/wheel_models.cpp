// Wheel models of the wheel list: a tyre with a dark barrel, spokes (or a disc) on the outer face in
// the rim colour and a centre cap, sized like the wheels of the car each comes from.
#include <cmath>
#include <string>

#include "economy/KX_PlayerCars.h"
#include "garage/appearance/KX_Wheels.h"
#include "platform/engine/log.h"
#include "platform/engine/render/material.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_data.h"
#include "scenes/model_parts.h"

namespace scenes {
namespace {

using engine::Vec3;

// The wheel's axle lies along local x, so the width goes into the x size and the diameter, twice
// the radius, into y and z. All pieces hang under one root object, which is what the caller
// receives.
engine::GameObject* BuildWheel(engine::World& w, const std::string& name, const game::KX_Wheels::Look& look, float radius,
                               float width) {
  auto* root = w.CreateObject(name);
  auto tyre = Look(name + "_Tyre", {0.05f, 0.05f, 0.05f, 1}, 0, 0.2f);
  auto barrel = Look(name + "_Barrel", {0.12f, 0.12f, 0.13f, 1}, 0.6f, 0.5f);
  auto rim = Look(name + "_Rim", look.rim, 0.85f, 0.8f);
  auto* t = Piece(w, root, "Tyre", engine::Shape::Wheel, {width, radius * 2, radius * 2}, {}, tyre);
  t->GetComponent<engine::Renderer>()->sharedMaterials.push_back(barrel);
  // The outer face is +x: the wheel manager mirrors the model for left-hand wheels.
  const float face = width * 0.5f + 0.012f;
  // Spokes and disc end at 60% of the radius, so a ring of tyre stays visible around them: a
  // radius of 0.33 gives a reach of 0.198.
  const float reach = radius * 0.6f;
  // A spoke count of 0 selects the solid disc. The spoke loop below then runs zero times, so its
  // division by the count is never reached.
  if (look.spokes == 0) {
    auto* disc = Piece(w, root, "Disc", engine::Shape::Cylinder, {reach * 2, 0.012f, reach * 2}, {face, 0, 0}, rim);
    // The cylinder is thin along its own y axis; the quarter turn about the forward axis points
    // that axis along x, so the disc lies flat on the outer face.
    disc->transform().SetLocalRotation(engine::Quat::AngleAxis(90, Vec3::Forward()));
  }
  for (int i = 0; i < look.spokes; ++i) {
    const float deg = 360.f * static_cast<float>(i) / static_cast<float>(look.spokes);
    const float rad = deg * 3.14159265f / 180.f;
    // Each spoke's centre sits half a reach from the hub, so the box runs from the axle out to the
    // full reach. With 5 spokes, spoke 1 stands at 72 degrees and its centre is offset by about
    // 0.31 of half the reach in y and 0.95 in z.
    auto* s = Piece(w, root, "Spoke" + std::to_string(i), engine::Shape::Box, {0.02f, reach, look.spokeWidth},
                    {face, std::cos(rad) * reach * 0.5f, std::sin(rad) * reach * 0.5f}, rim);
    // Turning by the same angle about x lines the box's long y side up with the direction its
    // centre was moved in; without it every spoke would stand upright.
    s->transform().SetLocalRotation(engine::Quat::AngleAxis(deg, Vec3::Right()));
  }
  const float cap = radius * 0.17f;
  // The cap is centred 0.008 further out than the spokes and is thicker than they are, so it
  // covers the point where they meet.
  Piece(w, root, "Cap", look.squareCap ? engine::Shape::Box : engine::Shape::Sphere, {0.04f, cap, cap},
        {face + 0.008f, 0, 0}, rim);
  return root;
}

}  // namespace

// Needs both the wheel list and the car list; if either is absent, no wheel model is registered. A
// name that already has a prefab keeps it.
void RegisterWheelModels() {
  const game::KX_Wheels* list = game::KX_Wheels::Instance();
  const game::KX_PlayerCars* cars = game::KX_PlayerCars::Instance();
  if (!list || !cars) return;
  list->CheckSources(*cars);
  for (const auto& row : list->wheels) {
    if (engine::Resources::HasPrefab(row.wheel)) continue;
    // These sizes stay in force when no source car is found (a negative index) or its data does
    // not load.
    float radius = 0.33f, width = 0.24f;
    const int source = game::KX_Wheels::SourceCar(row.wheel, *cars);
    const vehicle::VDX_CarData* data =
        source >= 0 ? vehicle::VDX_CarData::Load(cars->cars[static_cast<size_t>(source)].playerCar) : nullptr;
    if (data) {
      radius = data->wheelRadius;
      width = data->wheelWidth;
    } else {
      engine::Log::Warning("wheel model '{}': no source car data; a typical wheel's size is used", row.wheel);
    }
    const std::string name = row.wheel;
    const game::KX_Wheels::Look look = row.look;
    // The builder captures copies, because it can run long after this loop's locals are gone.
    engine::Resources::RegisterPrefab(
        name, [name, look, radius, width](engine::World& w) { return BuildWheel(w, name, look, radius, width); });
  }
}

}  // namespace scenes
