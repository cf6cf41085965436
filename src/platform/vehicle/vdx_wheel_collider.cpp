#include "platform/vehicle/vdx_wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/physics/physics.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_skidmarks.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr int kSubsteps = 4;        // wheel spin steps per fixed step: the spin is stiff, the body is not
constexpr float kLowSpeed = 2.0f;   // m/s under which slip is measured against this speed instead
constexpr float kBumpStiffness = 6;  // bump stop, times the spring
constexpr float kGravity = 9.81f;

float Sign(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }
// Into [0, 360): a wheel turns at most a few turns a step, so subtracting beats fmod.
float WrapDegrees(float a) {
  if (!std::isfinite(a)) return 0;
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

// Composes local poses from `t` up to (not including) `root`.
void PoseIn(const engine::Transform& t, const engine::Transform* root, Vec3& pos, Quat& rot) {
  pos = t.localPosition();
  rot = t.localRotation();
  for (const engine::Transform* p = t.parent(); p && p != root; p = p->parent()) {
    pos = p->localPosition() + p->localRotation() * Scale(p->localScale(), pos);
    rot = p->localRotation() * rot;
  }
}
}  // namespace

// ---------------------------------------------------------------- friction

float VDX_TyreFriction::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float ps = std::max(peakSlip, 1e-4f);
  float value;
  if (s <= ps) {
    // Rises with a slope that flattens into the peak.
    float u = s / ps;
    value = peakValue * u * (2 - u);
  } else if (s < slideSlip && slideSlip > ps) {
    float u = (s - ps) / (slideSlip - ps);
    float e = u * u * (3 - 2 * u);
    value = peakValue + (slideValue - peakValue) * e;
  } else {
    value = slideValue;
  }
  return value * stiffness;
}

float VDX_TyreFriction::Slope(float slip) const {
  float s = std::fabs(slip);
  float ps = std::max(peakSlip, 1e-4f);
  if (s <= ps) return stiffness * peakValue * 2 * (1 - s / ps) / ps;
  if (s < slideSlip && slideSlip > ps) {
    float w = slideSlip - ps;
    float u = (s - ps) / w;
    return stiffness * (slideValue - peakValue) * 6 * u * (1 - u) / w;
  }
  return 0;
}

void VDX_BodyState::AddForceAt(Vec3 f, Vec3 p) {
  force += f;
  Vec3 turning = f;
  if (constraints & engine::FreezePositionX) turning.x = 0;
  if (constraints & engine::FreezePositionY) turning.y = 0;
  if (constraints & engine::FreezePositionZ) turning.z = 0;
  torque += Cross(p - centerOfMass, turning);
}

bool VDX_WheelPhysics::GetGroundHit(VDX_WheelHit& hit) const {
  if (!isGrounded) return false;
  hit = hit_;
  return true;
}

// ---------------------------------------------------------------- component

float VDX_WheelCollider::CamberSideGrip(float camberDegrees) {
  const float c = std::fabs(camberDegrees);
  if (!std::isfinite(c)) return 1;
  const float best = 3;  // degrees of lean with the most side grip
  return c <= best ? 1 + 0.02f * c : std::max(0.7f, 1 + 0.02f * best - 0.025f * (c - best));
}

float VDX_WheelCollider::CamberForwardGrip(float camberDegrees) {
  if (!std::isfinite(camberDegrees)) return 1;
  return std::max(0.5f, std::cos(camberDegrees * engine::kDeg2Rad));
}

void VDX_WheelCollider::FindCar() {
  car_ = GetComponentInParent<VDX_CarController>();
  carRoot_ = car_ ? &car_->transform() : nullptr;
  mountKnown_ = false;
}

void VDX_WheelCollider::Awake() {
  FindCar();
  RefreshMount();
  centreDrop_ = wheelCollider.suspensionDistance * (1 - std::clamp(wheelCollider.suspensionSpring.targetPosition, 0.f, 1.f));
}

