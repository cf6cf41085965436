#pragma once
// The camber and ride-height editor: four sliders set the front and rear camber and suspension
// distance of the shown car at once; Buy stores them per car (C + "_FrontCamber", "_RearCamber",
// "_FrontSuspensionsDistance", "_RearSuspensionsDistance") for a flat cash price and saves the car's
// values with the vehicle package, which the race loads at spawn; Reset returns the defaults for free.
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Slider;
class Text;
}  // namespace ui
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class Customization_Suspension : public engine::Component {
 public:
  int price = 0;  // cash price of storing a setting
  engine::Ref<ui::Slider> frontCamberSlider, rearCamberSlider;
  engine::Ref<ui::Slider> frontSuspensionDistanceSlider, rearSuspensionDistanceSlider;
  engine::Ref<ui::Text> moneyText;
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;
  engine::Ref<engine::GameObject> descriptionMoney;  // shown for 5 s on a shortfall
  engine::Ref<engine::GameObject> purchaseButton;    // Buy, shown after a slider change

  static constexpr float kDefaultCamber = 0, kDefaultDistance = 0.2f;

  // Loads the stored values, or the car's own while none are bought, into the sliders and the car (panel
  // opening); stores nothing; Buy stays hidden.
  void Check();
  void SetFrontCambers();
  void SetRearCambers();
  void SetFrontSuspensionsDistance();
  void SetRearSuspensionsDistances();
  void Purchase();
  void Reset();
  void Money();
  const std::string& carName() const { return carName_; }

 private:
  void WriteDefaults();
  struct Stance {
    float frontCamber, rearCamber, frontDistance, rearDistance;
  };
  engine::Ref<vehicle::VDX_CarController> player_;
  std::string carName_;
  std::map<std::string, Stance> own_;  // each car's own values as first seen, before any preview
};

}  // namespace game
