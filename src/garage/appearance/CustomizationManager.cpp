/*
 * Panel calls are passed on to the shop button at a given child position, which does the actual
 * mounting and selling. Opening a panel clears its tapped flag, a tap sets it, and a purchase
 * needs it. Purchases take the button index from Prefs, not from the last tap call, while leaving
 * looks up a selection stored under the car's own key. Wheels and spoilers follow the same path
 * with separate flags, containers and keys.
 */
#include "garage/appearance/CustomizationManager.h"

#include "garage/appearance/KX_UIModificationWheel.h"
#include "garage/appearance/KX_UI_Spoiler.h"
#include "garage/appearance/KX_VehicleUpgrade_WheelManager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"
#include "platform/template/spoiler_manager.h"
#include "platform/vehicle/vdx_customization.h"

namespace game {

using engine::Prefs;

// Finds child `index` and returns its T component. The result is null for an unset container, an
// index outside 0 to childCount - 1 (with a warning, 5 of 5 buttons for example), or a child
// without a T, so callers test it before use.
template <typename T>
T* CustomizationManager::Button(const engine::Ref<engine::GameObject>& container, int index, const char* what) const {
  if (!container) return nullptr;
  engine::Transform& c = container->transform();
  if (index < 0 || index >= c.childCount()) {
    engine::Log::Warning("{} index {} names no button of the panel ({} buttons)", what, index, c.childCount());
    return nullptr;
  }
  return c.GetChild(index)->gameObject().GetComponent<T>();
}

// The flag is cleared because the stored button index outlives a visit; without that, Buy could
// act on an index left from an earlier one.
void CustomizationManager::OpenWheels() {
  wheelTapped_ = false;
  CheckButtons();
}

void CustomizationManager::OpenSpoilers() {
  spoilerTapped_ = false;
  CheckButtonsSpoiler();
}

void CustomizationManager::TapWheel(int index) {
  if (auto* b = Button<KX_UIModificationWheel>(wheels, index, "wheel")) {
    // Set only when a button was found, so a tap on a bad index does not arm Buy.
    wheelTapped_ = true;
    b->Upgrade();
  }
}

void CustomizationManager::TapSpoiler(int index) {
  if (auto* b = Button<KX_UI_Spoiler>(spoilers, index, "spoiler")) {
    spoilerTapped_ = true;
    b->Upgrade();
  }
}

void CustomizationManager::PurchaseWheel() {
  if (!wheelTapped_) return;
  if (auto* b = Button<KX_UIModificationWheel>(wheels, Prefs::GetInt("WheelButtonIndex"), "wheel")) b->Purchase();
}

void CustomizationManager::PurchaseSpoiler() {
  if (!spoilerTapped_) return;
  if (auto* b = Button<KX_UI_Spoiler>(spoilers, Prefs::GetInt("SpoilerButtonIndex"), "spoiler")) b->Purchase();
}

void CustomizationManager::ResetWheel() {
  // The key is the string stored under "WheelManager" followed by "Wheel": "A" gives "AWheel".
  // HasKey is asked first because index 0 is a real button and cannot stand for "nothing stored".
  const std::string key = Prefs::GetString("WheelManager") + "Wheel";
  if (Prefs::HasKey(key)) {
    if (auto* b = Button<KX_UIModificationWheel>(wheels, Prefs::GetInt(key), "wheel")) b->Reset();
    return;
  }
  // No stored selection: the car's own wheels, not wheel 0.
  if (auto* manager = world().FindObjectOfType<KX_VehicleUpgrade_WheelManager>())
    vehicle::VDX_Customization::RestoreWheels(manager->CarController());
  CheckButtons();
}

void CustomizationManager::ResetSpoiler() {
  const std::string key = Prefs::GetString("SpoilerManager") + "Spoiler";
  if (Prefs::HasKey(key)) {
    if (auto* b = Button<KX_UI_Spoiler>(spoilers, Prefs::GetInt(key), "spoiler")) b->Reset();
    return;
  }
  // No stored selection: the preview goes.
  if (auto* manager = world().FindObjectOfType<tmpl::SpoilerManager>()) manager->Upgrade(-1);
  CheckButtonsSpoiler();
}

// Children without the button component are skipped, but they still count as positions for
// Button().
void CustomizationManager::CheckButtons() {
  if (!wheels) return;
  for (engine::Transform* t : wheels->transform().children())
    if (auto* b = t->gameObject().GetComponent<KX_UIModificationWheel>()) b->CheckButtons();
}

void CustomizationManager::CheckButtonsSpoiler() {
  if (!spoilers) return;
  for (engine::Transform* t : spoilers->transform().children())
    if (auto* b = t->gameObject().GetComponent<KX_UI_Spoiler>()) b->CheckButtons();
}

}  // namespace game
