/*
 * Orbits, zooms and pans a camera around a target. Update notes whether the UI has the input, and
 * LateUpdate cuts frame time into steps. Each Step turns input into velocities and a wanted
 * distance, adds the velocities to the angles, places the object and lets the orbit velocities
 * fade, so motion eases out after the input ends. The pose stored after Start is the one
 * ResetPosition returns to.
 */
#include "frontend/Orbit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/application.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/world.h"

namespace game {
namespace {

// Limits an easing factor to 0..1. A long frame giving 1.5 becomes 1 and lands on the goal;
// unclamped it would overshoot.
float K(float x) { return std::clamp(x, 0.f, 1.f); }

// The camera never sits on the orbit point: the pan and reset divide by the distance.
constexpr float kMinDistance = 0.1f;

// Searches depth first, beginning with the root itself, and returns the first object that has a
// camera.
engine::GameObject* FirstCameraObject(engine::GameObject& root) {
  if (root.GetComponent<engine::Camera>()) return &root;
  for (int i = 0; i < root.transform().childCount(); ++i)
    if (auto* found = FirstCameraObject(root.transform().GetChild(i)->gameObject())) return found;
  return nullptr;
}

// Maps an angle into the range above -180 up to 180: 270 gives -90, -190 gives 170, and 180 stays
// 180.
float Wrap180(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

}  // namespace

void Orbit::Start() {
  CheckInput();
  const engine::Vec3 e = transform().eulerAngles();
  rotationYAxis_ = e.y;
  rotationXAxis_ = e.x;
  lerpDistance_ = distance;
  // Adds to the constraints already set, so that physics cannot turn an object whose rotation is
  // set in Place.
  if (auto* rb = GetComponent<engine::Rigidbody>())
    rb->SetConstraints(rb->constraints() | engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationY | engine::RigidbodyConstraints::FreezeRotationZ);
  // The negated comparison also catches NaN, which a plain "less than" would let through.
  if (!(distanceMin > kMinDistance)) {
    engine::Log::Warning("orbit: minimum distance {} raised to {}", distanceMin, kMinDistance);
    distanceMin = kMinDistance;
  }
  // std::clamp needs its lower bound not above its upper one, so the maximum follows a raised
  // minimum.
  distanceMax = std::max(distanceMax, distanceMin);
  if (!targetPanCam) targetPanCam = FirstCameraObject(gameObject());
  StartCoroutine(StoreStartPose());
}

// Waits for the end of the frame, so the reset pose is the one reached after the first updates,
// not the one at Start.
engine::Routine Orbit::StoreStartPose() {
  co_await engine::EndOfFrame{};
  resetPan_ = targetPanCam ? targetPanCam->transform().localPosition() : engine::Vec3{};
  resetDist_ = distance;
  resetRotation_ = transform().rotation();
}

void Orbit::CheckInput() { useTouch_ = InputSelection != InputType::MOUSE; }

void Orbit::Update() { uiBlocking_ = ui::Selectable::AnyPressed() || ui::InputField::Focused(world()) != nullptr; }

void Orbit::LateUpdate() {
  // Scales drag speed with the screen width: at 960 pixels it is half of xSpeed.
  determinicticSpeed_ = xSpeed * static_cast<float>(engine::Application::screenWidth()) / 1920.f;
  const auto& t = world().time();
  timer_ += t.deltaTime;
  const float step = t.fixedDeltaTime > 0 ? t.fixedDeltaTime : 0.02f;
  for (int guard = 0; timer_ >= step && guard < 1000; ++guard) {  // a bounded catch-up after a long frame
    // The remainder carries over: a 0.05 s frame with a 0.02 s step runs two steps and keeps 0.01
    // s for the next frame.
    timer_ -= step;
    Step();
  }
  // Still behind after 1000 steps, the backlog is dropped so that later frames do not have to work
  // it off.
  if (timer_ >= step) timer_ = 0;
}

void Orbit::Step() {
  if (!target) return;
  const auto& t = world().time();
  usedTime_ = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  if (useTouch_) TouchInput();
  else MouseInput();

  rotationYAxis_ += velocityX;
  rotationXAxis_ -= velocityY;
  // Two zeros mean no limit. The y limits bound the angle about the x axis, as vertical dragging
  // changes that one. A pair that is set must be ascending for std::clamp.
  if (!(yMinLimit == 0 && yMaxLimit == 0)) rotationXAxis_ = std::clamp(rotationXAxis_, yMinLimit, yMaxLimit);
  if (!(xMinLimit == 0 && xMaxLimit == 0)) rotationYAxis_ = std::clamp(rotationYAxis_, xMinLimit, xMaxLimit);
  const engine::Quat candidate = engine::Quat::Euler(rotationXAxis_, rotationYAxis_, 0);
  if (useable) {
    if (EnableOrbiting) rotation = candidate;
    if (enablePanning && !uiBlocking_) PanInput();
  }
  if (NoObjectsBetween) {
    const engine::Vec3 from = target->transform().position(), to = transform().position();
    engine::RaycastHit hit;
    const engine::Vec3 line = to - from;
    // The length test keeps a camera standing on the target from normalizing a zero vector.
    if (line.Magnitude() > 1e-4f && engine::Physics::Raycast(world(), from, line.Normalized(), hit, line.Magnitude())) {
      const float m = std::max(distance - hit.distance, distanceMin);
      distance += (m - distance) * K(usedTime_ * smoothTime * 0.5f);
    }
  }
  Place();
  if (enableAutomaticOrbiting) velocityX += (orbitingSpeed - velocityX) * K(usedTime_ * smoothTime);
  // The pan offset grows with the distance: a pan velocity of 5 at distance 4 gives 5 * 4 / -10 =
  // -2.
  tempPanPosition = engine::Vec3{velocityPanX, velocityPanY, 0} * distance / -10.f;
  const float decay = K(usedTime_ * smoothTime);
  // Only the orbit velocities fade. The pan velocities add up to an offset, and fading them would
  // slide the view back to the centre.
  velocityX -= velocityX * decay;
  velocityY -= velocityY * decay;
  if (targetPanCam && useable && enablePanning) {
    auto& pan = targetPanCam->transform();
    engine::Vec3 p = engine::Lerp(pan.localPosition(), tempPanPosition, K(usedTime_ * smoothTime * 1.5f));
    if (LimitPan) {
      p.x = std::clamp(p.x, PanLimitsLeftRight.x, std::max(PanLimitsLeftRight.x, PanLimitsLeftRight.y));
      p.y = std::clamp(p.y, PanLimitsUpDown.x, std::max(PanLimitsUpDown.x, PanLimitsUpDown.y));
    }
    pan.SetLocalPosition(p);
  }
}

void Orbit::MouseInput() {
  if (!orbitKey.empty() && engine::Input::Held(orbitKey) && !uiBlocking_) {
    if (!limitToXAxis) velocityX += determinicticSpeed_ * engine::Input::Axis("Mouse X") * 0.2f;
    if (!limitToYAxis) velocityY += determinicticSpeed_ * engine::Input::Axis("Mouse Y") * 0.2f;
  }
  if (enableZooming)
    distance = std::clamp(distance + engine::Input::Axis("Mouse ScrollWheel") * zoomSpeed * -5.f, distanceMin, distanceMax);
}

void Orbit::TouchInput() {
  const auto& touches = engine::Input::Touches();
  if (touches.size() == 1 && !uiBlocking_) {
    const auto& a = touches[0];
    // Rescales the finger's movement from the touch's own time span to this step's time; the small
    // addend prevents a division by zero.
    const float f = usedTime_ / (a.deltaTime + 0.001f);
    if (!limitToXAxis) velocityX += determinicticSpeed_ * a.dx * f * 0.01f;
    if (!limitToYAxis) velocityY += determinicticSpeed_ * a.dy * f * 0.01f;
  } else if (touches.size() == 2 && enableZooming && !uiBlocking_) {
    const auto &a = touches[0], &b = touches[1];
    const engine::Vec3 before{(a.x - a.dx) - (b.x - b.dx), (a.y - a.dy) - (b.y - b.dy), 0}, now{a.x - b.x, a.y - b.y, 0};
    // The large factor pushes the aim past a limit for almost any pinch, and the next line sets
    // the pace. With zoomSpeed 1, fingers spreading from 100 to 110 apart aim 1,000,000 nearer,
    // which is clamped to distanceMin.
    const float aim = distance + (before.Magnitude() - now.Magnitude()) * 100000.f * zoomSpeed;
    distance += (std::clamp(aim, distanceMin, distanceMax) - distance) * K(zoomSpeed * usedTime_ * smoothTime * 0.1f);
  }
}

void Orbit::PanInput() {
  if (!useTouch_) {
    if (!panKey.empty() && engine::Input::Held(panKey)) CalcPan();
    return;
  }
  const auto& touches = engine::Input::Touches();
  if (touches.empty()) return;
  const auto& a = touches[0];
  const float f = panSpeed * 0.05f * usedTime_ / (a.deltaTime + 0.001f);
  // Two fingers pan unless the pan key is the left mouse button; then one finger does. Averaging
  // both movements lets a pure pinch of +10 and -10 cancel out.
  if (touches.size() == 2 && panKey != kLeftMouse) {
    const auto& b = touches[1];
    velocityPanX += f * (a.dx + b.dx) / 2;
    velocityPanY += f * (a.dy + b.dy) / 2;
  } else if (touches.size() == 1 && panKey == kLeftMouse) {
    velocityPanX += f * a.dx;
    velocityPanY += f * a.dy;
  }
}

void Orbit::Place() {
  // The drawn distance trails the wanted one, so zooming and a reset glide instead of jumping.
  lerpDistance_ += (distance - lerpDistance_) * K(smoothTime * usedTime_);
  const float yaw = Wrap180(rotation.EulerAngles().y);
  const float t = std::min(std::fabs(yaw) / 180.f, 1.f);
  // A smooth curve from 0 to 1 that moves the view sideways with the yaw: at 0 degrees the shift
  // is 1.3, at 90 it is 0, at 180 it is -1.3. It is added after the rotation, so it runs along the
  // world's x axis.
  const float s = 3 * t * t - 2 * t * t * t;
  const float shift = 1.3f - 2.6f * s;
  transform().SetRotation(rotation);
  transform().SetPosition(target->transform().position() + rotation * engine::Vec3{0, 0, -lerpDistance_} +
                          engine::Vec3{shift, yOffset, 0});
}

void Orbit::CalcPan() {
  velocityPanX += panSpeed * engine::Input::Axis("Mouse X") * 0.2f;
  velocityPanY += panSpeed * engine::Input::Axis("Mouse Y") * 0.2f;
}

void Orbit::CalcPanMobile(float veloDeltaX, float veloDeltaY) {
  if (uiBlocking_) return;
  velocityPanX += veloDeltaX;
  velocityPanY += veloDeltaY;
}

// Pan offset and distance are restored before ResetValues, which computes the pan velocities from
// both.
void Orbit::ResetPosition() {
  transform().SetRotation(resetRotation_);
  tempPanPosition = resetPan_;
  if (targetPanCam) targetPanCam->transform().SetLocalPosition(resetPan_);
  distance = resetDist_;
  ResetValues();
}

// Takes the angles from the current transform, so the next step continues from there without a
// jump.
void Orbit::ResetValues() {
  const engine::Vec3 e = transform().eulerAngles();
  rotationYAxis_ = e.y;
  rotationXAxis_ = e.x;
  velocityX = velocityY = 0;
  const float d = std::max(distance, kMinDistance);
  // Inverts the pan formula in Step: an offset of -2 at distance 4 gives 2 * 10 / 4 = 5, which
  // yields -2 again. Without this the next step would pull the pan away from the restored
  // position.
  velocityPanX = -tempPanPosition.x * 10 / d;
  velocityPanY = -tempPanPosition.y * 10 / d;
}

}  // namespace game
