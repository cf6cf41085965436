#pragma once
// One wheel button of the wheel shop: a tap previews its wheel on the shown car (and selects it when
// owned), Buy buys it for cash or gold, leaving mounts the selection again. Ownership and selection are
// stored per car under the car's root object name R: R + "Wheel" (selected index), R + "Wheel" + I (owned).
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_SceneManager;
}

namespace game {

struct KX_PlayerCars;
struct KX_Wheels;
class KX_VehicleUpgrade_WheelManager;

class KX_UIModificationWheel : public engine::Component {
 public:
  float wheelLength = 0;             // width of the wheel's source car, found when enabled
  float wheelLengthSelectedCar = 0;  // width of the shown car's wheels, found when enabled
  int wheelIndex = 0;                // wheel list row this button sells
  bool gold = false;                 // sold for gold
  bool money = false;                // sold for cash (wins when both are set)
  engine::Ref<engine::GameObject> moneyIcon, goldIcon;  // shown while not owned
  engine::Ref<engine::GameObject> checkIcon;            // tick on the car's selected wheel
  int price = 500;                   // = 500; the wheel list row's price replaces it when enabled
  bool purchased = false;            // the shown car owns this wheel, as of the last refresh
  engine::Ref<engine::GameObject> purchaseButton;       // shown while not owned
  engine::Ref<ui::Text> moneyText, goldText;
  engine::Ref<engine::GameObject> descriptionGold, descriptionMoney;  // not-enough notices
  const KX_PlayerCars* carList = nullptr;
  const KX_Wheels* wheelList = nullptr;
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;

  // Refresh with the first-visit grant of the car's stock wheel; records "WheelManager".
  void CheckPurchase();
  // Refresh without the grant.
  void CheckButtons();
  // The tap: stores "WheelButtonIndex" and the width pair, selects an owned wheel, mounts the wheel.
  void Upgrade();
  // Buy: refused for an owned wheel; a shortfall shows the notice for 5 s.
  void Purchase();
  // Makes this wheel the stored selection and mounts it (leaving the panel).
  void Reset();
  // Start the 5-s cash or gold notice.
  void Money();
  void Gold();

 protected:
  void OnEnable() override;

 private:
  KX_VehicleUpgrade_WheelManager* Manager() const;
  void ShowOwnership(const std::string& root);
  void RefreshSiblings();
  void Acquire(const std::string& root);
};

}  // namespace game
