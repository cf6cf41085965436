#pragma once
// The car: engine, gearbox, brakes, steering, driving aids, nitrous and lights over a rigid body that
// stands on its wheel colliders. Every fixed step it takes its inputs (from the player's controls when it
// is the controllable player vehicle, otherwise as code wrote them), runs the drivetrain and steps its wheels.
#include <cstdint>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vdx_curve.h"
#include "platform/vehicle/vdx_drivetrain.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class VDX_WheelCollider;

// Indicator lamps.
enum class VDX_IndicatorsOn { Off = 0, Left = 1, Right = 2, All = 3 };

// The five driver inputs, 0..1 (steer -1..1, negative to the left).
struct VDX_Inputs {
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float handbrakeInput = 0;
  float boostInput = 0;
};

class VDX_CarLight;
class VDX_SceneManager;

class VDX_CarController : public engine::Component {
 public:
  // ---- control
  bool canControl = true;          // = true; false: the player's controls no longer reach the car
  bool externalController = false;  // = false; true: code drives the car even while it is controllable
  bool shiftKeys = true;           // = true; false: the shift keys leave a manual gearbox alone
  bool engineRunning = false;      // = false; the engine turns and gives torque
  bool runEngineAtAwake = true;    // = true; starts the engine when the car is created

  // ---- inputs of this step (0..1, steer -1..1); written from the controls or by code
  float throttleInput = 0;         // = 0, gas pedal
  float brakeInput = 0;            // = 0, brake pedal (drives backward in the automatic's reverse)
  float steerInput = 0;            // = 0, -1 full left .. 1 full right
  float handbrakeInput = 0;        // = 0, locks the rear wheels and loosens their grip
  float boostInput = 0;            // = 0, nitrous pedal
  // The inputs record: what the controls gave last step (mirrors the fields above for a player-driven car).
  VDX_Inputs inputs;

  // ---- wheels, front-left first; filled from the wheel colliders below the car when it wakes
  VDX_WheelCollider* FrontLeftWheelCollider = nullptr;   // = none; found by position when unset
  VDX_WheelCollider* FrontRightWheelCollider = nullptr;
  VDX_WheelCollider* RearLeftWheelCollider = nullptr;
  VDX_WheelCollider* RearRightWheelCollider = nullptr;
  std::vector<VDX_WheelCollider*> allWheelColliders;     // the four above in that order, then any others
  engine::Ref<engine::GameObject> COM;  // = none; child whose local position is the centre of mass

  // ---- engine
  VDX_Curve engineTorqueCurve;     // torque (N m) over rpm
  float maxEngineTorque = 0;       // peak of the curve; follows the curve, and scales it when set on its own
  float minEngineRPM = 800;        // = 800, idle
  float maxEngineRPM = 7000;       // = 7000, rev limiter
  float launchRPM = 3500;          // = 3500; what the launch clutch lets the engine rev to at full throttle
  float engineRPM = 0;             // current engine speed
  float engineInertia = 0.2f;      // = 0.2 kg m², crank and flywheel
  float engineRevRate = 9000;      // = 9000 rpm/s, free revving
  float engineBraking = 0.12f;     // = 0.12 of the peak torque at max rpm, off throttle

  // ---- gearbox
  std::vector<float> gears{3.5f, 2.1f, 1.45f, 1.1f, 0.87f, 0.72f};  // ratios, first gear first
  int totalGears = 6;              // = gears.size(), kept in step
  int currentGear = 0;             // 0-based; 0 is first gear (also in reverse)
  int direction = 1;               // 1 forward, -1 reverse
  float finalRatio = 3.9f;         // = 3.9, final drive
  float gearShiftUpRPM = 6500;     // = 6500
  float gearShiftDownRPM = 3500;   // = 3500
  float gearShiftingDelay = 0.2f;  // = 0.2 s with the clutch open at each shift
  bool changingGear = false;       // a shift is under way
  bool automaticReverse = true;    // = true; the automatic player car backs up on the brake from a stop

