/*
 * Carries a quick race from the button click to a stored draw. The click starts a delayed
 * connectivity probe; its answer either shows the not-connected panel or starts the search, which
 * waits, calls Check, fills in the names and opens the match panel. Check picks a match row and a
 * pool car with fitting torque, then stores the car's name and the game mode in Prefs. A new
 * click, a cancel and the component's destruction all end running work through Stop.
 */
#include "drag/MultiplayerMatchSystem.h"

#include <cmath>
#include <limits>

#include "drag/DragTables.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;
using engine::Show;

namespace {
constexpr const char* kLevelKey = "QuickRaceLevel";
constexpr const char* kCompletedKey = "isMultiplayerMatchCompleted";
constexpr int kMinEstimate = 10, kMaxEstimate = 19;

int MatchCount(const MultiplayerDragRace* t) { return t ? static_cast<int>(t->matches.size()) : 0; }
}  // namespace

void MultiplayerMatchSystem::Start() {
  if (!GuardedPrefs::HasKey(kLevelKey)) GuardedPrefs::SetInt(kLevelKey, 0);
  // The test for a count above 0 keeps a missing or empty table from marking the series as
  // completed, since 0 >= 0 would hold.
  if (GuardedPrefs::GetInt(kLevelKey) >= MatchCount(multiplayerDragRace) && MatchCount(multiplayerDragRace) > 0)
    Prefs::SetInt(kCompletedKey, 1);
}

void MultiplayerMatchSystem::OnDestroy() { Stop(); }

// Stopping the routines alone would not be enough: Probe ends once the request is sent, and a late
// answer could still start a search.
void MultiplayerMatchSystem::Stop() {
  if (request_) request_->Abort();
  request_.reset();
  StopCoroutine(probe_);
  StopCoroutine(search_);
}

// Stopping first means a second click replaces the running attempt, so two searches never run side
// by side.
void MultiplayerMatchSystem::OnClickButton() {
  Stop();
  probe_ = StartCoroutine(Probe());
}

engine::Routine MultiplayerMatchSystem::Probe() {
  co_await engine::WaitSeconds(kProbeDelay);
  if (probeUrl.empty()) {
    engine::Log::Error("quick race: no connectivity probe address is set; treated as offline");
    // A made-up failed response sends an unset address down the same path as a failed request, so
    // the player sees the not-connected panel.
    ProbeAnswered({false, 0, "", "no probe address"});
    co_return;
  }
  // The callback holds a Ref and tests it, because the answer may arrive after this component is
  // gone.
  engine::Ref<MultiplayerMatchSystem> self(this);
  request_ = engine::Web::Get(
      probeUrl, [self](const engine::WebResponse& r) { if (self) self->ProbeAnswered(r); }, probeTimeoutSeconds);
}

void MultiplayerMatchSystem::ProbeAnswered(const engine::WebResponse& r) {
  request_.reset();
  Show(connectionPanel, false);
  if (!r.ok) {
    engine::Log::Info("quick race: the connectivity probe failed ({}); not connected", r.error);
    Show(notConnectedPanel, true);
    return;
  }
  Show(searchingPanel, true);
  search_ = StartCoroutine(Search());
}

engine::Routine MultiplayerMatchSystem::Search() {
  // The upper bound is exclusive, so the + 1 makes 19 reachable. Two-digit estimates also keep the
  // "00:" text well formed.
  estimatedTime = engine::Random::Range(kMinEstimate, kMaxEstimate + 1);
  if (estimatedTimeText) estimatedTimeText->SetText("00:" + std::to_string(estimatedTime));
  // The real wait is shorter than the estimate shown: 14 waits 14 - 10 = 4 s, and 10 does not wait
  // at all.
  co_await engine::WaitSeconds(estimatedTime - kMinEstimate);
  // Drawn here, so the name shown is the drawn match's, and an offline or cancelled search stores nothing.
  Check();
  // Read only after Check, since MatchRow may just have replaced the stored row.
  const int m = GuardedPrefs::GetInt(kLevelKey);
  if (multiplayerDragRace && m >= 0 && m < MatchCount(multiplayerDragRace)) {
    if (playerName) playerName->SetText(multiplayerDragRace->matches[static_cast<size_t>(m)].racerName);
  } else {
    engine::Log::Error("quick race: match {} is not in the match table; no racer name", m);
  }
  if (userName) userName->SetText(Prefs::GetString("Username"));
  Show(searchingPanel, false);
  Show(matchPanel, true);
}

