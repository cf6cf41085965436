// The upgrade screen's purchase, selection and shortfall notices.
#include "driving/CarUpgradeSystemController.h"
#include "economy/KX_API.h"
#include "garage/performance/Upgrades_Drivetrain.h"
#include "garage/performance/Upgrades_Part.h"
#include "garage/performance/UpgradesManager.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace game {

using engine::Prefs;

// True means the price has been taken, so the caller must grant the item straight after. A balance
// equal to the price is enough. When both flags are set, a cash shortfall ends the purchase and
// gold is not tried.
bool UpgradesManager::Charge(bool money, bool gold, int price) {
  // One currency at most, cash first.
  if (money) {
    if (KX_API::GetCurrency() < price) {
      Money();
      return false;
    }
    KX_API::ConsumeCurrency(price);
    return true;
  }
  if (gold) {
    if (KX_API::GetGold() < price) {
      Gold();
      return false;
    }
    KX_API::ConsumeGold(price);
    return true;
  }
  return false;  // no price for this car: not for sale
}

void UpgradesManager::StagePurchase() {
  if (!player || !upgrades_) {
    engine::Log::Warning("upgrade screen: purchase before a refresh; nothing bought");
    return;
  }
  bool bought = false;
  // The call stands left of the || so that it runs for each open part; the other way round, one
  // success would skip the purchases after it.
  for (UpgradePart part : kStagedParts)
    if (IsOpen(part)) bought = Purchase(part) || bought;
  if (DrivetrainOpen()) bought = PurchaseDrivetrain() || bought;
  if (!bought) return;
  if (selectButton) selectButton->interactable = false;
  // Runs only after a purchase. A refused one keeps the viewed stage, which this refresh would
  // reset to the selected one.
  Check();
}

bool UpgradesManager::Purchase(UpgradePart part) {
  const int s = View(part).stage;
  const std::string name = PartName(part);
  // Holds the highest bought stage, so a single number per part records all the purchases.
  const std::string boughtKey = Key("Purchase" + name + "StageNo");
  // Stages are bought in order: only the one after the highest bought stage.
  if (s != Prefs::GetInt(boughtKey) + 1) return false;
  UpgradeStageButton* b = Button(part, s);
  // Charging is the last test, so no money is taken when the stage is out of order or has no
  // button.
  if (!b || !Charge(b->money, b->gold, b->price)) return false;
  // Must be stored before Select, which ignores any stage other than the highest bought one.
  Prefs::SetInt(boughtKey, s);
  ShowPurchase(false);
  CheckSelectButton();
  Select(part);
  return true;
}

bool UpgradesManager::PurchaseDrivetrain() {
  const int t = currentDrivetrainStageNo;
  const std::string ownedKey = Key("PurchaseDrivetrainStageNo") + std::to_string(t);
  if (Prefs::GetInt(ownedKey) == 1) return false;  // owned: selecting it is free
  Upgrades_Drivetrain* b = DrivetrainButton(t);
  if (!b || !Charge(b->money, b->gold, b->price)) return false;
  // Stored before SelectDrivetrain, which returns early for a type that is not owned.
  Prefs::SetInt(ownedKey, 1);
  ShowPurchase(false);
  ShowSelect(true, true);
  SelectDrivetrain();
  return true;
}

void UpgradesManager::StageSelect() {
  if (!player || !upgrades_) {
    engine::Log::Warning("upgrade screen: selection before a refresh; nothing selected");
    return;
  }
  for (UpgradePart part : kStagedParts)
    if (IsOpen(part)) Select(part);
  if (DrivetrainOpen()) SelectDrivetrain();
  ShowSelect(selectButton && selectButton->gameObject().activeSelf(), false);
  Check();
}

