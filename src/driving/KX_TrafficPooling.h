#pragma once
// The traffic pool of a race scene: a fixed set of traffic cars made once, then recycled. While the race
// runs, a car that has fallen more than 100 behind the camera or run more than 300 ahead of it, or that has
// been a wreck long enough, is put back on a random lane 50 to 299 ahead; on a two-way road the x <= 0 half
// drives towards the player.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Collider;
}
namespace tmpl {
class TrafficCar;
}

namespace game {

class KX_TrafficPooling : public engine::Component {
 public:
  // A model of the pool and how many copies of it the pool holds.
  struct TrafficCars {
    std::string trafficCar;  // prefab name of the traffic car model
    int frequence = 1;       // = 1 copy; the settings panel overwrites it with 1-3 by the stored density
  };

  std::vector<TrafficCars> trafficCars;             // the pool's models, in creation order
  std::vector<engine::Ref<engine::GameObject>> lines;  // the lanes: a lane's x and y place a car
  engine::Ref<engine::GameObject> container;        // "Traffic Container", parent of every pool car

  // Raised for every car the pool switches on or off, so the two-player relay can mirror the switch on the
  // other phone (its EnableTrafficvehicle / DisableTrafficvehicle); offline nobody listens.
  static inline engine::Event<engine::GameObject*> OnTrafficVehicleEnabled;
  static inline engine::Event<engine::GameObject*> OnTrafficVehicleDisabled;

  // The scene's pool, looked up by type on first use and kept; null when the scene has none.
  static KX_TrafficPooling* Instance();

  // Builds the pool once: every row's model `frequence` times, inactive at the origin under the container.
  void CreateTraffic();
  // One re-placement pass over the pool against the main camera's z.
  void AnimateTraffic();
  // Puts one car back on a random lane ahead of the main camera (switched off again if it overlaps another).
  void ReAlignTraffic(tmpl::TrafficCar* car);
  // True when another active pool car's trigger box reaches into `collider`.
  bool CheckIfClipping(const engine::Collider* collider) const;

  // Every car of the pool, in creation order.
  const std::vector<engine::Ref<tmpl::TrafficCar>>& Cars() const { return trafficCars_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Place(tmpl::TrafficCar& car, float cameraZ);
  std::vector<engine::Ref<tmpl::TrafficCar>> trafficCars_;
  bool warnedNoLanes_ = false;
};

}  // namespace game
