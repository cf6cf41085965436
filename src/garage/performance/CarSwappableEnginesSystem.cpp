/*
 * Runs the engine-swap screen in steps that build on each other: Check takes the active car and
 * its key prefix, a tap on an engine fills the viewed-engine fields, and the purchase and select
 * buttons act on those fields. Ownership, selection and torque are kept in Prefs under carName
 * plus a suffix, which gives each key prefix its own set. Until Check has found a car, upgrades_
 * is unset and the taps change no stored value.
 */
#include "garage/performance/CarSwappableEnginesSystem.h"

#include "driving/CarUpgradeSystemController.h"
#include "economy/KX_API.h"
#include "garage/performance/ActiveCar.h"
#include "garage/performance/CarSwappableEngines.h"
#include "garage/performance/UpgradesManager.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

namespace {
const std::string kStock = "Stock";

// A scale of 0 or less, as when the upgrade screen is not found, gives an empty bar instead of a
// division by zero. A torque of 300 on a scale of 600 gives 0.5.
float Fill(float value, int scale) { return scale > 0 ? value / static_cast<float>(scale) : 0.f; }

// Gives null past the last child, so the helpers below skip parts that a button's layout does not
// have.
engine::GameObject* ChildAt(engine::GameObject& o, int i) {
  engine::Transform& t = o.transform();
  return i < t.childCount() ? &t.GetChild(i)->gameObject() : nullptr;
}
// Sets the text of the first child of child `i`, when there is one.
void SetChildText(engine::GameObject& o, int i, const std::string& s) {
  engine::GameObject* holder = ChildAt(o, i);
  engine::GameObject* label = holder ? ChildAt(*holder, 0) : nullptr;
  if (auto* t = label ? label->GetComponent<ui::Text>() : nullptr) t->SetText(s);
}
void ShowChild(engine::GameObject& o, int i, bool on) {
  if (engine::GameObject* c = ChildAt(o, i)) c->SetActive(on);
}
}  // namespace

const CarSwappableEngines* CarSwappableEnginesSystem::Table() {
  // A failed load leaves the pointer null, so the next call asks again; callers have to handle
  // null.
  if (!carSwappableEngines) carSwappableEngines = CarSwappableEngines::instance();
  return carSwappableEngines;
}

std::string CarSwappableEnginesSystem::SelectedName() const {
  return Prefs::GetString(Key("SelectedEngineName"), kStock);
}

void CarSwappableEnginesSystem::CheckStockEngine() {
  // Written once per key prefix: the HasKey test keeps a later maxEngineTorque from replacing the
  // figure that selecting Stock goes back to.
  if (player && !Prefs::HasKey(Key("DefaultEngineTorque"))) Prefs::SetFloat(Key("DefaultEngineTorque"), player->maxEngineTorque);
}

void CarSwappableEnginesSystem::Check() {
  CarUpgradeSystemController* car = ActiveCarUpgrades(sceneManager, world(), "engine swap");
  if (!car || !car->carController()) return;
  upgrades_ = car;
  player = car->carController();
  // Must be set before CheckStockEngine, which builds its key from it; with the old prefix this
  // car's torque would land under another car's key.
  carName = car->carName;
  CheckStockEngine();
  const auto* screen = GetComponent<UpgradesManager>();
  maxTorque = screen ? screen->maxTorque : 0;
  if (maxTorqueSlider) maxTorqueSlider->SetFillAmount(Fill(player->maxEngineTorque, maxTorque));
  const CarSwappableEngines* table = Table();
  for (auto& b : engineButtons) {
    if (!b) continue;
    // The button's object name serves as the engine id, so a button whose name is not an id is
    // hidden. This needs no table; only the labels do.
    b->gameObject().SetActive(EngineAllowed(*car, b->name()));
    if (table) LabelButton(*b, *table);
  }
  ShowButtons(false, false, false);
}

void CarSwappableEnginesSystem::LabelButton(ui::Button& b, const CarSwappableEngines& table) {
  const CarSwappableEngines::Engines* row = table.Find(b.name());
  if (!row) return;
  engine::GameObject& o = b.gameObject();
  // The numbers are child positions in the button: 6 holds the power figure, 7 the cash price, 8
  // the gold price. Reordering the button's children would put texts in the wrong places.
  SetChildText(o, 6, "MAX " + std::to_string(row->maxTorque) + " HP");
  const std::string price = engine::fmtn::Grouped(row->amount);
  SetChildText(o, 7, price);
  SetChildText(o, 8, price);
  // The slot shown is the currency charged.
  ShowChild(o, 7, !row->gold);
  ShowChild(o, 8, row->gold);
  ShowChild(o, 3, true);
  ShowChild(o, 5, false);
  ShowChild(o, 6, false);
}

