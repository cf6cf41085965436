#pragma once
// Engine smoke of the player's car: emits while the run counters' damage is 60 or more.
#include "platform/engine/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class KX_PlayerHandler;

class KX_EngineSmoke : public engine::Component {
 public:
  static constexpr float kSmokeDamage = 60;  // = 60: damage from which the engine smokes

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<KX_PlayerHandler> playerHandler_;     // the car's run counters, in the parents
  engine::Ref<engine::ParticleSystem> particles_;   // the smoke, on this object
};

}  // namespace game
