/*
 * Places a camera round one target car every frame, in one of four modes. LateUpdate turns touch
 * drags into orbit angles in third person, then Follow writes position, rotation and field of view
 * from the car's current pose. A new target and a mode change both end in ResetCamera, which snaps
 * the yaw instead of easing it. Distance and height are shared: GetValues copies them from the
 * car's profile, and AutoFocus may then ease them to fit the car's size.
 */
#include "platform/vehicle/vdx_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

namespace {
float LerpF(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
// Signed shortest turn in degrees: from 350 to 10 the raw difference of -340 becomes 20, so the
// camera does not swing the long way round.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
// Heading in degrees on the ground plane: 0 along +z, 90 along +x.
float YawOf(Vec3 f) { return std::atan2(f.x, f.z) * engine::kRad2Deg; }

// Largest half-size of the car's drawn parts, measured in the car's frame.
float HalfSizeOf(engine::GameObject& car) {
  float h = 0;
  for (auto* r : car.GetComponentsInChildren<engine::Renderer>()) {
    Vec3 s = Scale(r->size, r->transform().lossyScale());
    Vec3 c = car.transform().InverseTransformPoint(r->transform().position());
    // Height is left out. A part centred 1.5 m ahead of the car's origin and 1 m long reaches 2 m.
    h = std::max({h, std::fabs(c.x) + s.x * 0.5f, std::fabs(c.z) + s.z * 0.5f});
  }
  return h;
}
}  // namespace

void VDX_Camera::Awake() { camera_ = GetComponent<engine::Camera>(); }

engine::Camera* VDX_Camera::cam() const { return camera_ ? camera_ : GetComponent<engine::Camera>(); }

void VDX_Camera::SetTarget(VDX_CarController* car) {
  cameraTarget = VDX_CameraTarget{};
  cameraTarget.playerVehicle = car;
  if (!car) return;
  // Must come before the focus starts, which eases from the distance and height set here.
  GetValues();
  if (useAutoFocus && gameObject().activeInHierarchy()) {
    // An earlier focus still running would go on writing the same distance and height.
    if (focus_) StopCoroutine(focus_);
    focus_ = StartCoroutine(AutoFocus());
  }
  ChangeCamera(cameraMode);
  lastTargetRotation = car->transform().rotation();
}

void VDX_Camera::GetValues() {
  VDX_CarController* car = cameraTarget.playerVehicle.get();
  if (!car) return;
  if (auto* p = car->GetComponent<VDX_CameraProfile>()) {
    TPSDistance = p->distance;
    TPSHeight = p->height;
    TPSPitch = p->pitchAngle;
  }
}

void VDX_Camera::ChangeCamera() {
  // Third person, then each mode in use, then back.
  int m = static_cast<int>(cameraMode);
  // Third person always counts as used, so the search ends there at the latest: from first person
  // with the wheel and top views off, it steps over both and lands on third person.
  for (int i = 0; i < 4; ++i) {
    m = (m + 1) % 4;
    auto mode = static_cast<CameraMode>(m);
    bool used = mode == CameraMode::TPS || (mode == CameraMode::FPS && useFirstPersonCamera) ||
                (mode == CameraMode::WHEEL && useWheelCamera) || (mode == CameraMode::TOP && useTopCamera);
    if (used) break;
  }
  ChangeCamera(static_cast<CameraMode>(m));
}

void VDX_Camera::ChangeCamera(CameraMode mode) {
  cameraMode = mode;
  orbitX = orbitY = 0;
  ResetCamera();
}

void VDX_Camera::ResetCamera() {
  VDX_CarController* car = cameraTarget.playerVehicle.get();
  if (!car) return;
  yaw_ = YawOf(car->transform().forward());
  Follow(0, true);
}

engine::Routine VDX_Camera::AutoFocus() {
  VDX_CarController* car = cameraTarget.playerVehicle.get();
  if (!car) co_return;
  float half = HalfSizeOf(car->gameObject());
  if (half <= 0) co_return;
  float d0 = TPSDistance, h0 = TPSHeight;
  // A car reaching 2.2 m from its origin is framed from 5.72 m behind and 1.65 m up.
  float d1 = half * 2.6f, h1 = half * 0.75f;
  for (float t = 0; t < 1; t += time().deltaTime) {
    TPSDistance = LerpF(d0, d1, t);
    TPSHeight = LerpF(h0, h1, t);
    co_await engine::NextFrame{};
    // The target can be gone after the wait; the values then stay where the ease had brought them.
    if (!cameraTarget.playerVehicle) co_return;
  }
  // The loop stops at the first t of 1 or more without writing it, so the exact end values are set
  // here.
  TPSDistance = d1;
  TPSHeight = h1;
}

void VDX_Camera::Update() {
  static const std::string kCamera = "Camera";
  if (engine::Input::Pressed(kCamera) && time().timeScale > 0) ChangeCamera();
}

void VDX_Camera::Orbit(float dt) {
  sinceDrag_ += dt;
  if (!useOrbitInTPSCameraMode) {
    orbitX = orbitY = 0;
    return;
  }
  for (const auto& t : engine::Input::Touches()) {
    // The first moving touch alone drags the camera; a second finger adds nothing in the same
    // frame.
    if (t.phase != engine::Touch::Phase::Moved) continue;
    orbitX += t.dx * orbitXSpeed;
    orbitY = std::clamp(orbitY - t.dy * orbitYSpeed, -10.f, 40.f);
    sinceDrag_ = 0;
    break;
  }
  if (sinceDrag_ > orbitReset) {
    // Fades rather than jumps back: a 0.02 s frame takes away 6 percent of what is left.
    orbitX = LerpF(orbitX, 0, dt * 3);
    orbitY = LerpF(orbitY, 0, dt * 3);
  }
}

void VDX_Camera::Follow(float dt, bool snap) {
  VDX_CarController* car = cameraTarget.playerVehicle.get();
  if (!car) return;
  engine::Transform& target = car->transform();
  const Vec3 tp = target.position();
  const Quat tr = target.rotation();
  engine::Camera* c = cam();
  float speed = std::fabs(car->speed);
  switch (cameraMode) {
    case CameraMode::TPS: {
      // Swing behind the direction of travel (the heading when nearly still, the motion in reverse too).
      Vec3 heading = target.forward();
      // The margin of 5 km/h keeps the view from flipping round while the car rocks about a
      // standstill.
      if (car->speed < -5) heading = -heading;
      float want = YawOf(heading);
      // The fraction is capped at 1, so a long frame lands on the wanted yaw and never swings past
      // it. At a damping of 4, a 0.02 s frame closes 8 percent of the gap.
      yaw_ = snap ? want : yaw_ + DeltaAngle(yaw_, want) * std::clamp(dt * TPSRotationDamping, 0.f, 1.f);
      // TPSDistance behind and TPSHeight above the car, looking down by the pitch.
      Vec3 flat = Quat::Euler(0, yaw_ + orbitX, 0) * Vec3::Forward();
      Vec3 at = tp + Vec3{0, TPSHeight, 0} - flat * TPSDistance;
      transform().SetPositionAndRotation(at, Quat::Euler(TPSPitch + orbitY, yaw_ + orbitX, 0));
      // With the default 45 and 60 degrees, 75 km/h gives 52.5.
      if (c) c->fieldOfView = LerpF(TPSMinimumFOV, TPSMaximumFOV, speed / 150.f);
      break;
    }
    case CameraMode::FPS:
      transform().SetPositionAndRotation(tp + tr * hoodCameraOffset, tr * Quat::Euler(orbitY, orbitX, 0));
      if (c) c->fieldOfView = FPSFOV;
      break;
    case CameraMode::WHEEL:
      transform().SetPositionAndRotation(tp + tr * wheelCameraOffset, tr);
      if (c) c->fieldOfView = FPSFOV;
      break;
    case CameraMode::TOP:
      transform().SetPositionAndRotation(tp + Vec3{0, topHeight, 0}, Quat::Euler(90, YawOf(target.forward()), 0));
      if (c) c->fieldOfView = TPSMinimumFOV;
      break;
  }
  lastTargetRotation = tr;
}

void VDX_Camera::LateUpdate() {
  if (!cameraTarget.playerVehicle) return;
  float dt = time().deltaTime;
  if (cameraMode == CameraMode::TPS) Orbit(dt);
  Follow(dt, false);
}

}  // namespace vehicle
