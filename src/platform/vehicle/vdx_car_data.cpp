/*
 * Turns a car's JSON description into a VDX_CarData record, and that record into a tree of objects
 * for the world. The ReadJson overloads nest: the one for the whole record hands parts, axles,
 * torque keys and sections to the others, all reporting errors through one reader. Validate then
 * checks what a single field's range can't express, such as rising curve keys and ordered shift
 * points. BuildCar relies on those rules and makes body, wheels, lamps and camera profile before
 * the controller that is pointed at the wheels. CurvePowerKW works from the record alone and needs
 * no built car.
 */
#include "platform/vehicle/vdx_car_data.h"

#include <algorithm>
#include <memory>

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_camera.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_car_light.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace vehicle {

using engine::Vec3;

namespace {
// Highest engine speed a data file may give; far above any road engine.
constexpr float kMaxRpm = 20000;
// Steps of the power scan over the torque curve.
constexpr float kPowerScanStepRpm = 25;

// A missing key leaves `out` at its default. The numbers go through a temporary list, so a failed
// read or a wrong count doesn't leave `out` half written.
void ReadVec3(engine::JsonReader& r, const nlohmann::json& j, const char* key, Vec3& out) {
  if (!j.is_object() || !j.contains(key)) return;
  std::vector<float> v;
  r.Field(j, key, v, -20, 20);  // m: parts and the centre of mass lie within a car
  if (!r.ok()) return;
  // The count must be exactly three: [0, 0.5] and [0, 0.5, 1, 0] both fail under this key.
  if (v.size() != 3) return r.FailField(key, "must be an array of 3 numbers");
  out = {v[0], v[1], v[2]};
}

// The colour is read as text first and converted afterwards, so a value of the wrong type and a
// malformed hex string give different errors. A missing key keeps the default.
void ReadColor(engine::JsonReader& r, const nlohmann::json& j, const char* key, engine::Color& out) {
  if (!j.is_object() || !j.contains(key)) return;
  std::string hex;
  r.Field(j, key, hex);
  if (!r.ok()) return;
  if (!engine::Color::FromHex(hex, out)) r.FailField(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// Makes a new material at each call, so repainting one car's body doesn't touch another car or its
// own cabin.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color c, float metallic, float smooth) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->SetColor(c);
  m->SetColor("_Color1", c);  // the paint channel the garage reads and repaints
  m->SetFloat("_Metallic", metallic);
  // One value is stored under two property names; keep them equal, or readers of the one and the
  // other would see different surfaces.
  m->SetFloat("_Glossiness", smooth);
  m->SetFloat("_Smoothness", smooth);
  return m;
}

// The position is relative to the parent. A child of the root is therefore measured from the car's
// origin, which lies on the ground at rest.
engine::GameObject* Node(engine::World& w, engine::GameObject* parent, const std::string& name, Vec3 at) {
  auto* o = w.CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  return o;
}

// Returns the renderer so that the caller can set what only some shapes need, as BuildCar does
// with bodyStyle.
engine::Renderer* Draw(engine::GameObject* o, engine::Shape shape, Vec3 size, std::shared_ptr<engine::Material> mat) {
  auto* r = o->AddComponent<engine::Renderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials = {std::move(mat)};
  return r;
}

// Puts a Light and a VDX_CarLight on the same new object. Intensity is handed to the VDX_CarLight,
// while colour, range and kind are set on the Light itself.
void Lamp(engine::World& w, engine::GameObject* parent, const std::string& name, Vec3 at, VDX_CarLight::LightType type,
          engine::LightType kind, engine::Color color, float intensity, float range) {
  auto* o = Node(w, parent, name, at);
  auto* l = o->AddComponent<engine::Light>();
  l->type = kind;
  l->color = color;
  l->range = range;
  l->spotAngle = 60;
  l->beam = kind == engine::LightType::Spot;
  // The light starts switched off, so a new car is dark until its lamps are switched.
  l->SetEnabled(false);
  auto* c = o->AddComponent<VDX_CarLight>();
  c->lightType = type;
  c->intensity = intensity;
}
}  // namespace

// ---------------------------------------------------------------- data

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::Part& p) {
  ReadVec3(r, j, "size", p.size);
  ReadVec3(r, j, "center", p.center);
  ReadColor(r, j, "color", p.color);
  r.Field(j, "metallic", p.metallic, 0, 1);
  r.Field(j, "smoothness", p.smoothness, 0, 1);
  // The style is a name in the file but an enum in the record. An absent or empty name keeps the
  // style the part already had; an unknown one is an error.
  std::string style;
  r.Field(j, "style", style);
  if (r.ok() && !style.empty() && !engine::BodyStyleFromName(style, p.style))
    r.FailField("style", "must be wedge, hatch, sedan, coupe, fastback, rally, muscle, super, hyper, suv or van");
}

// halfTrack is measured from the car's centre line: 0.8 puts the wheels at x = -0.8 and 0.8, 1.6 m
// apart. Positive z is toward the front.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::Axle& a) {
  r.Field(j, "halfTrack", a.halfTrack, 0.1, 5);
  r.Field(j, "z", a.z, -10, 10);
}