  // ---- speed, brakes, steering, body
  float speed = 0;                 // km/h along the car's forward axis, negative in reverse
  float maxSpeed = 200;            // = 200 km/h, top-speed limiter
  float brakeTorque = 2500;        // = 2500 N m per wheel at full brake
  float handbrakeTorque = 5000;    // = 5000 N m per rear wheel
  float downForce = 100;           // = 100 N at 100 km/h, growing with the square of the speed
  float dragCoefficient = 0.32f;   // = 0.32
  float frontalArea = 2.1f;        // = 2.1 m²
  VDX_DriveType driveType = VDX_DriveType::RWD;  // = RWD; 0 FWD, 1 RWD, 2 AWD, 3 biased
  float biasedRearShare = 0.7f;    // = 0.7 of the torque to the rear with the biased type
  float steerAngle = 38;           // = 38 degrees at a standstill
  float highspeedsteerAngle = 9;   // = 9 degrees at highspeedsteerAngleAtspeed and above
  float highspeedsteerAngleAtspeed = 130;  // = 130 km/h
  float antiRollFront = 9000;      // = 9000 N/m of travel difference across the front axle
  float antiRollRear = 7000;       // = 7000 N/m across the rear axle
  float handbrakeGrip = 0.55f;     // = 0.55 of the rear sideways grip while the handbrake is pulled

  // ---- driving aids
  bool ABS = true;                 // = true; keeps braked wheels turning
  bool ESP = true;                 // = true; brakes single wheels against skids
  bool TCS = true;                 // = true; keeps driven wheels from spinning
  bool steeringHelper = true;      // = true; bends the motion toward the heading
  float ABSThreshold = 0.15f;      // = 0.15 slip ratio held under braking
  float TCSThreshold = 0.2f;       // = 0.2 slip ratio allowed when driving
  float ESPThreshold = 0.3f;       // = 0.3 rad/s of yaw-rate error before ESP acts
  float ESPStrength = 0.4f;        // = 0.4 of the brake torque used by ESP
  float steerHelperStrength = 0.1f;  // = 0.1 of each step's change of heading given to the motion too
  bool ABSAct = false, ESPAct = false, TCSAct = false;  // each aid acted in the last step
  bool underSteering = false, overSteering = false;

  // ---- nitrous
  bool useNOS = false;             // = false; the nitrous pedal boosts only while this is on
  float NoS = 100;                 // = 100, nitrous left, 0..100
  float NoSConsumption = 25;       // = 25 units per second of boost
  float NoSRegenerateTime = 10;    // = 10 units per second refilled while not boosting (0: no refill)
  float NoSTorqueMultiplier = 1.6f;  // = 1.6, engine torque while boosting
  bool boosting = false;           // the boost acted in the last step

  // ---- lights
  bool lowBeamHeadLightsOn = false;   // = false
  bool highBeamHeadLightsOn = false;  // = false; lights the low beams too
  VDX_IndicatorsOn indicatorsOn = VDX_IndicatorsOn::Off;  // = Off; All is the hazard lights
  engine::Color headlightsColor{1, 0.97f, 0.9f, 1};  // = warm white

  // ---- calls
  // Engine on at idle at once (no cranking); off: no torque, the rpm runs down.
  void StartEngine();
  void KillEngine();
  void KillOrStartEngine() { engineRunning ? KillEngine() : StartEngine(); }
  // Whether the player's controls drive the car (when it is the player vehicle).
  void SetCanControl(bool value) { canControl = value; }
  // Shifts now (a manual gearbox, or code); refused during a shift. From first gear down engages reverse.
  void GearShiftUp();
  void GearShiftDown();
  // Puts the gearbox in a 0-based forward gear at once.
  void GearShiftTo(int gear);
  // Writes all five inputs and the record at once (AI and scripted drivers).
  void SetInputs(const VDX_Inputs& in);

