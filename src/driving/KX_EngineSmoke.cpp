#include "driving/KX_EngineSmoke.h"

#include "driving/KX_PlayerHandler.h"
#include "driving/local_player_car.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/world.h"

namespace game {

void KX_EngineSmoke::Start() {
  playerHandler_ = GetComponentInParent<KX_PlayerHandler>();
  particles_ = GetComponent<engine::ParticleSystem>();
}

void KX_EngineSmoke::Update() {
  auto* handler = playerHandler_.get();
  auto* smoke = particles_.get();
  if (!handler || !smoke) return;
  // Only this phone's car in a race smokes: the showroom and the other player's copy have no real damage.
  const bool on = world().activeScene().buildIndex != 0 && IsOnLocalPlayerCar(gameObject()) &&
                  handler->damage >= kSmokeDamage;
  if (smoke->emissionEnabled() != on) smoke->SetEmissionEnabled(on);
}

}  // namespace game
