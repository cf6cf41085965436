#pragma once
// The racing template's traffic car: drives along its heading at a top speed drawn at every reset,
// holds its lane's x, slides to a neighbouring lane on the message "ChangeLines", and stops for good
// (until its next reset) when something hits it hard. Kinematic, so its motion is exact and repeatable.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {
class BoxCollider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace tmpl {

class TrafficCar : public engine::Component {
 public:
  float minimumSpeed = 45;       // = 45 km/h, lowest top speed a reset can draw
  float maximumSpeed = 85;       // = 85 km/h, highest top speed a reset can draw
  float acceleration = 5;        // = 5 m/s² from a standstill up to the top speed
  float laneChangeSpeed = 3;     // = 3 m/s sideways while changing lanes
  float crashImpulse = 4000;     // = 4000 N s: a hit at least this hard stops the car until its next reset
  float followDistance = 18;     // = 18 m: a traffic car closer than this ahead in the lane sets the pace
  std::vector<float> lanes;      // x of every lane of the road, in the pool's order; set by the pool
  bool keepToSide = false;       // = false; lane changes never cross x = 0 (a two-way road); set at placement
  int currentLane = 0;           // index into lanes of the lane the car holds; set by the pool at placement
  engine::Ref<engine::BoxCollider> triggerBox;  // spacing box read by the pool's overlap test

  float topSpeed = 0;            // km/h drawn at the last reset
  float speed = 0;               // km/h now
  bool crashed = false;          // stopped by a hard hit
  bool changingLane = false;     // sliding towards targetLane
  int targetLane = -1;           // lane being changed to, -1 when none

  // Clears crash and lane change, stops the car and draws a new top speed (the pool's re-alignment).
  void ReAlignReset();
  // Starts sliding to a neighbouring lane; false when crashed, already changing, or no lane fits.
  bool ChangeLane();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 public:
  void OnCollisionEnter(const engine::Collision& c) override;

 private:
  float PaceAhead();
  engine::Ref<engine::Rigidbody> body_;
  engine::Subscription<engine::Vec3> shift_;  // removed with the component too: a world ends without OnDisable
  int step_ = 0;
  float pace_ = -1;  // speed of the car ahead (km/h), -1 when the lane is clear
};

}  // namespace tmpl
