#pragma once
// The plate panel: edits the one licence plate every player car shows, a text and the EU or USA style,
// previewed live on the shown car; Buy stores "Plate" and "PlateType" for a flat cash price.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class CarPlateSystem_Car;

class CarPlateSystem_UI : public engine::Component {
 public:
  int price = 0;                                  // cash price of storing a plate
  std::string defaultPlateText = "ZENTORIVAX";    // "Plate" when absent
  engine::Ref<ui::Text> goldText;                 // shows price (a cash price)
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;
  engine::Ref<ui::InputField> input;              // the text being edited
  engine::Ref<ui::Button> type1, type2;           // EU and USA; the chosen one is not interactable
  engine::Ref<engine::GameObject> purchaseButton; // Buy, shown while the edited plate differs from the stored
  engine::Ref<engine::GameObject> descriptionGold;  // the not-enough notice

  void GetCar();
  // Panel opening: binds the shown car and marks the stored style.
  void Check();
  void Type1();
  void Type2();
  void ApplyButton();
  // Leaving: the stored plate back on the car and in the field.
  void CancelButton();
  void Gold();
  const std::string& plate() const { return plate_; }
  CarPlateSystem_Car* plateSystem() const { return plateSystem_.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Choose(bool eu);
  int Chosen() const;  // 0 EU, 1 USA, -1 none
  engine::Routine GetCarLater();
  std::string plate_;
  engine::Ref<vehicle::VDX_CarController> carController_;
  engine::Ref<CarPlateSystem_Car> plateSystem_;
};

}  // namespace game
