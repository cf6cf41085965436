/*
 * A press takes two steps: PressedButton binds the active car and flips `pressed`, then a lamp
 * handler acts on that result. PressedButton has to run first, or the handler repeats the previous
 * state on the previously bound car. The indicator and hazard handlers store the state before
 * looking for lamps, so it is kept even with no car bound.
 */
#include "driving/PressingButton.h"

#include "driving/Emission.h"
#include "platform/engine/prefs.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {
namespace {

// The lamps of the car bound at the last press; a car without them is left alone.
Emission* LampsOf(const engine::Ref<engine::GameObject>& car) { return car ? car->GetComponent<Emission>() : nullptr; }

constexpr const char* kKeys[] = {"LeftIndicatorPressed", "RightIndicatorPressed", "HazardLightPressed"};

}  // namespace

void PressingButton::Start() {
  // Only a missing key gets 0, so a state stored earlier survives.
  for (const char* key : kKeys)
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
}

void PressingButton::PressedButton() {
  auto* manager = vdxSceneManager ? vdxSceneManager.get() : vehicle::VDX_SceneManager::Instance(world());
  auto* active = manager->activePlayerVehicle.get();
  car = active ? &active->gameObject() : nullptr;
  pressed = !pressed;
}

void PressingButton::LeftIndicator() {
  engine::Prefs::SetInt("LeftIndicatorPressed", pressed ? 1 : 0);
  if (auto* e = LampsOf(car)) pressed ? e->LeftIndicatorOn() : e->LeftIndicatorOff();
}

void PressingButton::RightIndicator() {
  engine::Prefs::SetInt("RightIndicatorPressed", pressed ? 1 : 0);
  if (auto* e = LampsOf(car)) pressed ? e->RightIndicatorOn() : e->RightIndicatorOff();
}

void PressingButton::HazardLights() {
  engine::Prefs::SetInt("HazardLightPressed", pressed ? 1 : 0);
  if (auto* e = LampsOf(car)) pressed ? e->HazardLightsOn() : e->HazardLightsOff();
}

void PressingButton::RearLights() {
  // Neither `pressed` nor a stored key plays a part here.
  if (auto* e = LampsOf(car)) e->RearLights();
}

}  // namespace game
