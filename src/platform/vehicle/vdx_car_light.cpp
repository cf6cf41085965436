#include "platform/vehicle/vdx_car_light.h"

#include <cmath>

#include "platform/engine/render/light.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace vehicle {

void VDX_CarLight::Awake() {
  car_ = GetComponentInParent<VDX_CarController>();
  light_ = GetComponent<engine::Light>();
  if (!car_) return;
  std::erase_if(car_->lamps_, [](const engine::Ref<VDX_CarLight>& l) { return !l; });  // lamps replaced since
  car_->lamps_.emplace_back(this);
}

// A lamp switched off may have had its light set by someone else meanwhile: its first frame writes it again.
void VDX_CarLight::OnEnable() {
  written_ = colorSet_ = false;
  ++edits_;
}

void VDX_CarLight::Update() {
  Refresh();
  // From its first frame on, a lamp on a car is switched by the car (on a change only): the frame pass
  // drops it as it drops a component without an Update.
  if (!car_) return;
  driven_ = true;
  ++edits_;  // the car looks at its lamps once more, this one included
  Component::Update();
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

void VDX_CarLight::Refresh() {
  lit_ = Wanted();
  const float level = lit_ ? intensity : 0.f;
  const bool beam = lit_ && car_ && (lightType == LightType::HeadLight || lightType == LightType::HighBeam);
  // Reading the light is most of a lamp's frame: it is touched only when what it would get changes.
  // (An unlit lamp last wrote level 0, so only a lit one compares its level and colour.)
  if (written_ && lit_ == litSet_ &&
      (!lit_ || (engine::SameBits(level, intensitySet_) &&
                 (!beam || (colorSet_ && engine::SameBits(car_->headlightsColor, colorWritten_))))))
    return;
  if (!light_) return;
  if (light_->enabled() != lit_) light_->SetEnabled(lit_);
  light_->intensity = level;
  if (beam) {
    light_->color = car_->headlightsColor;
    colorWritten_ = car_->headlightsColor;
    colorSet_ = true;
  }
  written_ = true;
  litSet_ = lit_;
  intensitySet_ = level;
}

}  // namespace vehicle