void CarSwappableEnginesSystem::ShowButtons(bool purchase, bool select, bool selectInteractable) {
  if (purchaseButton) purchaseButton->gameObject().SetActive(purchase);
  if (selectButton) {
    selectButton->gameObject().SetActive(select);
    selectButton->interactable = selectInteractable;
  }
}

void CarSwappableEnginesSystem::SwappableEngineButtons(const std::string& id) {
  // Hidden first, so the early returns below leave no offer standing from an earlier tap.
  ShowButtons(false, false, false);
  if (!upgrades_) {
    engine::Log::Warning("engine swap: '{}' tapped before a refresh; nothing shown", id);
    return;
  }
  if (id == kStock) {
    isStock = true;
    engineAlignment = kStock;
    // Stock is never bought, so it goes straight to the select button, which is enabled only while
    // another engine is in use.
    ShowButtons(false, true, SelectedName() != kStock);
    return;
  }
  const CarSwappableEngines* table = Table();
  const CarSwappableEngines::Engines* row = table ? table->Find(id) : nullptr;
  if (!row) {
    engine::Log::Warning("engine swap: no engine '{}' in the table; nothing offered", id);
    return;
  }
  torque = row->torque;
  amount = row->amount;
  engineAlignment = row->engineAlignment;
  isStock = false;
  isGold = row->gold;
  if (maxTorqueSliderIncrease) maxTorqueSliderIncrease->SetFillAmount(Fill(static_cast<float>(row->torque), maxTorque));
  // Owned means the value 1 under prefix plus id: with carName "Car1" and id "V8" the key is
  // "Car1V8". An owned engine is offered for selection without asking the car's flags again.
  if (Prefs::GetInt(Key(id)) != 1) {
    ShowButtons(EngineAllowed(*upgrades_, id), false, false);
  } else {
    ShowButtons(false, true, SelectedName() != id);
  }
}

void CarSwappableEnginesSystem::PurchaseButton() {
  if (!upgrades_ || isStock || engineAlignment.empty()) return;
  if (Prefs::GetInt(Key(engineAlignment)) == 1) return;  // owned already
  // Asked again before anything is charged, so a call that did not come through a visible purchase
  // button cannot buy an engine the car refuses.
  if (!EngineAllowed(*upgrades_, engineAlignment)) {
    engine::Log::Warning("engine swap: '{}' does not take a {}; not bought", carName, engineAlignment);
    return;
  }
  if (isGold) {
    // A balance equal to the price is enough. A lower one ends the purchase with nothing charged
    // or stored, and without a message.
    if (KX_API::GetGold() < amount) return;
    KX_API::ConsumeGold(amount);
  } else {
    if (KX_API::GetCurrency() < amount) return;
    KX_API::ConsumeCurrency(amount);
  }
  // Has to be stored before SelectButton runs, which returns early for an engine not marked as
  // owned.
  Prefs::SetInt(Key(engineAlignment), 1);
  ShowButtons(false, true, true);
  SelectButton();
}

void CarSwappableEnginesSystem::SelectButton() {
  if (!upgrades_ || engineAlignment.empty()) return;
  if (!isStock && Prefs::GetInt(Key(engineAlignment)) != 1) return;  // only an owned engine is selected
  if (selectButton) selectButton->interactable = false;
  Prefs::SetInt(Key(engineAlignment + "Selected"), 1);
  Prefs::SetString(Key("SelectedEngineName"), engineAlignment);
  if (isStock) {
    // Stock has no table row, so its torque is the figure CheckStockEngine stored during Check.
    Prefs::SetFloat(Key("SelectedEngineTorque"), Prefs::GetFloat(Key("DefaultEngineTorque")));
  } else {
    const CarSwappableEngines* table = Table();
    const auto* row = table ? table->Find(engineAlignment) : nullptr;
    // The table's figure is preferred; the torque kept from the tap is used when the row cannot be
    // found.
    Prefs::SetFloat(Key("SelectedEngineTorque"), static_cast<float>(row ? row->torque : torque));
  }
}

}  // namespace game
