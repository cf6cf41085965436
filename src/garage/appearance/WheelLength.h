#pragma once
// The width of a car's own wheels (local x units of its wheel model), read by the wheel shop and the
// wheel manager to widen a wheel from another car.
#include <string>

#include "platform/engine/component.h"

namespace game {

class WheelLength : public engine::Component {
 public:
  float length = 0;  // = 0 (unknown)

  // The width a car model's WheelLength carries (its data file's wheel width); 0 for an unknown model.
  static float OfModel(const std::string& model);
};

}  // namespace game
