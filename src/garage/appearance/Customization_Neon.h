#pragma once
// The neon editor: previews the underglow colour (colour picker) and opacity (slider) on the shown
// car's neon material; Buy stores them per car (C + "NeonR", "NeonG", "NeonB", "NeonA") for a flat cash
// price; Back restores the stored colour.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class ColorPicker;
class Slider;
class Text;
}  // namespace ui
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle
namespace engine {
class Material;
}

namespace game {

class Customization_Neon : public engine::Component {
 public:
  engine::Ref<ui::Text> money;  // not written by the editor
  int priceNeon = 0;            // cash price
  engine::Ref<ui::Text> moneyText;
  engine::Ref<ui::ColorPicker> colorPicker;
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;
  engine::Ref<ui::Slider> alphaSlider;  // opacity 0..1
  engine::Ref<engine::GameObject> descriptionMoney, descriptionGold;
  engine::Ref<engine::GameObject> purchase;
  float r = 0, g = 0, b = 0, a = 0;

  // Seeds the car's neon keys from its neon material when absent and puts the stored colour on it.
  void Check();
  void ColorChanged();
  void Alpha() { ColorChanged(); }
  void PurchaseColor();
  // Puts the stored colour back on the car, the picker and the opacity slider; hides Buy.
  void BackButton();
  void Money();
  // Sets the picker and the opacity slider to the stored colour as last read, previewing nothing.
  void ShowStoredOnControls();

  // Colours an underglow material: its main colour, lit by itself (black is off).
  static void SetNeon(engine::Material& m, engine::Color c);

 protected:
  void Start() override { Check(); }

 private:
  engine::Material* Neon() const;
  void ReadStored();
  engine::Ref<vehicle::VDX_CarController> player_;
  engine::Ref<engine::GameObject> neonMat_;
  std::string carName_;
};

}  // namespace game
