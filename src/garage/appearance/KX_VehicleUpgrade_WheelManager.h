#pragma once
// Puts the car's selected wheel of the wheel list on all of its wheels: when the car is enabled (the
// stored R + "Wheel", R the car's root object name) and on request of the wheel shop.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace vehicle {
class VDX_CarController;
}

namespace game {

class KX_VehicleUpgrade_WheelManager : public engine::Component {
 public:
  // The car controller on this object or a parent, found on first use and kept.
  vehicle::VDX_CarController* CarController();
  // Name of the car's root object: the prefix of the wheel keys.
  std::string RootName() const;
  // Mounts the stored selection one physics step later (called when the car is enabled).
  void Initialize();
  // Mounts wheel `wheelIndex` of the wheel list now, widened from its source car's width to this car's.
  void UpdateWheel(int wheelIndex);

 private:
  engine::Routine CheckWheel();
  engine::Ref<vehicle::VDX_CarController> car_;
};

}  // namespace game
