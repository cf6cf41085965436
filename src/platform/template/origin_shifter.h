#pragma once
// The racing template's origin shifter: once the main camera is far down the road, every root object
// is moved back by the same offset along z, so positions stay small. Listeners fix their remembered positions.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace tmpl {

class OriginShifter : public engine::Component {
 public:
  float threshold = 5000;  // = 5000 m along z
  // Raised after a shift with the offset that was added to every position.
  static inline engine::Event<engine::Vec3> OnShifted;

 protected:
  void LateUpdate() override;
};

}  // namespace tmpl