// Puts the viewed stage on the live car and stores it. The engine is worked out afresh from stock,
// while the other parts multiply the live value by one step. That step is relative to the stage
// before, so it is right only because stages are bought one at a time and in order.
void UpgradesManager::Select(UpgradePart part) {
  const PartView view = View(part);
  const std::string name = PartName(part);
  // Only a bought stage is selected; the selected stage is the highest bought one.
  if (view.stage != Prefs::GetInt(Key("Purchase" + name + "StageNo"))) return;
  vehicle::VDX_CarController& c = *player;
  const std::string selectedKey = Key("Selected" + name + "StageNo");
  if (part == UpgradePart::Engine) {
    // Starts from the stored stock torque, so selecting the same stage again gives the same
    // result: 400 with a factor of 1.5 is 600 each time.
    Prefs::SetFloat(Key("MaxEngineTorque"), Prefs::GetFloat(Key("DefaultEngineTorque")) * view.multiplier);
    Prefs::SetInt(selectedKey, view.stage);
    Prefs::SetFloat(Key("EngineUpgradeMultiplier"), view.multiplier);
    // Called once all three keys are written, so they already describe the new stage.
    upgrades_->Engine();
    return;
  }
  // The live value moves by the step only when the stage changes, so repeating a selection never drifts.
  if (Prefs::GetInt(selectedKey) != view.stage) {
    // A brake at stage 1 with factor 1.25 that moves to stage 2 with factor 1.5 is multiplied by
    // 1.2, which brings it to 1.5 times stock. Turbo and exhaust both multiply maxSpeed, so their
    // gains compound.
    if (part == UpgradePart::Suspension) c.downForce *= view.multiplier;
    else if (part == UpgradePart::Brake) c.brakeTorque *= view.multiplier;
    else c.maxSpeed *= view.multiplier;
  }
  // Has to follow the comparison above; stored earlier, the stage would look unchanged and the
  // step would not be applied.
  Prefs::SetInt(selectedKey, view.stage);
  // Stores the full factor over stock, not the step in view.multiplier. Stage 0 is stock and
  // stores 1 whatever its button says.
  Prefs::SetFloat(Key(name + "UpgradeMultiplier"), view.stage == 0 ? 1.f : Multiple(part, view.stage));
  if (part == UpgradePart::Turbo) ShowTurboModel(view.stage);
}

void UpgradesManager::ShowTurboModel(int s) {
  if (!upgrades_->turbo) {
    engine::Log::Warning("car '{}' has no turbo models; none shown", carName);
    return;
  }
  engine::Transform& models = upgrades_->turbo->transform();
  // All models are hidden first, so at most one shows afterwards, and none when the stage has no
  // model.
  for (auto* child : models.children()) child->gameObject().SetActive(false);
  const int child = s == 5 ? 4 : s;  // stages 4 and 5 share the fifth model
  if (child < 0 || child >= models.childCount()) {
    engine::Log::Warning("car '{}' has {} turbo models; none for stage {}", carName, models.childCount(), s);
    return;
  }
  models.GetChild(child)->gameObject().SetActive(true);
}

void UpgradesManager::SelectDrivetrain() {
  const int t = currentDrivetrainStageNo;
  if (Prefs::GetInt(Key("PurchaseDrivetrainStageNo") + std::to_string(t)) != 1) return;  // not owned
  // Only 0 to 2 may be cast to the drive type; the stored number and the enum value are the same.
  if (t >= 0 && t <= 2) {
    player->driveType = static_cast<vehicle::VDX_DriveType>(t);
    if (drivetrainText) drivetrainText->SetText(DriveTypeName(t));
  }
  Prefs::SetInt(Key("SelectedDrivetrainStageNo"), t);
}

void UpgradesManager::Money() {
  CheckSelectButton();
  engine::Show(desriptionMoney, true);
  StartCoroutine(HideNotice(desriptionMoney));
}

void UpgradesManager::Gold() {
  CheckSelectButton();
  engine::Show(descriptionGold, true);
  StartCoroutine(HideNotice(descriptionGold));
}

// With stage 1 bought, a tap on stage 3 says to buy stage 2 first, a tap on stage 1 says it is on
// the car, and a tap on stock says upgrades only go up. Stage 2 is the one for sale, so it gives
// no notice.
void UpgradesManager::StageRefused(UpgradePart part, int s) {
  const int bought = Prefs::GetInt(Key(std::string("Purchase") + PartName(part) + "StageNo"));
  auto name = [](int stage) { return stage == 0 ? std::string("STOCK") : "STAGE " + std::to_string(stage); };
  if (s > bought + 1) return ShowStageNotice("LOCKED\nBUY " + name(bought + 1) + " FIRST");
  if (s == bought) return ShowStageNotice(name(s) + " IS ON THE CAR");
  if (s < bought) return ShowStageNotice(name(bought) + " IS ON THE CAR\nUPGRADES ONLY GO UP");
}

void UpgradesManager::DrivetrainRefused(int t) {
  if (t == Prefs::GetInt(Key("SelectedDrivetrainStageNo"), -1)) ShowStageNotice(std::string(DriveTypeName(t)) + " IS ON THE CAR");
}

void UpgradesManager::ShowStageNotice(const std::string& text) {
  if (!stageNotice) return;
  if (stageNoticeText) stageNoticeText->SetText(text);
  engine::Show(stageNotice, true);
  // Without this, the hide of an earlier tap would cut the new notice short. With 5 seconds and
  // taps at 0 and 3, the notice now stays until 8 instead of vanishing at 5.
  StopCoroutine(stageNoticeHide_);
  stageNoticeHide_ = StartCoroutine(HideNotice(stageNotice));
}

// The notice is taken by value so the coroutine owns its copy during the wait; a reference could
// outlive the caller's object.
engine::Routine UpgradesManager::HideNotice(engine::Ref<engine::GameObject> notice) {
  co_await engine::WaitSeconds(noticeSeconds);
  engine::Show(notice, false);
}

}  // namespace game