void VDX_WheelCollider::Start() {
  FindCar();
  const auto& s = VDX_Settings::Instance();
  if (s.useFixedWheelColliders && car_ && car_->rigid()) wheelCollider.mass = car_->rigid()->mass / 15.f;
  if (!s.dontUseAnyParticleEffects && !OnDragCar()) {
    // Smoke hangs under the wheel's first child (its base at the contact) when there is one.
    engine::Transform* parent = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    auto* o = world().CreateObject("WheelSmoke", parent);
    smoke_ = o->AddComponent<engine::ParticleSystem>();
    smoke_->rateOverTime = 40;
    smoke_->startColor = smokeColor;
    smoke_->SetEmissionEnabled(false);
    smokeColorSet_ = smokeColor;
    smokeOn_ = false;
  }
  UpdateModel();
}

bool VDX_WheelCollider::OnDragCar() const {
  const engine::Transform* p = transform().parent();
  const engine::Transform* root = p ? p->parent() : nullptr;
  return root && root->gameObject().CompareTag("DragCar");
}

void VDX_WheelCollider::RefreshMount() {
  if (!carRoot_) {
    mountLocal_ = transform().localPosition();
    mountRot_ = transform().localRotation();
    modelSteer_ = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  // The mount moves with the local poses between the wheel and its car (or a re-parenting), never with the
  // car itself: the walk is skipped until one of those changed.
  const std::uint64_t below = engine::Transform::BelowChangeCount(), parents = engine::Transform::ParentChangeCount();
  if (mountKnown_ && below == mountBelowSeen_ && parents == mountParentsSeen_) return;
  engine::Transform::WatchBelow(&transform(), carRoot_);
  PoseIn(transform(), carRoot_, mountLocal_, mountRot_);
  modelSteer_ = std::numeric_limits<float>::quiet_NaN();  // the model's turn is made again from this mount
  mountKnown_ = true;
  mountBelowSeen_ = below;
  mountParentsSeen_ = parents;
}

float VDX_WheelCollider::wheelRPMToSpeed() const {
  return std::fabs(wheelCollider.angularVelocity) * wheelCollider.radius * drivetrain::kMsToKmh;
}

void VDX_WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Vec3 rootPos{};
  Quat rootRot{};
  if (carRoot_) {
    rootPos = carRoot_->position();
    rootRot = carRoot_->rotation();
  }
  Quat mount = rootRot * mountRot_;
  position = rootPos + rootRot * mountLocal_ + mount * Vec3{0, -centreDrop_, 0};
  float side = mountLocal_.x < 0 ? 1.f : -1.f;  // camber leans the top outward on both sides
  rotation = mount * Quat::AngleAxis(wheelCollider.steerAngle, Vec3::Up()) *
             Quat::AngleAxis(side * camber, Vec3::Forward()) * Quat::AngleAxis(spinAngle_, Vec3::Right());
}

void VDX_WheelCollider::UpdateModel() {
  engine::GameObject* m = wheelModel.get();
  if (!m) return;
  engine::Transform& t = m->transform();
  if (carRoot_ && t.parent() == carRoot_) {
    const float side = mountLocal_.x < 0 ? 1.f : -1.f;
    const float steer = wheelCollider.steerAngle;
    // Steer, camber and the mount change far less often than the spin: their turn is kept until one of them
    // does (a mount composed again clears modelSteer_; the side follows from the mount).
    if (!engine::SameBits(steer, modelSteer_) || !engine::SameBits(camber, modelCamber_)) {
      modelSteer_ = steer;
      modelCamber_ = camber;
      modelTurn_ = mountRot_ * Quat::AngleAxis(steer, Vec3::Up()) * Quat::AngleAxis(side * camber, Vec3::Forward());
    }
    const Quat local = modelTurn_ * Quat::AngleAxis(spinAngle_, Vec3::Right());
    const Vec3 at = mountLocal_ + mountRot_ * Vec3{0, -centreDrop_, 0};
    t.SetLocalPositionAndRotation(at, local);
  } else {
    Vec3 p;
    Quat r;
    GetWorldPose(p, r);
    t.SetPositionAndRotation(p, r);
  }
}

