#pragma once
// One wheel of a car: a ray-cast suspension and a tyre. The car controller steps every wheel in its
// fixed step (suspension, tyre forces, wheel spin) and the wheel turns and steers its visual model.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace vehicle {

class VDX_CarController;

// Spring of the suspension: stiffness (N/m), damper (N s/m) and the rest point of the travel the spring
// holds the car at (0 fully extended, 1 fully compressed).
struct VDX_SuspensionSpring {
  float spring = 35000;       // = 35000 N/m
  float damper = 3500;        // = 3500 N s/m
  float targetPosition = 0.5f;  // = 0.5, the middle of the travel
};

// Grip of a tyre over its slip: rises to the peak, falls to the sliding value, then stays there.
struct VDX_TyreFriction {
  float peakSlip = 0.12f;     // = 0.12 (slip ratio forward, tangent of the slip angle sideways)
  float peakValue = 1.0f;     // = 1.0, friction coefficient at the peak
  float slideSlip = 0.6f;     // = 0.6
  float slideValue = 0.8f;    // = 0.8, friction coefficient while sliding
  float stiffness = 1.0f;     // = 1; multiplies both values (road surface, handbrake)

  // Friction coefficient at a slip magnitude (>= 0).
  float Evaluate(float slip) const;
  // Its slope there.
  float Slope(float slip) const;
};

// What the ray of a grounded wheel hit, with the tyre's state at the contact.
struct VDX_WheelHit {
  engine::Vec3 point;           // contact point, world
  engine::Vec3 normal;          // ground normal
  engine::Vec3 forwardDir;      // rolling direction in the ground plane
  engine::Vec3 sidewaysDir;     // right of the rolling direction in the ground plane
  float force = 0;              // suspension load, N
  float forwardSlip = 0;        // slip ratio (+ spinning, - locking)
  float sidewaysSlip = 0;       // tangent of the slip angle (+ sliding right)
  engine::Collider* collider = nullptr;
};

// The car body as one step sees it, and the forces gathered for it, pushed into the body once.
struct VDX_BodyState {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 centerOfMass;     // world
  engine::Vec3 velocity;
  engine::Vec3 angularVelocity;
  int constraints = 0;           // the body's frozen axes
  engine::Vec3 force;            // gathered this step
  engine::Vec3 torque;           // about the centre of mass

  engine::Vec3 PointVelocity(engine::Vec3 p) const { return velocity + Cross(angularVelocity, p - centerOfMass); }
  // A force at a world point; an axis the body cannot move along gives no turning either.
  void AddForceAt(engine::Vec3 f, engine::Vec3 p);
};

// The physical wheel the component wraps: its shape, suspension and tyre, the torques the car gives it
// and the state of the last step.
struct VDX_WheelPhysics {
  // Written by the car before each step.
  float motorTorque = 0;   // N m, positive forward
  float brakeTorque = 0;   // N m, always opposing the spin
  float steerAngle = 0;    // degrees, positive to the right

  float radius = 0.34f;                 // = 0.34 m
  float mass = 20;                      // = 20 kg, wheel and brake disc
  float suspensionDistance = 0.2f;      // = 0.2 m of travel
  float forceAppPointDistance = 0.1f;   // = 0.1 m above the contact point, where the forces act
  float wheelDampingRate = 0.012f;      // = 0.012, rolling resistance coefficient
  VDX_SuspensionSpring suspensionSpring;
  VDX_TyreFriction forwardFriction;
  VDX_TyreFriction sidewaysFriction{0.14f, 1.0f, 0.7f, 0.85f, 1.0f};
  int layerMask = ~0;                   // = every layer; what the ray can stand on

  // State after the last step.
  bool isGrounded = false;
  float rpm = 0;           // signed, positive rolling forward
  float angularVelocity = 0;  // rad/s
  float compression = 0;   // m of travel used, 0 fully extended
  float sprungMass = 0;    // kg the spring carries at rest, set by the car

  bool GetGroundHit(VDX_WheelHit& hit) const;

 private:
  friend class VDX_WheelCollider;
  VDX_WheelHit hit_;
};

class VDX_WheelCollider : public engine::Component {
 public:
  // First, beside the component's header: what placing the visual wheel reads every frame, so it walks
  // two or three cache lines of the wheel instead of five.
  engine::Ref<engine::GameObject> wheelModel;  // = none; the visual wheel this one turns and steers
  float camber = 0;                     // = 0 degrees, top of the wheel leaning out when positive

 private:
  engine::Transform* carRoot_ = nullptr;
  engine::Vec3 mountLocal_{};            // wheel origin in the car root's frame
  engine::Quat mountRot_{};
  float spinAngle_ = 0;                  // degrees the visual wheel has turned
  float centreDrop_ = 0;                 // m from the mount down to the wheel centre
  // The visual wheel's mount, steer and camber turn and the steer and camber it was made from (NaN: not made
  // yet, or the mount was composed again since).
  engine::Quat modelTurn_{};
  float modelSteer_ = std::numeric_limits<float>::quiet_NaN(), modelCamber_ = 0;

