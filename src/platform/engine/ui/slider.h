#pragma once
// A value in a range, dragged by a handle. Setting it from code notifies only when it changes.
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"

namespace ui {

// Bar with a value between minValue and maxValue.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Signal<float> onValueChanged;               // the new value
  Direction direction = Direction::LeftToRight;  // = LeftToRight; how the window lays the fill out

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Range and rounding changes re-clamp the value, notifying when that changes it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  float value() const { return value_; }
  // Clamped to the range (rounded when whole numbers); NaN is refused.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // Position of the value in the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

 private:
  void Set(float v, bool notify);
  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace ui
