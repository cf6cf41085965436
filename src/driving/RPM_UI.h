#pragma once
// The tachometer block of the race HUD: engine-speed gauge, the leading zeros in front of the speed
// digits, the gear number, the speed unit and the ABS/ESP/TCS lamps of the player's car.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace vehicle {
class VDX_CarController;
}

namespace game {

class RPM_UI : public engine::Component {
 public:
  static constexpr float kBindDelay = 0.1f;           // = 0.1 s of game time before the car is bound
  static constexpr float kLampOffAlpha = 120.f / 255;  // = 0.47058824, an aid that is off

  engine::Ref<ui::Image> RPM;  // engine-speed gauge, filled 0..1
  engine::Ref<ui::Text> speed;  // the zeros drawn in front of the speed digits
  engine::Ref<ui::Text> gear;   // gear number, first gear "1"
  engine::Ref<ui::Text> kmh;    // speed unit, "KMH" or "MPH" from the stored "SpeedUnit"
  engine::Ref<ui::Text> abs, esp, tcs;  // aid lamps: only their colour changes

  // True once the car is bound (the gauge follows it from then on).
  bool bound() const { return check_; }

  // The zeros in front of a speed: "" from 100, "0" from 10, "00" from 0; null below 0 (label kept).
  static const char* LeadingZeros(float speedKmh);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Bind();
  engine::Ref<vehicle::VDX_CarController> carController_;
  bool check_ = false;
  bool warned_ = false;
};

}  // namespace game
