#pragma once
// The upgrade screen of the garage: the active car's stats with bars, the stage buttons of six parts
// (Engine, Suspension, Brake, Turbo, Exhaust in stages 0..5; the drive types FWD, RWD, AWD), one purchase
// and one select button shared by all parts. A viewed stage previews its gain on the bars; a bought stage
// is selected at once, applied to the live car and stored per car for every later spawn.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
class Image;
class Button;
}  // namespace ui
namespace vehicle {
class VDX_SceneManager;
class VDX_CarController;
}  // namespace vehicle

namespace game {

class CarUpgradeSystemController;
class UpgradeStageButton;
class Upgrades_Drivetrain;
enum class UpgradePart;

class UpgradesManager : public engine::Component {
 public:
  int maxTorque = 0, maxHandling = 0, maxBrake = 0, maxTopSpeed = 0;  // full scales of the four bars
  engine::Ref<ui::Text> torqueText, massText, topSpeedText, drivetrainText;  // the four stats
  engine::Ref<ui::Text> hpUpText, maxSpeedUpText;        // gain of the viewed engine, turbo or exhaust stage
  engine::Ref<engine::GameObject> hpUpIcon, maxSpeedUpIcon;  // icons shown with the two gains
  engine::Ref<ui::Text> carNameText, carModelNameText;   // the car's display name; a label that is cleared
  engine::Ref<ui::Image> torqueSlider, handlingSlider, brakeSlider, topSpeedSlider;  // stat bars (fill 0..1)
  engine::Ref<ui::Image> torqueUpgradeSlider, handlingUpgradeSlider, brakeUpgradeSlider, topSpeedUpgradeSlider;  // previews
  // Each part's stage buttons; element s carries the button of stage s.
  std::vector<engine::Ref<engine::GameObject>> engineStages, suspensionStages, brakeStages, turboStages, exhaustStages,
      drivetrainStages;
  engine::Ref<ui::Button> purchaseButton, selectButton;  // shared by all parts
  engine::Ref<engine::GameObject> descriptionGold, desriptionMoney;  // not-enough-gold and not-enough-cash notices
  engine::Ref<engine::GameObject> stageNotice;  // says why a tapped stage cannot be taken (optional)
  engine::Ref<ui::Text> stageNoticeText;        // its text
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;   // source of the active car; the scene's when unset
  engine::Ref<engine::GameObject> customizationsPanel;   // panel whose children can be hidden at once
  float noticeSeconds = 5;                                // = 5 s of game time a shortfall notice shows
  engine::Color selectBright = engine::Color::FromRgba255(212, 200, 12, 255);  // the select button's look
  engine::Color selectDimmed = engine::Color::FromRgba255(212, 200, 12, 155);  // ... when not interactable

  // Refreshes the screen for the active car (the scene calls it when the screen opens).
  void Check();
  // Views stage s of one part (a stage button's tap, and the refresh with the selected stages).
  void EngineStageButtons(int s);
  void SuspensionStageButtons(int s);
  void BrakeStageButtons(int s);
  void TurboStageButtons(int s);
  void ExhaustStageButtons(int s);
  void DrivetrainButtons(int t);
  // The purchase button: buys the viewed stage of every open part.
  void StagePurchase();
  // The select button: selects the viewed stage of every open part, then refreshes.
  void StageSelect();
  // Stats texts and the views of the selected stages.
  void CheckCarStats();
  // Hides the select button.
  void CheckSelectButton();
  // Hides every child of customizationsPanel.
  void CustomizationsPanelOff();
  // Shows the cash or gold shortfall notice for noticeSeconds.
  void Money();
  void Gold();
  // A tap on a stage button that takes no tap (bought earlier, on the car, or locked): stageNotice says why
  // for noticeSeconds. Stage s of a staged part; a drive type t.
  void StageRefused(UpgradePart part, int s);
  void DrivetrainRefused(int t);

 protected:
  void Update() override;

 private:
  // Stage of a staged part as last viewed, and its step ratio.
  struct PartView {
    int stage = 0;
    float multiplier = 1;
  };
  std::vector<engine::Ref<engine::GameObject>>& Stages(UpgradePart part);
  UpgradeStageButton* Button(UpgradePart part, int s);
  Upgrades_Drivetrain* DrivetrainButton(int t);
  PartView& View(UpgradePart part);
  bool IsOpen(UpgradePart part);
  bool DrivetrainOpen();
  int OpenMask();
  std::string Key(const std::string& suffix) const { return carName + suffix; }
  float StepRatio(UpgradePart part, int s);
  float Multiple(UpgradePart part, int s);
  // The view of Suspension, Brake, Turbo or Exhaust.
  void PartStageView(UpgradePart part, int s);
  void ShowPurchase(bool on);
  void ShowSelect(bool shown, bool interactable);
  // Purchase of one open part; true when it was bought.
  bool Purchase(UpgradePart part);
  bool PurchaseDrivetrain();
  // Charges a stage button's price (cash first); false after the shortfall notice or without a price.
  bool Charge(bool money, bool gold, int price);
  // Selection of one part's viewed stage on the live car and in the stored keys.
  void Select(UpgradePart part);
  void SelectDrivetrain();
  void ShowTurboModel(int s);
  engine::Routine HideNotice(engine::Ref<engine::GameObject> notice);
  void ShowStageNotice(const std::string& text);
  engine::RoutineHandle stageNoticeHide_;  // the hide of the last stage notice: a newer tap restarts it

  PartView engine_, suspension_, brake_, turbo_, exhaust_;  // current stage and multiplier per part
  int currentDrivetrainStageNo = 0;
  engine::Ref<vehicle::VDX_CarController> player;  // the active car of the last refresh
  engine::Ref<CarUpgradeSystemController> upgrades_;
  std::string carName;  // its key prefix
  int openMask_ = -1;   // the parts open at the last frame
};

}  // namespace game
