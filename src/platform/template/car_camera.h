#pragma once
// The racing template's car camera: follows the player's car through the vehicle package's chase camera
// on the same object, from above, from behind or from the driver's seat. The "Camera" button cycles the
// three; the scene hands it the car to follow.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vdx_camera.h"

namespace engine {
class Camera;
}
namespace vehicle {
class VDX_CarController;
}

namespace tmpl {

class CarCamera : public engine::Component {
 public:
  enum Mode { Top = 0, ThirdPerson = 1, FirstPerson = 2 };

  int cameraMode = ThirdPerson;                        // = 1; 0 top, 1 third person, 2 first person
  engine::Ref<vehicle::VDX_CarController> playerCar;  // the car followed
  engine::Ref<vehicle::VDX_Camera> chaseCamera;       // = the chase camera on this object
  engine::Ref<engine::Camera> view;                   // = the first camera below this object; the one drawn
  engine::Event<int> onModeChanged;                   // after every mode change, with the new mode

  // Follows `car` (null: nothing).
  void SetTarget(vehicle::VDX_CarController* car);
  // Switches to mode 0..2; anything else is refused (logged).
  void SetMode(int mode);
  // Top, then third person, then first person, then top again.
  void NextMode() { SetMode((cameraMode + 1) % 3); }
  // The chase camera's mode that shows a car camera mode.
  static vehicle::VDX_Camera::CameraMode ChaseMode(int mode);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> lens_;  // the chase camera's own (undrawn) camera, whose field of view it sets
};

}  // namespace tmpl