  // The car's rigid body (on the same object), or null.
  engine::Rigidbody* rigid() const { return rigid_; }
  // The package's active player vehicle (registered through the scene manager).
  bool isPlayerVehicle() const { return isPlayer_; }
  // Inputs come from the player's controls this step: player vehicle, controllable, not driven by code.
  bool HasInputSource() const { return isPlayer_ && canControl && !externalController; }
  // The gearbox shifts by itself: the settings' choice for the player's car, always for a driverless one.
  bool AutomaticGear() const;
  // Engine torque (N m) at an rpm, full throttle, before the gears: the curve with maxEngineTorque applied.
  float EngineTorqueAt(float rpm) const;
  // Torque the engine sends to all driven wheels together in the last step (N m).
  float wheelTorque() const { return wheelTorque_; }
  // Wheel collider objects' number, front-left first.
  int wheelCount() const { return static_cast<int>(allWheelColliders.size()); }
  // Finds the wheel colliders below the car again (after wheels were added or removed by code).
  void CollectWheels();
  // Resting in place with nothing to do: the car sleeps and costs no wheel work until woken.
  bool parked() const { return parked_; }
  // Wakes a parked car and lets it settle on its wheels before it parks again, so a garage change of its
  // wheels (camber, ride height) shows on a showroom car too.
  void Settle();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  friend class VDX_SceneManager;
  friend class VDX_CarLight;
  void SyncCurve();
  void TakeInputs();
  void Gearbox(float dt);
  void Drivetrain(float dt);
  void Aids();
  void HeldClutch();
  void BodyForces();
  void Nitrous(float dt);
  void SetSprungMasses();
  bool TryPark();
  void RefreshLamps();

  engine::Rigidbody* rigid_ = nullptr;
  // The scene manager that lists this car: a destroyed car leaves it without searching the scene for it,
  // which over a whole showroom torn down at once would cost a scan per car.
  engine::Ref<VDX_SceneManager> listedIn_;
  VDX_BodyState body_;            // this step's body and the forces gathered for it
  bool isPlayer_ = false;
  bool hadInputSource_ = false;
  std::uint32_t curveVersion_ = ~0u;
  float curvePeak_ = 0;           // peak of the curve when last seen
  float appliedMaxTorque_ = -1;   // maxEngineTorque when the curve was last seen
  float torqueScale_ = 1;         // maxEngineTorque / curve peak
  float shiftTimer_ = 0;
  float sinceShift_ = 0;          // s since the last shift
  float drivenRpm_ = 0;           // engine speed the driven wheels ask for in the current gear
  float wheelTorque_ = 0;
  float massSeen_ = -1;
  engine::Vec3 comSeen_{1e9f, 0, 0};
  int stillSteps_ = 0;
  bool settling_ = false;  // a shelved car waits on its wheels like any other after Settle()
  bool parked_ = false;
  bool locked_ = false;           // the clutch holds the engine to the wheels
  bool reverseByBrake_ = false;   // automatic reverse: the pedals swap
  engine::Vec3 lastForward_{};
  float wheelbase_ = 2.5f;
  // The lamps below this car and what they were last switched from: the flags they read (the headlight
  // colour bit for bit) and the count of lamp edits.
  std::vector<engine::Ref<VDX_CarLight>> lamps_;
  struct LampInputs {
    bool low = false, high = false, brake = false, reverse = false;
    VDX_IndicatorsOn indicators = VDX_IndicatorsOn::Off;
    engine::Color color;
    bool operator==(const LampInputs& o) const {
      return low == o.low && high == o.high && brake == o.brake && reverse == o.reverse && indicators == o.indicators &&
             engine::SameBits(color, o.color);
    }
  };
  LampInputs lampInputs_;
  std::uint64_t lampEdits_ = ~0ull;
};

}  // namespace vehicle
