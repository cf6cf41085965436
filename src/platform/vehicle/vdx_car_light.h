#pragma once
// A lamp of a car (headlight, brake light, reverse light, indicator): switches the light on its object
// from the car controller's flags every frame.
#include "platform/engine/component.h"

namespace engine {
class Light;
}

namespace vehicle {

class VDX_CarController;

class VDX_CarLight : public engine::Component {
 public:
  enum class LightType { HeadLight = 0, HighBeam = 1, BrakeLight = 2, ReverseLight = 3, IndicatorLeft = 4, IndicatorRight = 5, TailLight = 6 };

  LightType lightType = LightType::HeadLight;  // = HeadLight
  float intensity = 1;                          // = 1, when lit
  float blinkPeriod = 0.8f;                     // = 0.8 s, indicators

  // Lit now.
  bool lit() const { return lit_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Wanted() const;
  VDX_CarController* car_ = nullptr;
  engine::Light* light_ = nullptr;
  bool lit_ = false;
};

}  // namespace vehicle