// Checks one key by itself; that rpm rises from key to key is checked in Validate, which sees the
// whole curve.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::TorqueKey& k) {
  r.Field(j, "rpm", k.rpm, 0, kMaxRpm);
  r.Field(j, "torque", k.torque, 0, 1e5);
}

namespace {
// Sections of the file, read as records so an error names its path ("wheels.radius").
struct WheelsSection {
  // A reference, so reading the section writes straight into the flat fields of the car record.
  // The wrapper must not outlive that record.
  VDX_CarData& s;
};
struct EngineSection {
  VDX_CarData& s;
};
struct CameraSection {
  VDX_CarData& s;
};

// The lower bounds of 0 for radius and suspensionDistance are looser than what a car needs;
// Validate narrows them afterwards.
void ReadJson(engine::JsonReader& r, const nlohmann::json& w, WheelsSection& x) {
  VDX_CarData& s = x.s;
  r.Field(w, "front", s.front);
  r.Field(w, "rear", s.rear);
  r.Field(w, "radius", s.wheelRadius, 0, 2);
  r.Field(w, "width", s.wheelWidth, 0.01, 2);
  r.Field(w, "mass", s.wheelMass, 1, 1000);
  r.Field(w, "suspensionDistance", s.suspensionDistance, 0, 2);
  r.Field(w, "spring", s.spring, 0, 1e7);
  r.Field(w, "damper", s.damper, 0, 1e6);
  r.Field(w, "grip", s.grip, 0, 10);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& e, EngineSection& x) {
  VDX_CarData& s = x.s;
  r.Field(e, "torqueCurve", s.torqueCurve);
  r.Field(e, "idleRPM", s.idleRPM, 0, kMaxRpm);
  r.Field(e, "maxRPM", s.maxRPM, 0, kMaxRpm);
  r.Field(e, "shiftUpRPM", s.shiftUpRPM, 0, kMaxRpm);
  r.Field(e, "shiftDownRPM", s.shiftDownRPM, 0, kMaxRpm);
  r.Field(e, "launchRPM", s.launchRPM, 0, kMaxRpm);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& c, CameraSection& x) {
  r.Field(c, "distance", x.s.cameraDistance, 0, 100);
  r.Field(c, "height", x.s.cameraHeight, -50, 50);
  r.Field(c, "pitch", x.s.cameraPitch, -90, 90);
}
}  // namespace

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData& s) {
  r.Field(j, "displayName", s.displayName);
  r.Field(j, "powerKW", s.powerKW, 0, 1e4);
  r.Field(j, "body", s.body);
  r.Field(j, "cabin", s.cabin);
  r.Field(j, "mass", s.mass, 1, 1e5);
  ReadVec3(r, j, "centerOfMass", s.centerOfMass);
  // A short-lived view of `s`: the file nests these values under "wheels" while the record keeps
  // them flat, so nothing has to be copied back.
  WheelsSection wheels{s};
  r.Field(j, "wheels", wheels);
  EngineSection engine{s};
  r.Field(j, "engine", engine);
  r.Field(j, "gears", s.gears, 0, 50);
  r.Field(j, "finalDrive", s.finalDrive, 0, 50);
  r.Field(j, "topSpeed", s.topSpeed, 0, 1000);
  r.Field(j, "brakeTorque", s.brakeTorque, 0, 1e6);
  r.Field(j, "handbrakeTorque", s.handbrakeTorque, 0, 1e6);
  r.Field(j, "downForce", s.downForce, 0, 1e6);
  r.Field(j, "dragCoefficient", s.dragCoefficient, 0, 10);
  r.Field(j, "frontalArea", s.frontalArea, 0, 50);
  r.Field(j, "driveType", s.driveType);
  r.Field(j, "steerAngle", s.steerAngle, 0, 90);
  CameraSection camera{s};
  r.Field(j, "camera", camera);
}

