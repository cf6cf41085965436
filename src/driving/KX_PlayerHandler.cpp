/*
 * Keeps the counters of one car's run and turns them into score and end totals. Update adds up
 * distance, time and score, FixedUpdate casts the rays for near misses and the horn, and
 * collisions set the damage. Both loops wait behind Counting, so nothing adds up before the race
 * core opens the run or after it ends. GameOver closes the run once and hands four totals to the
 * core. Code that moves the car other than by driving must move previousPosition too, or the jump
 * counts as distance.
 */
#include "driving/KX_PlayerHandler.h"

#include <algorithm>
#include <cmath>

#include "career/LevelManager_City.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_QuellmarkProperties.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_clip.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/saturate.h"
#include "platform/engine/world.h"
#include "platform/net/client.h"
#include "platform/template/audio_source_utility.h"
#include "platform/template/origin_shifter.h"
#include "platform/template/siren.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace game {

using engine::Prefs;

namespace {
constexpr float kRoadHalfWidth = 10;  // leaving |x| or |y| beyond this puts the car back on the road
constexpr float kComboWindow = 3;
constexpr float kMaxHitTurnRate = 1.2f;  // rad/s of turn a traffic hit may leave the car with
constexpr float kHitSettle = 2;          // s: the contact and the slide after it turn the car on
}  // namespace

// Looked up on first use and kept, so it can be called before any setup has run. Callers must
// expect null when the object has no such component; Rigid works the same way.
vehicle::VDX_CarController* KX_PlayerHandler::CarController() {
  if (!carController_) carController_ = GetComponent<vehicle::VDX_CarController>();
  return carController_.get();
}

engine::Rigidbody* KX_PlayerHandler::Rigid() {
  if (!rigid_) rigid_ = GetComponent<engine::Rigidbody>();
  return rigid_.get();
}

// Without a network view the car is a local one, so offline play passes as "not remote".
bool KX_PlayerHandler::IsRemoteCopy() const { return netView && !netView->IsMine(); }

void KX_PlayerHandler::Awake() {
  // The same models are the menu's showroom cars: nothing is counted there.
  if (world().activeScene().buildIndex == 0) SetEnabled(false);
}

void KX_PlayerHandler::OnEnable() {
  if (auto* car = CarController(); car && !car->engineRunning) car->StartEngine();
  // Must come before the IsRemoteCopy check below, which reads it; otherwise the other player's
  // car would be set up as a local one.
  netView = GetComponent<net::NetworkView>();
  // A shift of the world's origin is no distance driven.
  shiftToken_ = tmpl::OriginShifter::OnShifted.Add([this](engine::Vec3 offset) { previousPosition += offset; });
  if (IsRemoteCopy()) return;
  // Made once and kept, so switching the component off and on doesn't stack up sources.
  if (!hornSource) {
    tmpl::AudioSourceOptions o;
    o.minDistance = 10;
    o.maxDistance = 100;
    o.volume = 1;
    o.clip = KX_QuellmarkProperties::Instance().hornClip;
    o.loop = true;
    hornSource = tmpl::NewAudioSource(gameObject(), "Horn", o);
  }
  if (!crashSource) {
    tmpl::AudioSourceOptions o;
    o.minDistance = 5;
    o.maxDistance = 150;
    o.clip = "crash";
    crashSource = tmpl::NewAudioSource(gameObject(), "Crash", o);
  }
  siren_ = GetComponentInChildren<tmpl::Siren>(true);  // looked up once, not every physics step
  AdjustHeightToGround();
  for (auto* w : gameObject().GetComponentsInChildren<vehicle::VDX_WheelCollider>(true))
    w->wheelCollider.forceAppPointDistance = 0.15f;
}

void KX_PlayerHandler::OnDisable() { tmpl::OriginShifter::OnShifted.Remove(shiftToken_); }

