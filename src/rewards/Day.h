#pragma once
// One day tile of the login calendar: shows its reward and pays it through the wallet when claimed.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
class Image;
}  // namespace ui

namespace game {

class DailyRewardsManager;

enum class RewardType { Money = 0, Gold = 1, Car = 2 };

class Day : public engine::Component {
 public:
  RewardType rewardType = RewardType::Money;
  int rewardAmount = 0;  // cash or gold
  int carIndex = 0;      // car list row of a car tile
  engine::Ref<DailyRewardsManager> dailyRewardsManager;
  engine::Ref<ui::Text> moneyText, goldText;        // the balances, refreshed after a claim
  engine::Ref<ui::Text> dayCountText, rewardText;   // "DAY n" and the reward
  engine::Color goldColor, moneyColor, carColor;    // tint of the collect mark by reward type
  engine::Ref<engine::GameObject> collectButton;    // the collect mark; its image is tinted
  engine::Ref<ui::Image> goldIcon, moneyIcon, CarIcon;
  bool isCarReward = false;  // set by Set()

  // Shows the day label, the reward and its icon and tint.
  void Set();
  // The claim: pays, refreshes the balances, re-checks the calendar and locks this tile.
  void OnClickedButton();
};

}  // namespace game