// Needs a table with at least one match, which Check makes sure of; with none there would be no
// row to pick.
int MultiplayerMatchSystem::MatchRow() {
  const int n = MatchCount(multiplayerDragRace);
  if (!GuardedPrefs::HasKey(kLevelKey)) GuardedPrefs::SetInt(kLevelKey, 0);
  int a = Prefs::HasKey(kCompletedKey) ? 0 : GuardedPrefs::GetInt(kLevelKey);
  const bool completed = Prefs::GetInt(kCompletedKey) == 1;
  // A row outside the table (a completed series, or a stored value from elsewhere) becomes a random one.
  if (completed || a < 0 || a >= n) {
    if (!completed) engine::Log::Warning("quick race: stored match {} is outside the {} matches; a random one is played", a, n);
    a = engine::Random::Range(0, n);
    // The random row is stored so that later readers of the key, such as Search, see the same
    // match.
    GuardedPrefs::SetInt(kLevelKey, a);
  }
  return a;
}

void MultiplayerMatchSystem::Check() {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  carController_ = manager ? manager->activePlayerVehicle.get() : nullptr;
  // Cleared before anything can fail, so a refused draw never leaves the previous row behind.
  drawn_ = -1;
  if (!carController_ || MatchCount(multiplayerDragRace) == 0) {
    engine::Log::Error("quick race: no player car or no match table; no match drawn");
    return;
  }
  const int a = MatchRow();
  const auto& match = multiplayerDragRace->matches[static_cast<size_t>(a)];
  // The band scales with this peak torque: at 400 and difficulties 0.9 to 1.1, cars from 360 to
  // 440 are candidates.
  const float p = carController_->maxEngineTorque;
  carPool.clear();  // a new draw starts from its own band only
  for (const auto& car : multiplayerDragRace->cars)
    if (car.maxEngineTorque >= match.difficultyMin * p && car.maxEngineTorque <= match.difficultyMax * p)
      carPool.push_back(car.name);
  if (carPool.empty()) {
    // No pool car in the band: the one whose torque ratio lies nearest to it.
    const MultiplayerDragRace::PoolCar* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& car : multiplayerDragRace->cars) {
      const float ratio = p > 0 ? car.maxEngineTorque / p : 0;
      // The distance to the nearer edge of the band: for 0.9 to 1.1, a ratio of 0.7 gives 0.2 and
      // a ratio of 1.4 gives 0.3. On a tie the earlier car stays.
      const float gap = ratio < match.difficultyMin ? match.difficultyMin - ratio : ratio - match.difficultyMax;
      if (gap < best) best = gap, nearest = &car;
    }
    if (!nearest) {
      engine::Log::Error("quick race: the opponent pool is empty; no match drawn");
      return;
    }
    engine::Log::Warning("quick race: no pool car within match {}'s band; '{}' is the nearest", a, nearest->name);
    carPool.push_back(nearest->name);
  }
  aiCarName = carPool[engine::Random::Index(carPool.size())];
  // These keys and drawn_ are written only once every refusal is past, so a failed draw leaves the
  // earlier car name and mode in place.
  Prefs::SetString("QuickRaceAICarName", aiCarName);
  Prefs::SetString("GameMode", "QuickRace");
  drawn_ = a;
}

void MultiplayerMatchSystem::CancelButton() {
  Stop();  // no panel of a probe or search may appear after a cancel
  Show(quickRacePanel, false);
  Show(notConnectedPanel, false);
  Show(searchingPanel, false);
  Show(matchPanel, false);
  Show(connectionPanel, true);
}

void MultiplayerMatchSystem::OnClickStart() {
  // Widened before the addition so that a stored 2147483647 does not overflow; the count then
  // stays at that value.
  const long long next = static_cast<long long>(Prefs::GetInt("QuickRaceEnterCount")) + 1;
  Prefs::SetInt("QuickRaceEnterCount", next > INT32_MAX ? INT32_MAX : static_cast<int>(next));
}

}  // namespace game
