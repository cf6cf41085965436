#pragma once
// Controller of the menu scene: the showroom (one copy of every car of the car list, the shown one
// active), car selection and the car purchase, and the cash label.
#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace game {

class KX_MainMenuHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> carSpawnLocation;       // pose of every showroom car
  std::vector<engine::Ref<engine::GameObject>> createdCars;  // one per car-list row (run time)
  int carIndex = 0;                                        // the shown car (run time)
  engine::Ref<engine::GameObject> buyCarButton, selectCarButton, modCarPanel;
  engine::Ref<engine::GameObject> performanceButton, customizationButton;
  engine::Ref<engine::GameObject> price;                  // price group, shown for a car not owned
  engine::Ref<ui::Text> moneyText;
  engine::Ref<engine::GameObject> moneyIcon, goldIcon;
  engine::Ref<ui::Text> currency;                         // cash balance, refreshed every frame
  engine::Ref<ui::Text> vehicleNameText;                  // optional

  // The handler of the loaded menu scene (looked up again once that scene is gone).
  static KX_MainMenuHandler* Instance();

  void CreateCars();
  void SpawnCar();
  void PositiveCarIndex();
  void NegativeCarIndex();
  void SelectCar();
  void BuyCar();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  }
};

}  // namespace game
