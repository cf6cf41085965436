#pragma once
// The simple level-based upgrade button: one level of its kind at a flat cash price, up to level 5, or
// the nitrous once. The levels live in the car's template upgrade manager.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
class Image;
}  // namespace ui

namespace game {

class KX_UIModificationUpgrade : public engine::Component {
 public:
  enum class UpgradeClass { Engine = 0, Handling = 1, Brake = 2, NOS = 3, Speed = 4 };

  UpgradeClass upgradeClass = UpgradeClass::Engine;  // = Engine; the kind the button upgrades
  int upgradePrice = 2500;                           // = 2500, cash price of one level
  engine::Ref<ui::Text> priceLabel;                  // the price, or "UPGRADED"
  engine::Ref<ui::Image> priceImage;                 // the price icon

  // Shows the price, or "UPGRADED" when the kind is at its maximum.
  void CheckPurchase();
  // The button's tap: buys a level unless fully upgraded; the label is renewed one physics step later.
  void Upgrade();
  // Buys one level for cash, or shows the shortfall pop-up.
  void Buy();
  // Waits for the next physics step, then CheckPurchase().
  engine::Routine CheckPurchase2();

 protected:
  void OnEnable() override { CheckPurchase(); }

 private:
  bool fullyUpgraded = false;
};

}  // namespace game