 public:
  VDX_WheelPhysics wheelCollider;       // the physical wheel (what the car writes each step first)
  float width = 0.24f;                  // = 0.24 m, tyre width (visual sizing and customization)
  float caster = 0;                     // = 0 degrees
  bool canSteer = false;                // = false; set for the front wheels
  bool canPower = false;                // = false; set by the car from its drive type
  bool canBrake = true;                 // = true
  bool canHandbrake = false;            // = false; set for the rear wheels
  float steeringMultiplier = 1;         // = 1
  float powerMultiplier = 1;            // = 1
  float brakingMultiplier = 1;          // = 1
  float handbrakeMultiplier = 1;        // = 1
  bool dontUseSkidmarks = false;        // = false; this wheel never marks the road
  engine::Color smokeColor{1, 1, 1, 0.5f};  // = (1, 1, 1, 0.5), colour of the wheel smoke

  // Sliding of the last step: forward (slip ratio), sideways (slip angle tangent) and their sum.
  float wheelSlipAmountForward = 0;
  float wheelSlipAmountSideways = 0;
  float totalSlip = 0;
  // Index of the last skid-mark segment of this wheel's trail, -1 when the trail has ended.
  int lastSkidmark = -1;

  // Whether the wheel stood on something in the last step.
  bool isGrounded() const { return wheelCollider.isGrounded; }
  // World pose of the wheel's centre and its turned, steered and cambered rotation.
  void GetWorldPose(engine::Vec3& position, engine::Quat& rotation) const;
  // The car this wheel belongs to (found in the parents), or null.
  VDX_CarController* carController() const { return car_; }
  // Ground speed of the spinning wheel, km/h.
  float wheelRPMToSpeed() const;
  // True when the car is the drag opponent (its root tagged "DragCar"): no smoke, no skid marks.
  bool OnDragCar() const;

  // One step of suspension and tyre with the torques set on `wheelCollider`; adds the forces to `state`
  // (the car's body `body`, whose own colliders the ray ignores). `extraInertia` is the engine's
  // inertia the wheel turns with (kg m²). Called by the car only.
  void Step(VDX_BodyState& state, const engine::Rigidbody& body, float dt, float extraInertia);
  // Steps every active wheel of `wheels` as Step would one after another, with the same results; their
  // tyre sub-steps run side by side. Called by the car only.
  static void StepAll(const std::vector<VDX_WheelCollider*>& wheels, VDX_BodyState& state, const engine::Rigidbody& body,
                      float dt);
  // Adds this step's skid-mark segment, or ends the trail.
  void SkidMarks();
  // Moves the visual wheel to the wheel's pose.
  void UpdateModel();
  // Asks the memory for every line of this wheel at once: a car's step then waits for its wheels side by side,
  // not one line after another. Changes nothing.
  void Prefetch() const {
    for (std::size_t at = 0; at < sizeof(*this); at += 64) __builtin_prefetch(reinterpret_cast<const char*>(this) + at);
  }
  // Position of the wheel's mount in the car's frame (the top of its travel).
  engine::Vec3 mountLocal() const { return mountLocal_; }

  // Grip factors of a tyre leaning by `camberDegrees`: a few degrees add side grip, more takes it away,
  // and any lean shrinks the forward contact.
  static float CamberSideGrip(float camberDegrees);
  static float CamberForwardGrip(float camberDegrees);

  // Hard limits the wheel's spin may be held to this step (ABS and traction control), rad/s.
  float spinFloor = -1e9f, spinCeiling = 1e9f;
  // Sideways grip factor of this step (the handbrake lowers it on the rear wheels).
  float sidewaysGripScale = 1;

 protected:
  void Awake() override;
  void Start() override;

 private:
  friend class VDX_CarController;
  void FindCar();
  void RefreshMount();
  void UpdateSmoke();
  struct Contact;
  // Step in three parts: the ray and contact (false when in the air, then the step is done), one tyre
  // sub-step, and the forces and state.
  bool BeginStep(VDX_BodyState& state, const engine::Rigidbody& body, float dt, float extraInertia, Contact& c);
  void Substep(Contact& c) const;
  void EndStep(VDX_BodyState& state, float dt, const Contact& c);

  VDX_CarController* car_ = nullptr;
  engine::ParticleSystem* smoke_ = nullptr;
  bool smokeOn_ = false;                 // emission last set on smoke_
  engine::Color smokeColorSet_{};        // start colour last set on smoke_
  engine::Collider* surfaceOf_ = nullptr;  // ground last looked up for its surface
  float surfaceGrip_ = 1, surfaceSlip_ = 0.35f;
  float extraInertiaShare_ = 0;          // engine inertia this wheel turns, set by the car each step
  // The change counts the mount was composed at (below-car changes, re-parentings); mountKnown_ false: not yet.
  bool mountKnown_ = false;
  std::uint64_t mountBelowSeen_ = 0, mountParentsSeen_ = 0;
};

}  // namespace vehicle
