#pragma once
// A car model described as data (assets/data/cars/<model>.json): body and cabin, paint, wheels,
// mass, engine curve, gearbox, brakes, aero, drive type and chase-camera values. BuildCar makes the
// car's objects from it.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/math.h"
#include "platform/engine/render/renderer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace vehicle {

struct VDX_CarData {
  struct Part {
    engine::Vec3 size{1.8f, 0.6f, 4.3f};
    engine::Vec3 center{0, 0.6f, 0};
    engine::Color color{0.8f, 0.1f, 0.1f, 1};
    float metallic = 0.6f;
    float smoothness = 0.7f;
    engine::BodyStyle style = engine::BodyStyle::Wedge;  // the body's silhouette ("style"), its cabin's too
  };
  struct Axle {
    float halfTrack = 0.78f;  // m from the centre line to each wheel
    float z = 1.3f;           // m forward of the car's origin (negative behind)
  };
  struct TorqueKey {
    float rpm = 0;
    float torque = 0;  // N m
  };

  std::string displayName;
  float powerKW = 0;  // nominal peak power, as given on the data sheet (checked against the curve)
  Part body;
  Part cabin{{1.5f, 0.45f, 2.0f}, {0, 1.05f, -0.2f}, {0.1f, 0.12f, 0.16f, 1}, 0.2f, 0.9f};
  float mass = 1300;                       // kg
  engine::Vec3 centerOfMass{0, 0.45f, 0};  // in the car's frame (origin on the ground between the axles)
  // Wheels.
  Axle front{0.78f, 1.3f};
  Axle rear{0.78f, -1.3f};
  float wheelRadius = 0.33f;
  float wheelWidth = 0.24f;
  float wheelMass = 20;
  float suspensionDistance = 0.2f;
  float spring = 35000;
  float damper = 3500;
  float grip = 1.0f;            // tyre friction at the peak
  // Engine and gearbox.
  std::vector<TorqueKey> torqueCurve;
  float idleRPM = 800;
  float maxRPM = 7000;
  float shiftUpRPM = 6500;
  float shiftDownRPM = 3500;
  float launchRPM = 3500;
  std::vector<float> gears{3.5f, 2.1f, 1.45f, 1.1f, 0.87f, 0.72f};
  float finalDrive = 3.9f;
  // Performance.
  float topSpeed = 200;         // km/h
  float brakeTorque = 2500;     // N m per wheel
  float handbrakeTorque = 5000;
  float downForce = 100;        // N at 100 km/h
  float dragCoefficient = 0.32f;
  float frontalArea = 2.1f;     // m²
  int driveType = 1;            // 0 FWD, 1 RWD, 2 AWD, 3 biased
  float steerAngle = 38;
  // Chase camera.
  float cameraDistance = 6;
  float cameraHeight = 2;
  float cameraPitch = 8;

  // The car model's description, loaded once from cars/<model>.json; null after a logged error.
  static const VDX_CarData* Load(const std::string& model);
  // Peak of the curve's power (kW): torque times engine speed.
  float CurvePowerKW() const;
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::Part& p);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::Axle& a);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData::TorqueKey& k);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, VDX_CarData& s);
void Validate(engine::JsonReader& r, VDX_CarData& s);

// Builds the car's objects (body, cabin, wheels, wheel colliders, lights, centre of mass, rigid body and
// car controller) under a root named `name`; its Awake runs when the caller's build batch closes.
engine::GameObject* BuildCar(engine::World& world, const std::string& name, const VDX_CarData& data);

}  // namespace vehicle
