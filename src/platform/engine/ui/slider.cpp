#include "platform/engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace ui {

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) {
    engine::Log::Warning("slider '{}': NaN minimum ignored", name());
    return;
  }
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) {
    engine::Log::Warning("slider '{}': NaN maximum ignored", name());
    return;
  }
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  return hi > lo ? (value_ - lo) / (hi - lo) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) {
    engine::Log::Warning("slider '{}': NaN value ignored", name());
    return;
  }
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  SetValue(lo + (hi - lo) * std::clamp(t, 0.f, 1.f));
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    engine::Log::Warning("slider '{}': NaN value ignored", name());
    return;
  }
  // A reversed range is still a range.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  if (wholeNumbers_) v = std::round(v);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

}  // namespace ui
