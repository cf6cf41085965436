#pragma once
// The chase camera: follows its target car from behind (third person), from the driver's seat (first
// person), from the wheel or from above. It runs after the cars every frame.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Camera;
}

namespace vehicle {

class VDX_CarController;

// Per-car values of the chase camera; the camera copies them from its target car when it takes it.
class VDX_CameraProfile : public engine::Component {
 public:
  float distance = 6;    // = 6 m behind the car
  float height = 2;      // = 2 m above it
  float pitchAngle = 8;  // = 8 degrees looking down
};

// The car the camera follows.
struct VDX_CameraTarget {
  engine::Ref<VDX_CarController> playerVehicle;
};

class VDX_Camera : public engine::Component {
 public:
  enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, TOP = 3 };

  VDX_CameraTarget cameraTarget;
  CameraMode cameraMode = CameraMode::TPS;
  bool useFirstPersonCamera = true;   // = true; FPS takes part in ChangeCamera
  bool useWheelCamera = false;        // = false
  bool useTopCamera = false;          // = false

  float TPSDistance = 6;              // = 6 m
  float TPSHeight = 2;                // = 2 m
  float TPSPitch = 8;                 // = 8 degrees
  float TPSRotationDamping = 4;       // = 4 per second; how fast the camera swings behind the car
  float TPSMinimumFOV = 45;           // = 45 degrees at a standstill
  float TPSMaximumFOV = 60;           // = 60 degrees from 150 km/h on
  bool useOrbitInTPSCameraMode = true;  // = true; touches drag the camera round the car
  float orbitX = 0, orbitY = 0;       // degrees of the drag
  float orbitXSpeed = 0.25f;          // = 0.25 degrees per canvas unit
  float orbitYSpeed = 0.15f;          // = 0.15
  float orbitReset = 2;               // = 2 s without dragging before the camera swings back

  engine::Vec3 hoodCameraOffset{0, 1.15f, 0.2f};  // = (0, 1.15, 0.2), first person, in the car's frame
  engine::Vec3 wheelCameraOffset{1.1f, 0.4f, -0.9f};  // = (1.1, 0.4, -0.9)
  float topHeight = 18;               // = 18 m
  float FPSFOV = 65;                  // = 65 degrees

  bool useAutoFocus = false;          // = false; on a new target, frames the car's size over one second
  engine::Quat lastTargetRotation;    // the target's rotation as last followed

  // New target: its per-car values, auto-focus when on, the mode's set-up, the last rotation.
  void SetTarget(VDX_CarController* car);
  // Copies the target car's VDX_CameraProfile (distance, height, pitch) when it has one.
  void GetValues();
  // Next camera mode among those in use.
  void ChangeCamera();
  // Sets a mode and its set-up.
  void ChangeCamera(CameraMode mode);
  // Moves the camera straight to its place behind the target (no damping).
  void ResetCamera();
  // Frames the target's size: distance and height eased over one second.
  engine::Routine AutoFocus();
  // Its own camera component, or null.
  engine::Camera* cam() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Follow(float dt, bool snap);
  void Orbit(float dt);
  engine::Camera* camera_ = nullptr;
  float yaw_ = 0;          // degrees the camera is swung to behind the car
  float sinceDrag_ = 100;
  engine::RoutineHandle focus_;
};

}  // namespace vehicle
