#pragma once
// Run counters of a player car: speed, distance, score, near misses with a combo, high-speed and
// oncoming time, the timed run's clock, horn, damage, the road check, and the end of the run.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace engine {
class AudioSource;
class Rigidbody;
struct Collision;
}  // namespace engine
namespace net {
class NetworkView;
}
namespace vehicle {
class VDX_CarController;
}
namespace tmpl {
class Siren;
}

namespace game {

struct KX_QuellmarkProperties;

class KX_PlayerHandler : public engine::Component {
 public:
  enum class Side { Left = 0, Right = 1, Center = 2 };

  bool canCrash = false;             // hits with traffic count (set by the race core)
  float damage = 90;                 // last hit's damage: impulse / 1000 x 2 + 90
  bool crashed = false;              // the run has ended
  float score = 0;
  float timeLeft = 100;              // seconds of the timed run
  int combo = 0;
  int maxCombo = 0;
  float comboTime = 0;               // seconds since the last near miss
  float distanceToNextPlayer = -9999;
  float speed = 0;                   // km/h this frame
  float distance = 0;                // km
  float highSpeedCurrent = 0, highSpeedTotal = 0;
  float opposideDirectionCurrent = 0, opposideDirectionTotal = 0;
  int nearMisses = 0;
  engine::Vec3 previousPosition;
  int minimumHighSpeed = 100;        // threshold of a high-speed career level
  bool checkHighSpeedSeason = false;
  std::string currentTrafficCarNameLeft, currentTrafficCarNameRight;
  float bombHealth = 100;
  engine::Ref<engine::AudioSource> hornSource;
  engine::Ref<engine::GameObject> gameManager;  // the city mission controller's object
  engine::Ref<net::NetworkView> netView;

  using onNearMiss = engine::Event<KX_PlayerHandler*, int, Side>;
  static inline onNearMiss OnNearMiss;
  // A hit with traffic that counts as damage, with its impulse / 1000: the camera shakes and the crash sounds.
  using onTrafficHit = engine::Event<KX_PlayerHandler*, float>;
  static inline onTrafficHit OnTrafficHit;
  engine::Ref<engine::AudioSource> crashSource;  // the crash sound, played once per counted hit

  vehicle::VDX_CarController* CarController();
  engine::Rigidbody* Rigid();
  // A car whose network view exists and is not this phone's.
  bool IsRemoteCopy() const;
  // Ends the local run once: stores the distance statistic, stops the car, hands the score parts on.
  void GameOver();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnDisable() override;

 private:
  engine::EventToken shiftToken_ = 0;
  bool Counting();
  void AdjustHeightToGround();
  void RoadCheck();
  void SideCheck(engine::Vec3 origin, engine::Vec3 dir, std::string& remembered, Side side,
                 const KX_QuellmarkProperties& settings);
  void Horn(bool highBeams, const KX_QuellmarkProperties& settings);
  void LimitTurn();
  float hitSettle_ = 0;  // s left in which the last traffic hit's turn stays limited
  engine::Ref<vehicle::VDX_CarController> carController_;
  engine::Ref<engine::Rigidbody> rigid_;
  engine::Ref<tmpl::Siren> siren_;
};

}  // namespace game
