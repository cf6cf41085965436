#pragma once
// The showroom camera's shots for the garage pages: eases the orbit rig to a pose (the car beside a panel,
// a wheel close up) and, when released, back to where the player had it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace game {
class Orbit;
}

namespace scenes {

class GarageCamera : public engine::Component {
 public:
  // Where the rig looks from: its yaw and pitch (degrees), distance (m) and the orbited point.
  struct Shot {
    float yaw, pitch, distance;
    engine::Vec3 target;
  };
  engine::Ref<game::Orbit> orbit;          // the showroom camera's rig
  engine::Ref<engine::GameObject> pivot;   // the rig's orbited point, moved with the shot
  float seconds = 0.6f;                    // = 0.6 s to ease into a shot

  // Eases to `shot`; the pose before the first shot is kept for Release.
  void Frame(const Shot& shot);
  // Eases back to the pose before the first shot.
  void Release();
  // The rig's pose now.
  Shot Current() const;

 protected:
  void Update() override;

 private:
  Shot from_{}, to_{}, kept_{};
  float t_ = 1;
  bool framed_ = false;
};

// The camera rig's shot helper of the menu scene, made on first use (null without a showroom camera).
GarageCamera* GarageCameraOf(engine::World& w);

}  // namespace scenes