// Sets the car's height so that its wheels rest on the ground under the first wheel found. With no
// wheel, or no ground within 10 below it, the car stays where it is.
void KX_PlayerHandler::AdjustHeightToGround() {
  auto* wheel = GetComponentInChildren<vehicle::VDX_WheelCollider>(true);
  if (!wheel) return;
  engine::Vec3 carPos = transform().position();
  engine::Vec3 wheelPos = wheel->transform().position();
  float gap = std::fabs(carPos.y - wheelPos.y);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), wheelPos, {0, -1, 0}, hit, 10, engine::Physics::kAllLayers, false, Rigid())) return;
  // Ground at 0, car 0.5 above the wheel, radius 0.35 and suspension 0.2 give 0 + 0.5 + 0.35 + 0.1
  // = 0.95.
  carPos.y = hit.point.y + gap + wheel->wheelCollider.radius + wheel->wheelCollider.suspensionDistance * 0.5f;
  if (auto* rb = Rigid()) rb->SetPose(carPos, transform().rotation());
  else transform().SetPosition(carPos);
}

void KX_PlayerHandler::Start() {
  if (Prefs::GetInt("IsTimeleftMode") == 1 || Prefs::GetString("GameMode") == "Career") {
    if (auto* mission = world().FindObjectOfType<LevelManager_City>()) gameManager = &mission->gameObject();
  }
  if (Prefs::GetString("GameMode") == "Career") {
    minimumHighSpeed = Prefs::GetInt("MinimumHighSpeed");
    checkHighSpeedSeason = Prefs::GetInt("HighSpeedCheck") == 1;
  }
  // Taken after OnEnable has corrected the height, so the first frame counts no jump.
  previousPosition = transform().position();
}

// False without a race core as well, which is why Update can use the core without a null check.
bool KX_PlayerHandler::Counting() {
  if (IsRemoteCopy() || crashed) return false;
  auto* core = KX_GamePlayHandler::Instance();
  return core && core->gameStarted;
}

void KX_PlayerHandler::Update() {
  if (!Counting()) return;
  const auto& settings = KX_QuellmarkProperties::Instance();
  auto* core = KX_GamePlayHandler::Instance();
  const float dt = time().deltaTime;
  if (auto* car = CarController()) speed = car->speed;
  engine::Vec3 pos = transform().position();
  // Positions are in metres and distance in kilometres: a step of 25 m adds 0.025.
  distance += engine::Distance(pos, previousPosition) / 1000.f;
  previousPosition = pos;
  // Scaled by frame time, so the gain doesn't depend on the frame rate: a speed of 100 brings 5
  // points a second.
  if (speed >= static_cast<float>(settings._minimumSpeedForGainScore)) score += speed * (dt * 0.05f);

  // The career's own threshold replaces the general one only when its check is switched on.
  // Falling below the threshold restarts the current stretch, while the total keeps its time.
  const bool careerHighSpeed = Prefs::GetString("GameMode") == "Career" && checkHighSpeedSeason;
  const float threshold = static_cast<float>(careerHighSpeed ? minimumHighSpeed : settings._minimumSpeedForHighSpeed);
  if (speed >= threshold) {
    highSpeedCurrent += dt;
    highSpeedTotal += dt;
  } else {
    highSpeedCurrent = 0;
  }
  // In TwoWay, x of 0 or less counts as the oncoming side, from half the general high-speed
  // threshold: 50 when that is 100. The career threshold plays no part here.
  if (speed >= settings._minimumSpeedForHighSpeed * 0.5f && pos.x <= 0 && core->mode == KX_GamePlayHandler::Mode::TwoWay) {
    opposideDirectionCurrent += dt;
    opposideDirectionTotal += dt;
  } else {
    opposideDirectionCurrent = 0;
  }
  if (core->mode == KX_GamePlayHandler::Mode::TimeAttack) {
    timeLeft -= dt;
    if (timeLeft < 0) {
      timeLeft = 0;
      // The mission controller judges the run; without one the run still ends at time up.
      if (gameManager)
        if (auto* mission = gameManager->GetComponent<LevelManager_City>()) mission->CheckLevelComplete();
      // If the mission check has already ended the run, crashed is set and this call returns at
      // once.
      GameOver();
      return;
    }
  }
  // SideCheck puts comboTime back to 0 at a near miss, so the combo lapses after 3 s without one.
  comboTime += dt;
  if (comboTime >= kComboWindow) combo = 0;
  RoadCheck();
}

