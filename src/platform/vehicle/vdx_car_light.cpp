#include "platform/vehicle/vdx_car_light.h"

#include <cmath>

#include "platform/engine/render/light.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace vehicle {

void VDX_CarLight::Awake() {
  car_ = GetComponentInParent<VDX_CarController>();
  light_ = GetComponent<engine::Light>();
}

bool VDX_CarLight::Wanted() const {
  if (!car_) return false;
  // Indicators blink on game time, so a paused game holds them; only they pay for the phase.
  const auto ind = car_->indicatorsOn;
  auto blink = [&] { return std::fmod(time().time, static_cast<double>(blinkPeriod)) < blinkPeriod * 0.5; };
  switch (lightType) {
    case LightType::HeadLight: return car_->lowBeamHeadLightsOn || car_->highBeamHeadLightsOn;
    case LightType::HighBeam: return car_->highBeamHeadLightsOn;
    case LightType::BrakeLight: return car_->brakeInput > 0.1f;
    case LightType::ReverseLight: return car_->direction < 0;
    case LightType::TailLight: return car_->lowBeamHeadLightsOn || car_->highBeamHeadLightsOn;
    case LightType::IndicatorLeft:
      return (ind == VDX_IndicatorsOn::Left || ind == VDX_IndicatorsOn::All) && blink();
    case LightType::IndicatorRight:
      return (ind == VDX_IndicatorsOn::Right || ind == VDX_IndicatorsOn::All) && blink();
  }
  return false;
}

void VDX_CarLight::Update() {
  lit_ = Wanted();
  if (!light_) return;
  if (light_->enabled() != lit_) light_->SetEnabled(lit_);
  light_->intensity = lit_ ? intensity : 0.f;
  if (lit_ && car_ && (lightType == LightType::HeadLight || lightType == LightType::HighBeam)) light_->color = car_->headlightsColor;
}

}  // namespace vehicle
