#pragma once
// The engine-swap screen: the engines the active car allows, each with its torque against the car's on
// two bars; an engine is bought in cash or gold and then selected, the stock engine is always owned.
// It records per car which engines are owned and which was selected last (name and torque).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
class Image;
}  // namespace ui
namespace vehicle {
class VDX_SceneManager;
class VDX_CarController;
}  // namespace vehicle

namespace game {

struct CarSwappableEngines;
class CarUpgradeSystemController;

class CarSwappableEnginesSystem : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // source of the active car; the scene's when unset
  const CarSwappableEngines* carSwappableEngines = nullptr;  // the engine table; the shared one when unset
  std::vector<engine::Ref<ui::Button>> engineButtons;   // the twelve engine buttons, named by engine id
  engine::Ref<ui::Button> selectButton, purchaseButton;
  engine::Ref<ui::Image> maxTorqueSlider;               // bar of the car's current torque
  engine::Ref<ui::Image> maxTorqueSliderIncrease;       // bar of the viewed engine's torque

  // Refreshes the screen for the active car (the scene calls it when the screen opens).
  void Check();
  // An engine button's tap with its engine id; the stock button passes "Stock".
  void SwappableEngineButtons(const std::string& id);
  // Buys the engine last viewed, then selects it.
  void PurchaseButton();
  // Selects the engine last viewed.
  void SelectButton();
  // Stores the car's stock torque when it is not stored yet.
  void CheckStockEngine();

 private:
  const CarSwappableEngines* Table();
  std::string Key(const std::string& suffix) const { return carName + suffix; }
  // The engine in use: the last selected one, the stock engine before any selection.
  std::string SelectedName() const;
  void LabelButton(ui::Button& b, const CarSwappableEngines& table);
  void ShowButtons(bool purchase, bool select, bool selectInteractable);

  engine::Ref<vehicle::VDX_CarController> player;  // the active car of the last refresh
  engine::Ref<CarUpgradeSystemController> upgrades_;
  int amount = 0;        // price of the viewed engine
  int torque = 0;        // torque of the viewed engine
  bool isGold = false;   // the viewed engine is bought with gold
  bool isStock = false;  // the stock engine is viewed
  std::string engineAlignment;  // id of the viewed engine, or "Stock"
  std::string carName;          // the active car's key prefix
  int maxTorque = 0;            // bar scale, copied from the upgrade screen
};

}  // namespace game