void KX_PlayerHandler::RoadCheck() {
  auto* rb = Rigid();
  if (!rb || rb->isKinematic()) return;
  engine::Vec3 p = transform().position();
  if (std::fabs(p.x) <= kRoadHalfWidth && std::fabs(p.y) <= kRoadHalfWidth) return;
  // From x = 11, z = 300 the car goes to (0, 2.5, 315): mid-road, a little above it and further
  // on. The turn is reset and the spin cleared, then it rolls on at 12 m/s along +z.
  engine::Vec3 back{0, 2.5f, p.z + 15};
  rb->SetPose(back, engine::Quat::Identity());
  rb->SetAngularVelocity({});
  rb->SetVelocity({0, 0, 12});
  previousPosition = back;  // a teleport is no distance driven
}

void KX_PlayerHandler::FixedUpdate() {
  if (!Counting()) return;
  // The contact can go on turning the body after the first impact, so the limit is applied again
  // at each physics step until the time is used up.
  if (hitSettle_ > 0) {
    hitSettle_ -= time().deltaTime;
    LimitTurn();
  }
  auto* car = CarController();
  if (!car) return;
  const auto& settings = KX_QuellmarkProperties::Instance();
  engine::Vec3 origin = car->COM ? car->COM->transform().position() : transform().position();
  engine::Vec3 right = transform().right();
  // Each side remembers its own car, so passing between two cars can count as two near misses.
  SideCheck(origin, -right, currentTrafficCarNameLeft, Side::Left, settings);
  SideCheck(origin, right, currentTrafficCarNameRight, Side::Right, settings);

  engine::RaycastHit ahead;
  // The ask is repeated at each physics step while the flag is on and a traffic car is within 40
  // ahead. If the ray meets a trigger first, nothing is sent.
  if (engine::Physics::Raycast(world(), origin, transform().forward(), ahead, 40, settings.trafficCarsLayer, true, Rigid()) &&
      !ahead.isTrigger() && car->highBeamHeadLightsOn && ahead.gameObject) {
    engine::SendMessage(*ahead.gameObject, "ChangeLines");
  }
  Horn(car->highBeamHeadLightsOn, settings);
}

// Scores a pass when the car beside leaves the ray, not when it comes alongside. While the ray
// hits, only the name is kept; the first step without a solid hit scores it and clears the name,
// so one pass counts once. Cars that follow each other without a gap replace the name and count as
// one.
void KX_PlayerHandler::SideCheck(engine::Vec3 origin, engine::Vec3 dir, std::string& remembered, Side side,
                                 const KX_QuellmarkProperties& settings) {
  engine::RaycastHit hit;
  bool hitCar = engine::Physics::Raycast(world(), origin, dir, hit, 2, settings.trafficCarsLayer, true, Rigid());
  if (hitCar && !hit.isTrigger()) {
    remembered = hit.name();
    return;
  }
  // The car beside has just left the ray: one near miss, if the player was fast enough.
  if (!remembered.empty() && speed > static_cast<float>(settings._minimumSpeedForGainScore)) {
    // The stored count goes on from its last value, while nearMisses belongs to this run. Both
    // stop at the int limit instead of wrapping.
    Prefs::SetInt("OverTaking", engine::SaturatingAdd(Prefs::GetInt("OverTaking"), 1));
    nearMisses = engine::SaturatingAdd(nearMisses, 1);
    combo = engine::SaturatingAdd(combo, 1);
    comboTime = 0;
    maxCombo = std::max(maxCombo, combo);
    // The first near miss of a combo gives 100, the second 200, the third and later ones 300, so
    // four in a row bring 900.
    int points = std::min(combo, 3) * 100;
    score += static_cast<float>(points);
    OnNearMiss.Raise(this, points, side);
  }
  // Cleared after a slow pass as well, so it can't be scored later when the speed rises.
  remembered.clear();
}

