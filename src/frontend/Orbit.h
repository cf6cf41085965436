#pragma once
// The showroom's camera rig: orbits a target by mouse drag or one finger, zooms by wheel or pinch, pans a
// camera below it, smoothed and limited, stepped at the fixed rate; it can drift by itself, pull in when
// something blocks the view, and return to its starting pose.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace game {

class Orbit : public engine::Component {
 public:
  enum class InputType { AUTOMATIC, TOUCH, MOUSE };
  // The input button of the left mouse button; as the pan key it selects one-finger panning on touch.
  static inline const std::string kLeftMouse = "Mouse0";

  engine::Ref<engine::GameObject> target;  // the orbited point; without it the rig does nothing
  bool useable = true;
  bool EnableOrbiting = true;              // the computed rotation is applied
  std::string orbitKey;                    // input button held to orbit with the mouse (none: never)
  float xSpeed = 10;                       // scaled by the screen width / 1920
  float distance = 5;
  float distanceMin = 3, distanceMax = 15;
  bool limitToXAxis = false, limitToYAxis = false;
  float yMinLimit = -20, yMaxLimit = 80;   // both 0: no pitch limit
  float xMinLimit = -360, xMaxLimit = 360; // both 0: no yaw limit
  float smoothTime = 2;
  engine::Quat rotation{};
  float velocityX = 0, velocityY = 0;      // degrees per step
  bool enableZooming = true;
  float zoomSpeed = 1;
  bool enablePanning = false;
  engine::Ref<engine::GameObject> targetPanCam;  // found at the first frame
  std::string panKey;
  float panSpeed = 1;
  bool LimitPan = false;
  engine::Vec3 PanLimitsLeftRight{}, PanLimitsUpDown{};  // x minimum, y maximum
  float yOffset = 0;
  bool enableAutomaticOrbiting = false;
  float orbitingSpeed = 1;
  bool NoObjectsBetween = false;
  bool ignoreTimeScale = true;
  InputType InputSelection = InputType::AUTOMATIC;
  engine::Vec3 tempPanPosition{};
  float velocityPanX = 0, velocityPanY = 0;

  void ResetPosition();
  void ResetValues();
  void CheckInput();
  void CalcPan();
  void CalcPanMobile(float veloDeltaX, float veloDeltaY);

  float yaw() const { return rotationYAxis_; }
  float pitch() const { return rotationXAxis_; }
  float lerpDistance() const { return lerpDistance_; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine StoreStartPose();
  void Step();
  void MouseInput();
  void TouchInput();
  void PanInput();
  void Place();
  float rotationYAxis_ = 0, rotationXAxis_ = 0, lerpDistance_ = 5, usedTime_ = 0, timer_ = 0, determinicticSpeed_ = 0;
  bool useTouch_ = true, uiBlocking_ = false;
  engine::Vec3 resetPan_{};
  float resetDist_ = 5;
  engine::Quat resetRotation_{};
};

}  // namespace game
