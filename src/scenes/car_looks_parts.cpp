// The looks parts of a player car: wheel width and wheel manager, three spoilers, the two licence
// plates (an EU and a USA plate each, with their text) and the modification applier.
#include <string>

#include "garage/appearance/CarPlateSystem_Car.h"
#include "garage/appearance/GarageLooks.h"
#include "garage/appearance/KX_VehicleUpgrade_WheelManager.h"
#include "garage/appearance/WheelLength.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/text_mesh.h"
#include "platform/engine/world.h"
#include "platform/template/modification_applier.h"
#include "platform/template/spoiler_manager.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_customization.h"
#include "scenes/model_parts.h"

namespace scenes {
namespace {

using engine::Quat;
using engine::Shape;
using engine::Vec3;

// Three spoilers on the boot lid: a ducktail, a wing on posts and a tall wing with end plates.
void AddSpoilers(engine::World& w, engine::GameObject& root, Vec3 size, float top, float rear) {
  auto carbon = Look("SpoilerCarbon", {0.06f, 0.06f, 0.07f, 1}, 0.4f, 0.7f);
  auto alloy = Look("SpoilerAlloy", {0.6f, 0.62f, 0.66f, 1}, 0.9f, 0.7f);
  // The holder sits at the top of the body box, 0.22 in from its rear end, and the offsets below
  // count from there. The widths are shares of the car's: at 1.8 wide the ducktail lip is 0.82 of
  // it, 1.476.
  auto* set = Piece(w, &root, "Spoilers", Shape::Box, {}, {0, top, rear + 0.22f}, nullptr);
  const float wide = size.x;

  auto* duck = Piece(w, set, "Spoiler_Ducktail", Shape::Box, {}, {}, nullptr);
  auto* lip = Piece(w, duck, "Lip", Shape::Box, {wide * 0.82f, 0.05f, 0.24f}, {0, 0.03f, -0.08f}, carbon);
  lip->transform().SetLocalRotation(Quat::AngleAxis(-12, Vec3::Right()));

  auto* wing = Piece(w, set, "Spoiler_Wing", Shape::Box, {}, {}, nullptr);
  for (float side : {-1.f, 1.f})
    Piece(w, wing, side < 0 ? "PostL" : "PostR", Shape::Box, {0.05f, 0.2f, 0.07f}, {side * wide * 0.3f, 0.1f, -0.05f}, carbon);
  // The posts reach from 0 to 0.2 and the blade's underside is at 0.215 - 0.0175 = 0.1975, so they
  // meet without a gap. Changing the post height means moving the blade with it.
  Piece(w, wing, "Blade", Shape::Box, {wide * 0.86f, 0.035f, 0.28f}, {0, 0.215f, -0.08f}, carbon);

  auto* gt = Piece(w, set, "Spoiler_GT", Shape::Box, {}, {}, nullptr);
  for (float side : {-1.f, 1.f}) {
    Piece(w, gt, side < 0 ? "PostL" : "PostR", Shape::Box, {0.04f, 0.36f, 0.09f}, {side * wide * 0.24f, 0.18f, -0.1f}, alloy);
    Piece(w, gt, side < 0 ? "PlateL" : "PlateR", Shape::Box, {0.02f, 0.16f, 0.4f}, {side * wide * 0.5f, 0.37f, -0.16f},
          carbon);
  }
  auto* blade = Piece(w, gt, "Blade", Shape::Box, {wide, 0.035f, 0.36f}, {0, 0.37f, -0.16f}, carbon);
  blade->transform().SetLocalRotation(Quat::AngleAxis(-8, Vec3::Right()));

  // All three start switched off, so the car shows no spoiler until one is switched on.
  for (auto* s : {duck, wing, gt}) {
    s->AddComponent<tmpl::Spoiler>();
    s->SetActive(false);
  }
}

// One plate: its EU and USA plate objects, each with its text facing out along the holder's forward.
void AddPlate(engine::World& w, engine::GameObject& root, const std::string& name, Vec3 at, bool rearFacing,
              engine::Ref<engine::GameObject>& eu, engine::Ref<engine::GameObject>& usa,
              engine::Ref<engine::TextMesh>& euText, engine::Ref<engine::TextMesh>& usaText) {
  auto* holder = Piece(w, &root, name, Shape::Box, {}, at, nullptr);
  // The text is laid out facing the holder's forward, so the rear plate turns the whole holder
  // round instead of having its own layout.
  if (rearFacing) holder->transform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
  auto white = Look("PlateWhite", {0.95f, 0.95f, 0.93f, 1}, 0, 0.3f);
  auto blue = Look("PlateBlue", {0.05f, 0.2f, 0.7f, 1}, 0, 0.3f);
  auto cream = Look("PlateCream", {0.96f, 0.92f, 0.78f, 1}, 0, 0.3f);
  auto red = Look("PlateRed", {0.75f, 0.1f, 0.1f, 1}, 0, 0.3f);

  auto* euObj = Piece(w, holder, "Plate_EU", Shape::Box, {0.52f, 0.11f, 0.012f}, {}, white);
  // The band's left edge is at -0.2375 - 0.0225 = -0.26, flush with the plate's. At 0.014 thick it
  // stands 0.001 out of the plate on either side, so the two faces do not coincide.
  Piece(w, euObj, "Band", Shape::Box, {0.045f, 0.11f, 0.014f}, {-0.2375f, 0, 0}, blue);
  // The text sits 0.008 out, just ahead of the plate's face at 0.006 and the band's at 0.007, and
  // is moved right by about half the band's width to centre on the white part.
  auto* euLabel = Piece(w, euObj, "PlateText", Shape::Box, {}, {0.022f, 0, 0.008f}, nullptr);
  auto* t1 = euLabel->AddComponent<engine::TextMesh>();
  t1->characterSize = 0.075f;
  t1->maxWidth = 0.44f;

  auto* usaObj = Piece(w, holder, "Plate_USA", Shape::Box, {0.31f, 0.16f, 0.012f}, {}, cream);
  Piece(w, usaObj, "Header", Shape::Box, {0.31f, 0.03f, 0.014f}, {0, 0.065f, 0}, red);
  auto* usaLabel = Piece(w, usaObj, "PlateText", Shape::Box, {}, {0, -0.012f, 0.008f}, nullptr);
  auto* t2 = usaLabel->AddComponent<engine::TextMesh>();
  t2->characterSize = 0.07f;
  t2->maxWidth = 0.28f;
  t2->color = {0.1f, 0.12f, 0.35f, 1};

  eu = euObj;
  usa = usaObj;
  euText = t1;
  usaText = t2;
}

}  // namespace

void AddLooksParts(engine::World& w, engine::GameObject& root, Vec3 size, Vec3 center, float wheelWidth) {
  root.AddComponent<game::WheelLength>()->length = wheelWidth;
  auto* wheels = root.AddComponent<game::KX_VehicleUpgrade_WheelManager>();

  const float top = center.y + size.y * 0.5f, rear = center.z - size.z * 0.5f, front = center.z + size.z * 0.5f;
  AddSpoilers(w, root, size, top, rear);
  auto* spoilers = root.AddComponent<tmpl::SpoilerManager>();

  auto* plates = root.AddComponent<game::CarPlateSystem_Car>();
  const float plateY = center.y - size.y * 0.18f;
  // The text slots pair up by country, not by end: `plate` and `plate2` hold the EU texts,
  // `plate3` and `plate4` the USA ones. The extra 0.02 puts the plate clear of the body box.
  AddPlate(w, root, "PlateFront", {0, plateY, front + 0.02f}, false, plates->plate_EU, plates->plate_USA, plates->plate,
           plates->plate3);
  AddPlate(w, root, "PlateRear", {0, plateY, rear - 0.02f}, true, plates->plate_EU2, plates->plate_USA2, plates->plate2,
           plates->plate4);

  auto* applier = root.AddComponent<tmpl::ModificationApplier>();
  engine::Ref<game::KX_VehicleUpgrade_WheelManager> wm(wheels);
  engine::Ref<tmpl::SpoilerManager> sm(spoilers);
  // Each step holds a Ref and tests it, so a component that is gone when the step runs is skipped.
  applier->initializers.push_back([wm] {
    if (wm) wm->Initialize();
  });
  applier->initializers.push_back([sm] {
    if (sm) sm->Initialize();
  });
  // Camber and ride height as last saved with the vehicle package, on the showroom car as in the race.
  engine::Ref<vehicle::VDX_CarController> car(root.GetComponent<vehicle::VDX_CarController>());
  applier->initializers.push_back([car] {
    if (car) vehicle::VDX_Customization::LoadStats(car.get(), game::GarageLooks::HeldRanges());
  });
}

}  // namespace scenes