void KX_PlayerHandler::Horn(bool highBeams, const KX_QuellmarkProperties& settings) {
  if (!hornSource) return;
  // A step of 0.02 s covers half of the remaining way. The cap at 1 keeps a long step from going
  // past the target.
  float t = std::min(1.f, time().deltaTime * 25.f);
  float v = hornSource->volume();
  hornSource->SetVolume(v + ((highBeams ? 1.f : 0.f) - v) * t);
  // Playback ends at once on release; the volume goes on falling, so the next horn swells up from
  // a lower level.
  if (!highBeams) {
    hornSource->Stop();
    return;
  }
  if (siren_ && siren_->isActiveAndEnabled())
    hornSource->clip = engine::AudioClip::Get(settings.sirenAudioClip);
  if (!hornSource->isPlaying()) hornSource->Play();
}

void KX_PlayerHandler::OnCollisionEnter(const engine::Collision& c) {
  if (IsRemoteCopy()) return;
  // Contact with anything breaks the combo, even when the car can't crash or the hit is light.
  combo = 0;
  auto* core = KX_GamePlayHandler::Instance();
  if (!core || !canCrash || crashed) return;
  const auto& settings = KX_QuellmarkProperties::Instance();
  float impulse = c.impulse.Magnitude() / 1000.f;
  if (impulse < static_cast<float>(settings._minimumCollisionForGameOver)) return;
  // The mask has to be exactly this layer's bit: layer 9 gives 512. A mask of several layers would
  // match no hit.
  if ((1 << c.layer()) != settings.trafficCarsLayer) return;
  // Set, not added up: an impulse of 10 gives 110 and costs 30 of bombHealth. The result is at
  // least 90, past the 60 at which the engine smokes.
  damage = impulse * 2 + 90;
  if (core->mode == KX_GamePlayHandler::Mode::Bomb) bombHealth -= impulse * 3;
  // A hit turns the car, but never flings it round: the body takes up the rest, so the player drives on.
  hitSettle_ = kHitSettle;
  LimitTurn();
  // Heard louder the harder the hit; the camera shake listens to the event.
  if (crashSource) {
    crashSource->SetVolume(std::clamp(impulse / 20.f, 0.3f, 1.f));
    crashSource->Play();
  }
  OnTrafficHit.Raise(this, impulse);
}

// Clamps each axis by itself, so (0.3, -4, 0) becomes (0.3, -1.2, 0). The car's travelling speed
// is not touched.
void KX_PlayerHandler::LimitTurn() {
  auto* rb = Rigid();
  if (!rb) return;
  const engine::Vec3 w = rb->angularVelocity();
  const float k = kMaxHitTurnRate;
  rb->SetAngularVelocity({std::clamp(w.x, -k, k), std::clamp(w.y, -k, k), std::clamp(w.z, -k, k)});
}

void KX_PlayerHandler::GameOver() {
  if (crashed) return;  // one end per run: no second distance total, no second end event
  Prefs::SetFloat("Distance", Prefs::HasKey("Distance") ? Prefs::GetFloat("Distance") + distance : distance);
  // Set before the core is told, so a listener that calls GameOver again from the end event gets
  // nothing.
  crashed = true;
  if (auto* car = CarController()) {
    car->canControl = false;
    car->engineRunning = false;
    car->indicatorsOn = vehicle::VDX_IndicatorsOn::All;
  }
  // Controls and engine are off by now; the drag lets the car slow down.
  if (auto* rb = Rigid()) rb->drag = 1;
  // Each part is a total times its rate, rounded down: 2.75 km at a rate of 10 gives 27. The order
  // must stay the one OnPlayerDied names.
  const auto& s = KX_QuellmarkProperties::Instance();
  // Held at the int range: a huge count or total must not wrap into a negative part.
  std::array<int, 4> scores{engine::SaturateFloor(distance * static_cast<float>(s._totalDistanceMoneyMP)),
                            engine::SaturatingMul(nearMisses, s._totalNearMissMoneyMP),
                            engine::SaturateFloor(highSpeedTotal * static_cast<float>(s._totalOverspeedMoneyMP)),
                            engine::SaturateFloor(opposideDirectionTotal * static_cast<float>(s._totalOppositeDirectionMP))};
  if (auto* core = KX_GamePlayHandler::Instance()) core->CrashedPlayer(this, scores);
}

}  // namespace game
