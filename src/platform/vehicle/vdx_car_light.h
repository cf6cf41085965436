#pragma once
// A lamp of a car (headlight, brake light, reverse light, indicator): switches the light on its object
// from the car controller's flags every frame.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {
class Light;
}

namespace vehicle {

class VDX_CarController;

class VDX_CarLight : public engine::Component {
 public:
  enum class LightType { HeadLight = 0, HighBeam = 1, BrakeLight = 2, ReverseLight = 3, IndicatorLeft = 4, IndicatorRight = 5, TailLight = 6 };

  // Declared in the order a frame reads them: type, level, the lamp's own state and the car share the
  // cache line of the component's header; the rest is read only while lit or blinking.
  LightType lightType = LightType::HeadLight;  // = HeadLight
  float intensity = 1;                          // = 1, when lit

 private:
  bool lit_ = false;
  // What this lamp last wrote to its light (nothing else writes it); cleared when the lamp is switched on.
  bool written_ = false, litSet_ = false, colorSet_ = false;
  VDX_CarController* car_ = nullptr;

 public:
  float blinkPeriod = 0.8f;                     // = 0.8 s, indicators

  // Lit now.
  bool lit() const { return lit_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Wanted() const;
  engine::Light* light_ = nullptr;
  float intensitySet_ = 0;
  engine::Color colorWritten_{};
};

}  // namespace vehicle
