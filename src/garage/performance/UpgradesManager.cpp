/*
 * Runs the views of the upgrade screen. Check finds the active car, seeds its stored stats,
 * refreshes the stage buttons and ends in CheckCarStats, which views the selected stage of each
 * part. A view draws the bars, decides whether the shared purchase button shows, and records the
 * stage and multiplier that purchase and selection later act on. Stored values are kept per car
 * under keys that start with carName, so Check has to run before anything is bought or selected.
 * Update withdraws both shared buttons when another list opens.
 */
#include "garage/performance/UpgradesManager.h"

#include "driving/CarUpgradeSystemController.h"
#include "garage/performance/ActiveCar.h"
#include "garage/performance/StagePrice.h"
#include "garage/performance/Upgrades_Drivetrain.h"
#include "garage/performance/Upgrades_Part.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

namespace {

void SetText(const engine::Ref<ui::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetFill(const engine::Ref<ui::Image>& i, float v) {
  if (i) i->SetFillAmount(v);
}
// A bar's fill; a scale of 0 (unset) gives an empty bar.
float Fill(float value, int scale) { return scale > 0 ? value / static_cast<float>(scale) : 0.f; }
// Writes only when the key is absent, so values stored by earlier upgrades survive each refresh.
void SeedFloat(const std::string& key, float v) {
  if (!Prefs::HasKey(key)) Prefs::SetFloat(key, v);
}
}  // namespace

// Exhaust leaves the switch and takes the final return, so each path yields a valid reference;
// View is built the same way.
std::vector<engine::Ref<engine::GameObject>>& UpgradesManager::Stages(UpgradePart part) {
  switch (part) {
    case UpgradePart::Engine: return engineStages;
    case UpgradePart::Suspension: return suspensionStages;
    case UpgradePart::Brake: return brakeStages;
    case UpgradePart::Turbo: return turboStages;
    case UpgradePart::Exhaust: break;
  }
  return exhaustStages;
}

UpgradesManager::PartView& UpgradesManager::View(UpgradePart part) {
  switch (part) {
    case UpgradePart::Engine: return engine_;
    case UpgradePart::Suspension: return suspension_;
    case UpgradePart::Brake: return brake_;
    case UpgradePart::Turbo: return turbo_;
    case UpgradePart::Exhaust: break;
  }
  return exhaust_;
}

// Gives null for a stage outside the list or an empty slot, so callers must test the result.
UpgradeStageButton* UpgradesManager::Button(UpgradePart part, int s) {
  auto& list = Stages(part);
  if (s < 0 || s >= static_cast<int>(list.size()) || !list[static_cast<size_t>(s)]) return nullptr;
  return list[static_cast<size_t>(s)]->GetComponent<UpgradeStageButton>();
}

Upgrades_Drivetrain* UpgradesManager::DrivetrainButton(int t) {
  if (t < 0 || t >= static_cast<int>(drivetrainStages.size()) || !drivetrainStages[static_cast<size_t>(t)]) return nullptr;
  return drivetrainStages[static_cast<size_t>(t)]->GetComponent<Upgrades_Drivetrain>();
}

// The first element stands for the whole list: a list that is empty or has no object in slot 0
// counts as closed.
bool UpgradesManager::IsOpen(UpgradePart part) {
  auto& list = Stages(part);
  return !list.empty() && list[0] && list[0]->activeInHierarchy();
}

bool UpgradesManager::DrivetrainOpen() {
  return !drivetrainStages.empty() && drivetrainStages[0] && drivetrainStages[0]->activeInHierarchy();
}

// One bit per open list. The drive types take bit 5 (value 32) and a staged part takes the bit of
// its enum value, so no staged part may have the value 5.
int UpgradesManager::OpenMask() {
  int mask = DrivetrainOpen() ? 1 << 5 : 0;
  for (UpgradePart part : kStagedParts)
    if (IsOpen(part)) mask |= 1 << static_cast<int>(part);
  return mask;
}

void UpgradesManager::Update() {
  // A stage viewed in one part is never bought or selected from another part's list.
  const int mask = OpenMask();
  // The mask starts at -1, so the first frame only records what is open. The views also store the
  // mask themselves; otherwise a view made in the same frame as a list change would have its
  // purchase button hidden here.
  if (openMask_ >= 0 && mask != openMask_) {
    ShowPurchase(false);
    CheckSelectButton();
  }
  openMask_ = mask;
}

// A missing button counts as factor 1, which leaves the stat unchanged.
float UpgradesManager::Multiple(UpgradePart part, int s) {
  UpgradeStageButton* b = Button(part, s);
  return b ? b->multiple : 1.f;
}

// The buttons' factors are relative to stock, while the live stat already includes the stage
// before. Dividing the two gives the step: factors 1.25 and 1.5 for stages 1 and 2 make a step of
// 1.2 for stage 2. Stage 1 follows stock, so its factor is already the step.
float UpgradesManager::StepRatio(UpgradePart part, int s) {
  if (s <= 0) return 1;
  if (s == 1) return Multiple(part, 1);
  const float before = Multiple(part, s - 1);
  // Written as a negation so that NaN is caught as well as zero and negative factors.
  if (!(before > 0)) {
    engine::Log::Warning("{} stage {}: the stage before has no positive factor; step ratio 1", PartName(part), s);
    return 1;
  }
  return Multiple(part, s) / before;
}

void UpgradesManager::ShowPurchase(bool on) {
  if (purchaseButton) purchaseButton->gameObject().SetActive(on);
}

void UpgradesManager::ShowSelect(bool shown, bool interactable) {
  if (!selectButton) return;
  selectButton->gameObject().SetActive(shown);
  selectButton->interactable = interactable;
  if (auto* g = selectButton->target()) g->color = interactable ? selectBright : selectDimmed;
}

void UpgradesManager::CheckSelectButton() {
  if (selectButton) selectButton->gameObject().SetActive(false);
}

void UpgradesManager::CustomizationsPanelOff() {
  if (!customizationsPanel) return;
  for (auto* child : customizationsPanel->transform().children()) child->gameObject().SetActive(false);
}

void UpgradesManager::Check() {
  CarUpgradeSystemController* car = ActiveCarUpgrades(sceneManager, world(), "upgrade screen");
  // Returns before any member changes, so without an active car the screen keeps the car of the
  // last refresh.
  if (!car || !car->carController()) return;
  upgrades_ = car;
  player = car->carController();
  carName = car->carName;
  SetText(carNameText, car->fakeCarName);
  SetText(carModelNameText, "");

  vehicle::VDX_CarController& c = *player;
  SeedFloat(Key("DefaultEngineTorque"), c.maxEngineTorque);
  // Copies the stored stock torque instead of the live value, which may already include an
  // upgrade. The line above must therefore run first.
  SeedFloat(Key("MaxEngineTorque"), Prefs::GetFloat(Key("DefaultEngineTorque")));
  SeedFloat(Key("EngineUpgradeMultiplier"), 1);
  auto refresh = [this](UpgradePart part) {
    for (auto& o : Stages(part))
      if (auto* b = o ? o->GetComponent<UpgradeStageButton>() : nullptr) b->Check();
  };
  refresh(UpgradePart::Engine);
  SeedFloat(Key("MaxHandling"), c.downForce);
  refresh(UpgradePart::Suspension);
  SeedFloat(Key("MaxBrakeTorque"), c.brakeTorque);
  refresh(UpgradePart::Brake);
  // Turbo and exhaust both act on top speed, so one seed serves the two refreshes below.
  SeedFloat(Key("MaxTopSpeed"), c.maxSpeed);
  refresh(UpgradePart::Turbo);
  refresh(UpgradePart::Exhaust);
  for (auto& o : drivetrainStages)
    if (auto* b = o ? o->GetComponent<Upgrades_Drivetrain>() : nullptr) b->Check();
  // Must come last: the views read the price flags the buttons have just refreshed, and the
  // drive-type buttons seed the selected type that is read there.
  CheckCarStats();
}

// Viewing the selected stages also resets what was being viewed, so a stage looked at but not
// bought is dropped. The six views share one purchase button, and the drivetrain view runs last,
// so it decides whether that button stays visible.
void UpgradesManager::CheckCarStats() {
  vehicle::VDX_CarController* c = player.get();
  if (!c) return;
  SetText(torqueText, std::to_string(pricing::Truncate(c->maxEngineTorque)) + " HP");
  const float mass = c->rigid() ? c->rigid()->mass : 0.f;
  SetText(massText, std::to_string(pricing::Truncate(mass)) + " KG");
  SetText(topSpeedText, std::to_string(pricing::Truncate(c->maxSpeed)) + " KM/H");
  const int type = static_cast<int>(c->driveType);
  if (type >= 0 && type <= 2) SetText(drivetrainText, DriveTypeName(type));
  EngineStageButtons(Prefs::GetInt(Key("SelectedEngineStageNo")));
  SuspensionStageButtons(Prefs::GetInt(Key("SelectedSuspensionStageNo")));
  BrakeStageButtons(Prefs::GetInt(Key("SelectedBrakeStageNo")));
  TurboStageButtons(Prefs::GetInt(Key("SelectedTurboStageNo")));
  ExhaustStageButtons(Prefs::GetInt(Key("SelectedExhaustStageNo")));
  DrivetrainButtons(Prefs::GetInt(Key("SelectedDrivetrainStageNo")));
  CheckSelectButton();
}

void UpgradesManager::EngineStageButtons(int s) {
  vehicle::VDX_CarController* c = player.get();
  UpgradeStageButton* b = Button(UpgradePart::Engine, s);
  if (!c || !b) {
    engine::Log::Warning("upgrade screen: no car or no engine stage {}; nothing shown", s);
    return;
  }
  openMask_ = OpenMask();  // the part tapped is the open one: no change left for Update to see
  // The engine keeps the factor over stock, not a step ratio as the other parts do, because its
  // torque is always worked out from the stored stock value.
  engine_ = {s, b->multiple};
  const float fill = Fill(c->maxEngineTorque, maxTorque);
  SetFill(torqueSlider, fill);
  const int bought = Prefs::GetInt(Key("PurchaseEngineStageNo"));
  // Only the stage right after the highest bought one can be bought, and only if it has a price:
  // with stage 2 bought, that is stage 3.
  ShowPurchase(s == bought + 1 && (b->money || b->gold));
  CheckSelectButton();
  const bool selected = Prefs::GetInt(Key("SelectedEngineStageNo")) == s;
  engine::Show(hpUpIcon, !selected);
  if (hpUpText) hpUpText->gameObject().SetActive(!selected);
  // The selected stage has nothing to gain, so its preview bar is drawn level with the stat bar.
  if (selected) return SetFill(torqueUpgradeSlider, fill);
  const float stock = Prefs::GetFloat(Key("DefaultEngineTorque"));
  SetFill(torqueUpgradeSlider, Fill(stock * engine_.multiplier, maxTorque));
  // The gain is measured against the engine stage already fitted, not against stock. With stock
  // torque 400, a viewed factor of 1.5 and a fitted one of 1.25, it is 600 - 500, shown as +100.
  const float gain = stock * engine_.multiplier - stock * Prefs::GetFloat(Key("EngineUpgradeMultiplier"), 1);
  SetText(hpUpText, "+" + std::to_string(pricing::Truncate(gain)));
}

void UpgradesManager::SuspensionStageButtons(int s) { PartStageView(UpgradePart::Suspension, s); }
void UpgradesManager::BrakeStageButtons(int s) { PartStageView(UpgradePart::Brake, s); }
void UpgradesManager::TurboStageButtons(int s) { PartStageView(UpgradePart::Turbo, s); }
void UpgradesManager::ExhaustStageButtons(int s) { PartStageView(UpgradePart::Exhaust, s); }

// Shared by the four parts whose upgrade scales a live value by a step. With a top speed of 240, a
// step of 1.25 and a full scale of 400, the bar stands at 0.6, the preview at 0.75 and the text
// reads +60.
void UpgradesManager::PartStageView(UpgradePart part, int s) {
  vehicle::VDX_CarController* c = player.get();
  UpgradeStageButton* b = Button(part, s);
  if (!c || !b) {
    engine::Log::Warning("upgrade screen: no car or no {} stage {}; nothing shown", PartName(part), s);
    return;
  }
  openMask_ = OpenMask();
  const float ratio = StepRatio(part, s);
  View(part) = {s, ratio};
  // Turbo and exhaust share the top-speed bar, its preview and the gain text; brake and suspension
  // have bars but no gain text.
  const bool speed = part == UpgradePart::Turbo || part == UpgradePart::Exhaust;
  engine::Ref<ui::Image> bar = speed ? topSpeedSlider : part == UpgradePart::Brake ? brakeSlider : handlingSlider;
  engine::Ref<ui::Image> preview = speed ? topSpeedUpgradeSlider
                                   : part == UpgradePart::Brake ? brakeUpgradeSlider
                                                                : handlingUpgradeSlider;
  const float value = speed ? c->maxSpeed : part == UpgradePart::Brake ? c->brakeTorque : c->downForce;
  const int scale = speed ? maxTopSpeed : part == UpgradePart::Brake ? maxBrake : maxHandling;
  const float fill = Fill(value, scale);
  SetFill(bar, fill);
  const std::string name = PartName(part);
  const int bought = Prefs::GetInt(Key("Purchase" + name + "StageNo"));
  ShowPurchase(s == bought + 1 && (b->money || b->gold));
  CheckSelectButton();
  const bool selected = Prefs::GetInt(Key("Selected" + name + "StageNo")) == s;
  if (speed) {
    engine::Show(maxSpeedUpIcon, !selected);
    if (maxSpeedUpText) maxSpeedUpText->gameObject().SetActive(!selected);
  }
  if (selected) return SetFill(preview, fill);
  SetFill(preview, ratio * fill);
  if (speed) SetText(maxSpeedUpText, "+" + std::to_string(pricing::Truncate(c->maxSpeed * ratio - c->maxSpeed)));
}

// Drive types have no order: each has its own owned flag, and any owned one can be selected again.
// Staged parts instead store the number of the highest bought stage.
void UpgradesManager::DrivetrainButtons(int t) {
  openMask_ = OpenMask();
  currentDrivetrainStageNo = t;
  const bool owned = Prefs::GetInt(Key("PurchaseDrivetrainStageNo") + std::to_string(t)) == 1;
  // The default is -1 because 0 is a real drive type and would look selected when nothing is
  // stored.
  const bool selected = Prefs::GetInt(Key("SelectedDrivetrainStageNo"), -1) == t;
  Upgrades_Drivetrain* b = DrivetrainButton(t);
  if (owned) {
    ShowPurchase(false);
    // An owned type that is already on the car needs neither button; any other owned type gets the
    // select button.
    if (selected) CheckSelectButton();
    else ShowSelect(true, true);
    return;
  }
  CheckSelectButton();
  ShowPurchase(b && (b->money || b->gold));
}

}  // namespace game