// A grounded wheel between its ray and its forces: the contact, the tyre and the spin its sub-steps carry.
struct VDX_WheelCollider::Contact {
  engine::RaycastHit rh;
  Vec3 up, contact, n, fwdC, sideC;
  float fs = 0, load = 0, vLong = 0, vLat = 0, vden = 0;
  float radius = 0, inertia = 0, h = 0, motor = 0, brake = 0, rolling = 0;
  VDX_TyreFriction fx, fy;
  float omega = 0, kappa = 0, f = 0, fxSum = 0;
};

void VDX_WheelCollider::Step(VDX_BodyState& state, const engine::Rigidbody& body, float dt, float extraInertia) {
  Contact c;
  if (!BeginStep(state, body, dt, extraInertia, c)) return;
  for (int i = 0; i < kSubsteps; ++i) Substep(c);
  EndStep(state, dt, c);
}

void VDX_WheelCollider::StepAll(const std::vector<VDX_WheelCollider*>& wheels, VDX_BodyState& state,
                                const engine::Rigidbody& body, float dt) {
  // Each sub-step is a chain of divisions: the wheels' chains run side by side, every wheel's own
  // arithmetic and the order its forces add up in stay those of stepping them one after another.
  constexpr std::size_t kBatch = 8;
  for (std::size_t from = 0; from < wheels.size(); from += kBatch) {
    Contact cs[kBatch];
    VDX_WheelCollider* on[kBatch];
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(wheels.size(), from + kBatch); ++i) {
      VDX_WheelCollider* w = wheels[i];
      if (w->isActiveAndEnabled() && w->BeginStep(state, body, dt, w->extraInertiaShare_, cs[n])) on[n++] = w;
    }
    for (int s = 0; s < kSubsteps; ++s)
      for (std::size_t k = 0; k < n; ++k) on[k]->Substep(cs[k]);
    for (std::size_t k = 0; k < n; ++k) on[k]->EndStep(state, dt, cs[k]);
  }
}

