#pragma once
// The racing template's traffic car: drives along its heading at a top speed drawn at every reset,
// holds its lane's x and slides to a neighbouring lane on the message "ChangeLines". It is a dynamic body
// held upright on its cruise while it drives, so a hit pushes it by the impulse; a hard hit ends its
// driving: the body is let go (gravity, spin, friction) and is knocked aside, spun or shoved, and once it
// has been a wreck for clearAfterCrash seconds the pool takes it off the road.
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
  float crashImpulse = 4000;     // = 4000 N s: a hit at least this hard makes it a wreck until its next reset
  float clearAfterCrash = 2;     // = 2 s a wreck stays on the road before the pool may re-place it
  float followDistance = 18;     // = 18 m: a traffic car closer than this ahead in the lane sets the pace
  std::vector<float> lanes;      // x of every lane of the road, in the pool's order; set by the pool
  bool keepToSide = false;       // = false; lane changes never cross x = 0 (a two-way road); set at placement
  int currentLane = 0;           // index into lanes of the lane the car holds; set by the pool at placement
  engine::Ref<engine::BoxCollider> triggerBox;  // spacing box read by the pool's overlap test

  float topSpeed = 0;            // km/h drawn at the last reset
  float speed = 0;               // km/h now
  bool crashed = false;          // a wreck since a hard hit: physics moves it, it no longer drives
  float crashedFor = 0;          // seconds since the hard hit
  bool changingLane = false;     // sliding towards targetLane
  int targetLane = -1;           // lane being changed to, -1 when none

  // Clears crash and lane change, draws a new top speed and sets the car going at it, upright and
  // straight (the pool's re-alignment): a re-placed car never stands in its lane.
  void ReAlignReset();
  // A wreck for clearAfterCrash seconds or more: the pool takes it off the road.
  bool ReadyToClear() const { return crashed && crashedFor >= clearAfterCrash; }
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
  void Drive(engine::Rigidbody& body, float dt);
  void HoldUpright(bool on);
  engine::Ref<engine::Rigidbody> body_;
  engine::Subscription<engine::Vec3> shift_;  // removed with the component too: a world ends without OnDisable
  int step_ = -1;  // fixed steps since the last look ahead; -1 until the first step
  float pace_ = -1;  // speed of the car ahead (km/h), -1 when the lane is clear
  bool wreckAhead_ = false;  // a wreck or another moving body (the player) blocks the lane ahead
};

}  // namespace tmpl
