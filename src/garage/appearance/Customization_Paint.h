#pragma once
// The paint editor: previews a body colour (colour picker) and the metallic and smoothness of the
// shown car's body material; Buy stores them per car under its key prefix C (C + "ColorR", "ColorG",
// "ColorB", "ColorMetallic", "ColorSmoothness") for a flat cash price; Back restores the stored look.
#include <string>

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

class Customization_Paint : public engine::Component {
 public:
  engine::Ref<ui::Text> money;      // not written by the editor
  int pricePaint = 0;               // cash price of a paint job
  engine::Ref<ui::Text> moneyText;  // shows pricePaint
  engine::Ref<ui::ColorPicker> colorPicker;
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;
  engine::Ref<ui::Slider> metallicSlider, smoothnessSlider;
  engine::Ref<engine::GameObject> descriptionMoney, descriptionGold;
  engine::Ref<engine::GameObject> purchase;  // Buy, shown while an unbought change is previewed

  // Seeds the car's paint keys from its body material when absent and puts the stored look on the car.
  void Check();
  void ColorChanged();
  void Metallic();
  void Smoothness();
  void PurchaseColor();
  // Puts the stored look back on the car, the picker and the sliders; hides Buy.
  void BackButton();
  void Money();
  // Sets the picker and the sliders to the stored look as last read, previewing nothing.
  void ShowStoredOnControls();

  // The colour being previewed or stored; `a` starts at 1 so the first preview is opaque.
  float r = 0, g = 0, b = 0, a = 1;
  float metallic = 0, smoothness = 0;  // stored values as last read
  const std::string& carName() const { return carName_; }

 protected:
  void Start() override { Check(); }

 private:
  engine::Material* Body() const;
  void Apply(float metal, float smooth);
  engine::Ref<vehicle::VDX_CarController> player_;
  engine::Ref<engine::GameObject> bodyMat_;
  std::string carName_;
};

}  // namespace game