// Stops at the first broken rule, so one error is reported at a time. The tests are written as !(x
// > 0) rather than x <= 0 because a NaN fails every comparison and is thus refused too.
void Validate(engine::JsonReader& r, VDX_CarData& s) {
  if (!(s.mass > 0)) return r.FailField("mass", "must be above 0");
  if (!(s.wheelRadius > 0.05f)) return r.FailField("wheels.radius", "must be above 0.05 m");
  if (!(s.suspensionDistance > 0)) return r.FailField("wheels.suspensionDistance", "must be above 0");
  if (s.torqueCurve.size() < 2) return r.FailField("engine.torqueCurve", "needs at least two keys");
  // Equal speeds are refused as well: keys at 1000, 3000 and 3000 fail at torqueCurve[2].
  // CurvePowerKW counts on this order when it takes the first key as the lowest speed.
  for (std::size_t i = 1; i < s.torqueCurve.size(); ++i)
    if (!(s.torqueCurve[i].rpm > s.torqueCurve[i - 1].rpm))
      return r.FailField("engine.torqueCurve[" + std::to_string(i) + "].rpm", "must rise from key to key");
  // The shift points need a gap, or one engine speed could call for both an upshift and a
  // downshift. With idle 800, down 3500, up 6500 and max 7000 the check passes; up 7200 fails.
  if (!(s.idleRPM > 0 && s.shiftDownRPM < s.shiftUpRPM && s.shiftUpRPM <= s.maxRPM))
    return r.FailField("engine", "needs 0 < idleRPM, shiftDownRPM < shiftUpRPM <= maxRPM");
  if (s.gears.empty()) return r.FailField("gears", "must list at least one ratio");
  // The reader's range for gears starts at 0, so a zero ratio is caught here.
  for (std::size_t i = 0; i < s.gears.size(); ++i)
    if (!(s.gears[i] > 0)) return r.FailField("gears[" + std::to_string(i) + "]", "must be above 0");
  if (!(s.finalDrive > 0)) return r.FailField("finalDrive", "must be above 0");
  if (!(s.topSpeed > 0)) return r.FailField("topSpeed", "must be above 0");
  // These numbers are the values of VDX_DriveType, to which BuildCar casts the integer.
  if (s.driveType < 0 || s.driveType > 3) return r.FailField("driveType", "must be 0 FWD, 1 RWD, 2 AWD or 3 biased");
}

const VDX_CarData* VDX_CarData::Load(const std::string& model) {
  return engine::Resources::Load<VDX_CarData>("cars/" + model);
}

// Finds peak power, not power at peak torque, by sampling the curve. The keys are added and
// smoothed just as in BuildCar, so the result belongs to the curve the car drives with; change
// both together.
float VDX_CarData::CurvePowerKW() const {
  float best = 0;
  if (torqueCurve.empty()) return 0;
  VDX_Curve c;
  for (const auto& k : torqueCurve) c.AddKey(k.rpm, k.torque);
  c.SmoothTangents();
  // Whole steps counted in an int: a float sum stalls once the step falls below its precision.
  const float first = torqueCurve.front().rpm;
  // A maxRPM below the first key gives a span of 0, and the loop then samples the first key alone.
  // The upper limit bounds the scan to 800 steps.
  const float span = std::clamp(maxRPM - first, 0.f, kMaxRpm);
  // The division is cut to whole steps: from 1000 to 7010 rpm it gives 240, so the last sample is
  // at 7000.
  const int steps = static_cast<int>(span / kPowerScanStepRpm);
  for (int i = 0; i <= steps; ++i) {
    const float rpm = first + kPowerScanStepRpm * static_cast<float>(i);
    // Power is torque times angular speed: 400 N m at 6000 rpm is about 628 rad/s, hence about 251
    // kW.
    best = std::max(best, c.Evaluate(rpm) * rpm / drivetrain::kRadPerSecToRpm / 1000.f);
  }
  return best;
}

// ---------------------------------------------------------------- building

