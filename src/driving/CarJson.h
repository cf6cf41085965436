#pragma once
// Applies the physics table's row of the active player car (top speed, brake torque, down force, and
// the front-left wheel's spring and damper) when enabled. The values are set outright, so a car that
// already carries its garage choices is left alone: the table can only give stock values, before the
// car's first frame applies the stages on top.
#include <string>

#include "driving/CarTest.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class CarJson : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // names the active player car; = the scene's when unset
  engine::Ref<CarTest> carList;                         // the table
  std::string carName;                                  // key prefix of the car last looked at (set when enabled)

  // Sets `car` from every row keyed `name` in order (the last match wins); false when no row matches.
  static bool ApplyRows(vehicle::VDX_CarController& car, const CarTest::CarList& table, const std::string& name);

 protected:
  void OnEnable() override;
};

}  // namespace game
