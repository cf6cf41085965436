#pragma once
// The wiper spin: every two "Wiper" rewarded ads buy one spin, ten spins a weekday. A spin draws and pays
// a reward at once, then two wiper arms sweep four times while the background and the reward fade in.
#include <vector>

#include "platform/engine/component.h"
#include "rewards/RewardDraw.h"

namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui

namespace game {

class SpinTheWheel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rightWiper, leftWiper;  // turn about local z; the right arm's angle decides
  engine::Ref<ui::Image> background;                      // faded in by a
  std::vector<engine::Ref<ui::Image>> buttonBackgrounds;  // faded in by rewardAlpha
  std::vector<engine::Ref<ui::Image>> cashIcons, goldIcons;  // reward pictures by iconIndex
  engine::Ref<ui::Text> rewardText;
  engine::Ref<engine::GameObject> wiperSystem, rewardButton, popUpPanel, mainPanel, collectButton;
  engine::Ref<ui::Button> topPanelButton;  // the entry to the pop-up; off once no spin is left
  engine::Ref<ui::Text> watchIndexText, notificationText;  // "n/2"; spins left
  const SpinTheWheelParts* rewardList = nullptr;
  const RewardMultiplier* wiperMultiplier = nullptr;
  int possibility = 0;  // the draw result
  bool cash = false, gold = false;
  int amount = 0, iconIndex = 0;
  int watchIndex = 0;     // ads toward the next spin
  int spinIndex = 10;     // spins left today
  float speed = 20;       // = 20 degrees per second
  float speedAlpha = 20;  // = 20, background fade per second of fixed step
  float speedReward = 20; // = 20, reward fade per second of fixed step
  bool check = false;     // the sweep is running

  // The earned reward of one "Wiper" ad, called by the ad hub; runs WatchAd().
  void ShowAd();
  // Counts an ad; every second one spends a spin, draws, pays and starts the sweep.
  void WatchAd();
  // The pop-up's ad button: asks the hub for a "Wiper" ad while a spin is left.
  void AskForAd();
  // Draws the reward and shows its picture and amount.
  void Spin();
  // Pays the result: cash, then gold.
  void WinButton();
  // Resets the day's spins on a new weekday.
  void CheckDay();
  // Refreshes the ad count and spins-left texts.
  void CheckPopUp();
  // One frame of the sweep.
  void RotateWiper();
  // Ends the sweep: arms at rest, everything shown in full, the collect button and the pulse.
  void OnClickButton();
  // Starts the endless pulse of the reward button.
  void ScaleButton();
  // The collect button: the pop-up and the main panel come back.
  void CollectButton();

  float angle() const { return angle_; }  // the right arm, 0..80 degrees
  float lap() const { return lap_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetArms(float angle);
  void TurnArms(float degrees);
  void WriteArms();
  void RefreshEntry();

  float a_ = 0, rewardAlpha_ = 0;
  bool checkRotation_ = false;  // sweeping up
  float lap_ = 0;               // half-sweeps done
  float angle_ = 80;      // the right arm, signed and kept in 0..80
  float leftAngle_ = 80;  // turns by the same amounts
};

}  // namespace game
