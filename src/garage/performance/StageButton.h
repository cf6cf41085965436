#pragma once
// What every stage button of the upgrade screen shares: the computed price and its currency, the marks
// and texts that show it, and the car it was computed for.
#include <string>

#include "garage/performance/StagePrice.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class StageButtonBase : public engine::Component {
 public:
  bool money = false;  // the computed price is in cash (authored value until a row prices the car)
  bool gold = false;   // the computed price is in gold
  int price = 0;       // the computed price
  int stage = 0;       // the button's stage (its place in its part's list); the drive type for drive types
  engine::Ref<engine::GameObject> lockedImage, checkImage;  // lock mark, mark of the selected stage
  engine::Ref<engine::GameObject> moneyImage, goldImage;    // cash and gold price marks
  engine::Ref<ui::Text> moneyText, goldText;                // the price in cash and in gold
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;      // source of the active car; the scene's when unset
  std::string carName;                                      // key prefix of the car last refreshed

  // Computes money, gold and price for the car in carName, starting from the authored values.
  virtual void PriceForCar() = 0;
  // Refreshes the button for the active car.
  virtual void Check() = 0;

 protected:
  // Puts back the authored price and currency (taken at the first computation).
  void StartFromAuthored();
  // Sets the computed price and currency.
  void Take(const pricing::Price& p);
  // Copies the active car's key prefix into carName; false (logged) when there is no car.
  bool TakeActiveCar();
  // Writes the price text of its currency.
  void ShowPriceText();
  // Shows the mark of the button's currency (none when it has none), or no mark.
  void ShowPriceMark(bool shown);
  void SetInteractable(bool on);

 private:
  bool authoredTaken_ = false, authoredMoney_ = false, authoredGold_ = false;
  int authoredPrice_ = 0;
};

}  // namespace game
