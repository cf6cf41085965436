#pragma once
// The racing template's modification applier on each car: whenever a car driven on this device is
// enabled, it runs the car's modification set-ups (wheel manager, spoiler manager) in the order given.
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace tmpl {

class ModificationApplier : public engine::Component {
 public:
  std::vector<std::function<void()>> initializers;  // set by the car model
  bool remote = false;  // = false; the other player's copy in an online race is left as it is

 protected:
  void OnEnable() override;
};

}  // namespace tmpl
