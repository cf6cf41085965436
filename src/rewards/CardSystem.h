#pragma once
// The daily card: shortly after the menu starts, a due card opens its panel and draws the reward at
// once; turning a face-down card fades its cover out, shows the drawn picture and pays. 15 cards in all.
#include "platform/engine/component.h"
#include "rewards/RewardDraw.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace game {

class CardSystem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> collectButton;
  engine::Ref<engine::GameObject> cardPanel, mainPanel;
  const CardSystemParts* rewardList = nullptr;     // the card table
  const RewardMultiplier* cardMultiplier = nullptr;  // season multipliers by position
  int possibility = 0;  // the draw result
  bool cash = false, gold = false;
  int amount = 0;
  float speedAlpha = 1;  // = 1, cover fade per second of fixed step

  // Setters a face-down card's button calls with its own parts before ShowCard().
  void _CardBG(ui::Image* cover);
  void _Reward(ui::Text* label);  // writes the amount as a plain integer
  void _CashIcons(engine::GameObject* pictures);
  void _GoldIcons(engine::GameObject* pictures);
  void _Cash(engine::GameObject* mark);
  void _Gold(engine::GameObject* mark);  // then CardViewButton()
  // Shows the collect button.
  void CardViewButton();
  // Reveals the drawn reward on the turned card and pays it; once per draw.
  void ShowCard();
  // Pays the result: cash, then gold.
  void WinButton();
  // Draws today's reward (season multiplier by position) and marks the card as drawn.
  void Spin();

  int iconIndex() const { return iconIndex_; }
  bool fading() const { return check_; }
  // True between a draw and the card that reveals it.
  bool drawPending() const { return drawPending_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine OfferLater();

  int iconIndex_ = 0;
  engine::Ref<ui::Image> lockImage_;
  engine::Ref<engine::GameObject> cashIcons_, goldIcons_, cashIcon_, goldIcon_;
  bool check_ = false;
  float a_ = 0;
  bool drawPending_ = false;
};

}  // namespace game