bool VDX_WheelCollider::BeginStep(VDX_BodyState& state, const engine::Rigidbody& body, float dt, float extraInertia,
                                  Contact& c) {
  VDX_WheelPhysics& w = wheelCollider;
  RefreshMount();
  const Quat carRot = state.rotation;
  const Quat mount = carRot * mountRot_;
  const Vec3 up = mount * Vec3::Up();
  const Vec3 origin = state.position + carRot * mountLocal_;
  const float radius = std::max(w.radius, 0.01f);
  const float travel = std::max(w.suspensionDistance, 0.f);
  const float inertia = 0.5f * std::max(w.mass, 0.1f) * radius * radius + std::max(extraInertia, 0.f);
  const float h = dt / kSubsteps;

  engine::RaycastHit& rh = c.rh;
  // The body's world is this wheel's (one car), and reaching it through the body costs no line of the wheel's object.
  w.isGrounded = engine::Physics::Raycast(body.world(), origin, -up, rh, travel + radius, w.layerMask, false, &body);

  float omega = w.angularVelocity;
  float motor = w.motorTorque, brake = std::max(w.brakeTorque, 0.f);

  if (!w.isGrounded) {
    // In the air the wheel hangs at full travel and spins free.
    w.compression = 0;
    centreDrop_ = travel;
    for (int i = 0; i < kSubsteps; ++i) {
      omega += h * motor / inertia;
      float stop = h * brake / inertia;
      omega = std::fabs(omega) <= stop ? 0.f : omega - Sign(omega) * stop;
    }
    omega = std::min(std::max(omega, spinFloor), spinCeiling);
    w.angularVelocity = omega;
    w.rpm = omega * drivetrain::kRadPerSecToRpm;
    wheelSlipAmountForward = wheelSlipAmountSideways = totalSlip = 0;
    w.hit_ = {};
    spinAngle_ = WrapDegrees(spinAngle_ + omega * dt * engine::kRad2Deg);
    UpdateSmoke();
    return false;
  }

  // Ground surface of the collider under the wheel, looked up once per collider.
  if (rh.collider != surfaceOf_) {
    surfaceOf_ = rh.collider;
    auto* surf = rh.gameObject ? rh.gameObject->GetComponent<VDX_GroundSurface>() : nullptr;
    surfaceGrip_ = surf ? surf->grip : 1.f;
    surfaceSlip_ = surf ? surf->slipThreshold : 0.35f;
  }

  // ---- suspension
  float drop = rh.distance - radius;  // mount to wheel centre
  float penetration = 0;
  if (drop < 0) {
    penetration = -drop;
    drop = 0;
  }
  centreDrop_ = drop;
  const float x = travel - drop;  // compression
  w.compression = x;
  const Vec3 contact = rh.point;
  Vec3 vPoint = state.PointVelocity(contact);
  if (rh.rigidbody) vPoint -= rh.rigidbody->GetPointVelocity(contact);
  const float xdot = -Dot(vPoint, up);
  const auto& sp = w.suspensionSpring;
  float weight = std::max(w.sprungMass, 0.f) * kGravity * std::max(up.y, 0.f);
  float fs = weight + sp.spring * (x - std::clamp(sp.targetPosition, 0.f, 1.f) * travel) + sp.damper * xdot;
  if (penetration > 0) fs += kBumpStiffness * sp.spring * penetration + sp.damper * std::max(xdot, 0.f);
  fs = std::max(fs, 0.f);
  const Vec3 n = rh.normal;
  const float load = fs * std::max(Dot(up, n), 0.f);

  // ---- tyre frame in the ground plane
  Vec3 fwd = mount * (Quat::AngleAxis(w.steerAngle, Vec3::Up()) * Vec3::Forward());
  Vec3 fwdC = (fwd - n * Dot(fwd, n)).Normalized();
  if (fwdC.SqrMagnitude() < 0.5f) fwdC = fwd;
  const Vec3 sideC = Cross(n, fwdC);
  const float vLong = Dot(vPoint, fwdC);
  const float vLat = Dot(vPoint, sideC);
  const float vden = std::max(std::fabs(vLong), kLowSpeed);

  VDX_TyreFriction fx = w.forwardFriction, fy = w.sidewaysFriction;
  fx.stiffness *= surfaceGrip_ * CamberForwardGrip(camber);
  fy.stiffness *= surfaceGrip_ * std::max(sidewaysGripScale, 0.f) * CamberSideGrip(camber);

  // ---- wheel spin against the tyre force: implicit in the tyre's stiffness, so any step size holds
  c.rolling = std::max(w.wheelDampingRate, 0.f) * load * radius;
  // The slip and tyre force after one sub-step are those the next one starts from.
  c.kappa = (omega * radius - vLong) / vden;
  c.f = Sign(c.kappa) * fx.Evaluate(c.kappa) * load;
  c.fxSum = 0;
  c.omega = omega;
  c.up = up;
  c.contact = contact;
  c.n = n;
  c.fwdC = fwdC;
  c.sideC = sideC;
  c.fs = fs;
  c.load = load;
  c.vLong = vLong;
  c.vLat = vLat;
  c.vden = vden;
  c.radius = radius;
  c.inertia = inertia;
  c.h = h;
  c.motor = motor;
  c.brake = brake;
  c.fx = fx;
  c.fy = fy;
  return true;
}

void VDX_WheelCollider::Substep(Contact& c) const {
  const float radius = c.radius, h = c.h;
  float dfdw = std::max(c.fx.Slope(c.kappa), 0.f) * c.load * radius / c.vden;
  float next = c.omega + h * (c.motor - c.f * radius) / (c.inertia + h * radius * dfdw);
  float stop = h * (c.brake + c.rolling) / c.inertia;
  next = std::fabs(next) <= stop ? 0.f : next - Sign(next) * stop;
  next = std::min(std::max(next, spinFloor), spinCeiling);
  c.omega = next;
  c.kappa = (c.omega * radius - c.vLong) / c.vden;
  c.f = Sign(c.kappa) * c.fx.Evaluate(c.kappa) * c.load;
  c.fxSum += c.f;
}