engine::GameObject* BuildCar(engine::World& w, const std::string& name, const VDX_CarData& s) {
  // The batch lasts until the function returns. Wheels, pointers and curve are thus in place when
  // the controller's Awake runs, though components are added one by one.
  engine::World::Batch batch(w);  // every field is set before the car wakes
  auto* root = w.CreateObject(name);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->mass = s.mass;
  rb->angularDrag = 0.05f;

  // Body and cabin: drawn and solid.
  auto* body = Node(w, root, "Body", s.body.center);
  Draw(body, engine::Shape::CarBody, s.body.size, Paint(name + "_Body", s.body.color, s.body.metallic, s.body.smoothness))
      ->bodyStyle = s.body.style;
  body->AddComponent<engine::BoxCollider>()->size = s.body.size;
  auto* cabin = Node(w, root, "Cabin", s.cabin.center);
  // The cabin takes the body's style, not its own, so that the two shapes match.
  Draw(cabin, engine::Shape::CarCabin, s.cabin.size, Paint(name + "_Cabin", s.cabin.color, s.cabin.metallic, s.cabin.smoothness))
      ->bodyStyle = s.body.style;
  cabin->AddComponent<engine::BoxCollider>()->size = s.cabin.size;

  auto* com = Node(w, root, "COM", s.centerOfMass);

  // Wheels: the collider at the top of its travel (the car's origin is on the ground at rest), the
  // visual wheel at its centre.
  const float target = 0.5f;
  // At rest the spring is compressed to `target`, leaving the rest of the travel below the mount.
  // With radius 0.33, travel 0.2 and target 0.5 the mount is at 0.43 and the wheel centre at 0.33.
  // The spring below must get the same target, or the car would rest too high or too low.
  const float mountY = s.wheelRadius + s.suspensionDistance * (1 - target);
  // One material shared by all four wheels of this car; changing it changes them all.
  auto tyre = Paint("Tyre", {0.05f, 0.05f, 0.05f, 1}, 0, 0.2f);
  auto* holder = Node(w, root, "Wheel Colliders", {0, 0, 0});
  struct Spot {
    const char* collider;
    const char* visual;
    float x, z;
    bool front;
  };
  // The order front-left, front-right, rear-left, rear-right matters: `made` is filled by the same
  // index and handed to the controller by position.
  const Spot spots[4] = {{"FL_WheelCollider", "WheelFL", -s.front.halfTrack, s.front.z, true},
                         {"FR_WheelCollider", "WheelFR", s.front.halfTrack, s.front.z, true},
                         {"RL_WheelCollider", "WheelRL", -s.rear.halfTrack, s.rear.z, false},
                         {"RR_WheelCollider", "WheelRR", s.rear.halfTrack, s.rear.z, false}};
  VDX_WheelCollider* made[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Spot& p = spots[i];
    // The visual wheel hangs under the root, not under its collider, and the two are tied together
    // through wheelModel.
    auto* visual = Node(w, root, p.visual, {p.x, s.wheelRadius, p.z});
    Draw(visual, engine::Shape::Wheel, {s.wheelWidth, s.wheelRadius * 2, s.wheelRadius * 2}, tyre);
    auto* wo = Node(w, holder, p.collider, {p.x, mountY, p.z});
    // First child: the wheel's base on the road at rest, where its smoke starts.
    Node(w, wo, "WheelBase", {0, -mountY, 0});
    auto* wc = wo->AddComponent<VDX_WheelCollider>();
    auto& phys = wc->wheelCollider;
    phys.radius = s.wheelRadius;
    phys.mass = s.wheelMass;
    phys.suspensionDistance = s.suspensionDistance;
    phys.suspensionSpring = {s.spring, s.damper, target};
    phys.forwardFriction.peakValue = s.grip;
    // Grip drops once the tyre slides, less sideways than lengthwise: a grip of 1.2 slides at 0.96
    // forward and 1.02 sideways.
    phys.forwardFriction.slideValue = s.grip * 0.8f;
    phys.sidewaysFriction.peakValue = s.grip;
    phys.sidewaysFriction.slideValue = s.grip * 0.85f;
    wc->width = s.wheelWidth;
    wc->wheelModel = visual;
    // Front wheels steer and rear wheels take the handbrake; no wheel does both.
    wc->canSteer = p.front;
    wc->canHandbrake = !p.front;
    made[i] = wc;
  }

  // Lamps: front lights (both beams), rear lights with the brake lights, indicators.
  const float frontZ = s.body.center.z + s.body.size.z * 0.5f, rearZ = s.body.center.z - s.body.size.z * 0.5f;
  // Lamp places follow the body's size: a body 1.8 m wide has its side lamps 0.648 m from the
  // centre line, and one 0.6 m high centred at 0.7 has them at 0.79.
  const float lampY = s.body.center.y + s.body.size.y * 0.15f, lampX = s.body.size.x * 0.36f;
  auto* front = Node(w, root, "FrontLights", {0, 0, 0});
  Lamp(w, front, "HeadlightL", {-lampX, lampY, frontZ}, VDX_CarLight::LightType::HeadLight, engine::LightType::Spot,
       {1, 0.97f, 0.9f, 1}, 2, 40);
  Lamp(w, front, "HeadlightR", {lampX, lampY, frontZ}, VDX_CarLight::LightType::HeadLight, engine::LightType::Spot,
       {1, 0.97f, 0.9f, 1}, 2, 40);
  Lamp(w, front, "HighBeam", {0, lampY, frontZ}, VDX_CarLight::LightType::HighBeam, engine::LightType::Spot,
       {1, 1, 1, 1}, 3, 90);
  auto* rear = Node(w, root, "RearLights", {0, 0, 0});
  Lamp(w, rear, "TailL", {-lampX, lampY, rearZ}, VDX_CarLight::LightType::TailLight, engine::LightType::Point,
       {0.8f, 0.05f, 0.05f, 1}, 0.4f, 3);
  Lamp(w, rear, "TailR", {lampX, lampY, rearZ}, VDX_CarLight::LightType::TailLight, engine::LightType::Point,
       {0.8f, 0.05f, 0.05f, 1}, 0.4f, 3);
  Lamp(w, root, "BrakeLight", {0, lampY, rearZ}, VDX_CarLight::LightType::BrakeLight, engine::LightType::Point,
       {1, 0.05f, 0.05f, 1}, 1, 4);
  // Set 5 cm below the brake light, which otherwise would share its exact position.
  Lamp(w, root, "ReverseLight", {0, lampY - 0.05f, rearZ}, VDX_CarLight::LightType::ReverseLight, engine::LightType::Point,
       {1, 1, 1, 1}, 0.6f, 4);
  Lamp(w, root, "IndicatorL", {-lampX - 0.1f, lampY, frontZ}, VDX_CarLight::LightType::IndicatorLeft,
       engine::LightType::Point, {1, 0.6f, 0.05f, 1}, 0.6f, 2);
  Lamp(w, root, "IndicatorR", {lampX + 0.1f, lampY, frontZ}, VDX_CarLight::LightType::IndicatorRight,
       engine::LightType::Point, {1, 0.6f, 0.05f, 1}, 0.6f, 2);

  auto* cp = root->AddComponent<VDX_CameraProfile>();
  cp->distance = s.cameraDistance;
  cp->height = s.cameraHeight;
  cp->pitchAngle = s.cameraPitch;

  auto* car = root->AddComponent<VDX_CarController>();
  car->FrontLeftWheelCollider = made[0];
  car->FrontRightWheelCollider = made[1];
  car->RearLeftWheelCollider = made[2];
  car->RearRightWheelCollider = made[3];
  car->COM = com;
  for (const auto& k : s.torqueCurve) car->engineTorqueCurve.AddKey(k.rpm, k.torque);
  car->engineTorqueCurve.SmoothTangents();
  // Setting the limit to the curve's own peak keeps the controller's torque scale at 1, so the
  // file's torques apply unchanged.
  car->maxEngineTorque = car->engineTorqueCurve.MaxValue();
  car->minEngineRPM = s.idleRPM;
  car->maxEngineRPM = s.maxRPM;
  car->gearShiftUpRPM = s.shiftUpRPM;
  car->gearShiftDownRPM = s.shiftDownRPM;
  car->launchRPM = s.launchRPM;
  car->gears = s.gears;
  // Must equal the length of the gear list just copied.
  car->totalGears = static_cast<int>(s.gears.size());
  car->finalRatio = s.finalDrive;
  car->maxSpeed = s.topSpeed;
  car->brakeTorque = s.brakeTorque;
  car->handbrakeTorque = s.handbrakeTorque;
  car->downForce = s.downForce;
  car->dragCoefficient = s.dragCoefficient;
  car->frontalArea = s.frontalArea;
  // Guards the cast for records filled by code without Validate: a 7 becomes 3, the biased type,
  // instead of a value the enum doesn't name.
  car->driveType = static_cast<VDX_DriveType>(std::clamp(s.driveType, 0, 3));
  car->steerAngle = s.steerAngle;
  return root;
}

}  // namespace vehicle