void VDX_WheelCollider::EndStep(VDX_BodyState& state, float dt, const Contact& c) {
  VDX_WheelPhysics& w = wheelCollider;
  const engine::RaycastHit& rh = c.rh;
  const float omega = c.omega, kappa = c.kappa, load = c.load, brake = c.brake, radius = c.radius;
  const float vLong = c.vLong, vLat = c.vLat, vden = c.vden;
  const VDX_TyreFriction &fx = c.fx, &fy = c.fy;
  const Vec3 up = c.up, contact = c.contact, n = c.n, fwdC = c.fwdC, sideC = c.sideC;
  float forceX = c.fxSum / kSubsteps;

  // A held wheel at a crawl stops the car but never pushes it back within one step.
  const float cornerMass = std::max(w.sprungMass, load / kGravity);
  if (omega == 0.f && brake > 0) {
    float cap = cornerMass * std::fabs(vLong) / dt;
    forceX = std::clamp(forceX, -cap, cap);
  }

  const float tanAlpha = vLat / vden;
  float forceY = -Sign(vLat) * fy.Evaluate(tanAlpha) * load;
  {
    float cap = cornerMass * std::fabs(vLat) / dt;
    forceY = std::clamp(forceY, -cap, cap);
  }
  // Friction circle: forward and sideways grip share one budget.
  float budget = load * std::max(fx.peakValue * fx.stiffness, fy.peakValue * fy.stiffness);
  float total = std::sqrt(forceX * forceX + forceY * forceY);
  if (total > budget && total > 0) {
    float s = budget / total;
    forceX *= s;
    forceY *= s;
  }

  const Vec3 force = up * c.fs + fwdC * forceX + sideC * forceY;
  const Vec3 at = contact + up * w.forceAppPointDistance;
  state.AddForceAt(force, at);
  if (rh.rigidbody && !rh.rigidbody->isKinematic()) rh.rigidbody->AddForceAtPosition(-force, contact);

  w.angularVelocity = omega;
  w.rpm = omega * drivetrain::kRadPerSecToRpm;
  w.hit_.point = contact;
  w.hit_.normal = n;
  w.hit_.forwardDir = fwdC;
  w.hit_.sidewaysDir = sideC;
  w.hit_.force = load;
  w.hit_.forwardSlip = kappa;
  w.hit_.sidewaysSlip = tanAlpha;
  w.hit_.collider = rh.collider;
  wheelSlipAmountForward = kappa;
  wheelSlipAmountSideways = tanAlpha;
  // Slip that matters only once the wheel is moving or spinning, so a car at rest never smokes.
  float moving = std::clamp(std::max(std::fabs(vLong), std::fabs(omega * radius)) / kLowSpeed, 0.f, 1.f);
  totalSlip = (std::fabs(kappa) + std::fabs(tanAlpha)) * moving;
  spinAngle_ = WrapDegrees(spinAngle_ + omega * dt * engine::kRad2Deg);
  UpdateSmoke();
}

void VDX_WheelCollider::UpdateSmoke() {
  if (!smoke_) return;
  // Only this wheel sets its smoke: what it set last is known here, so the emitter is touched on a change only.
  const bool on = wheelCollider.isGrounded && totalSlip > surfaceSlip_;
  if (on != smokeOn_) {
    smokeOn_ = on;
    smoke_->SetEmissionEnabled(on);
  }
  if (!(smokeColor == smokeColorSet_)) {
    smokeColorSet_ = smokeColor;
    smoke_->startColor = smokeColor;
  }
}

void VDX_WheelCollider::SkidMarks() {
  const auto& s = VDX_Settings::Instance();
  if (dontUseSkidmarks || s.dontUseSkidmarks) return;
  const bool sliding = wheelCollider.isGrounded && totalSlip > surfaceSlip_;
  if (!sliding && lastSkidmark == -1) return;  // nothing to add or end, whatever car this is
  if (OnDragCar()) return;
  if (sliding) {
    const VDX_WheelHit& hit = wheelCollider.hit_;
    float intensity = std::clamp((totalSlip - surfaceSlip_) * 2, 0.f, 1.f);
    lastSkidmark = VDX_SkidmarksManager::Instance(world())->AddSkidMark(hit.point + hit.normal * 0.02f, hit.normal,
                                                                       intensity, width, lastSkidmark);
  } else {
    lastSkidmark = -1;
  }
}

}  // namespace vehicle
