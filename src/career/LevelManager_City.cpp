/*
 * Prepares the city scene for the stored "GameMode" and judges the end of a career mission. After
 * a short delay Setup either arms a mission from its table row or places a drag opponent and the
 * finish. For a mission, Update tests the objective at intervals and ends the run once it is met;
 * CheckLevelComplete then tests it again, pays the reward and moves the career on. The armed
 * mission's target, kind and reward are shared by these steps, and one-time flags keep a run from
 * being judged or doubled twice.
 */
#include "career/LevelManager_City.h"

#include <string>

#include "career/CareerProgress.h"
#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_QuellmarkProperties.h"
#include "economy/KX_API.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;

namespace {

// The ad hub lives on an active object tagged "AdsManager" and takes its requests as named messages.
constexpr const char* kAdHubTag = "AdsManager";
constexpr const char* kInterstitialRequest = "ShowInterstitialAdsV2";
constexpr const char* kRewardedRequest = "ShowRewardedAdsV2";

using engine::Show;

void ShowTextObject(const engine::Ref<ui::Text>& t, bool on) {
  // Compares with the object's own active flag first, so an object already in the wanted state is
  // not switched again.
  if (t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

void Write(const engine::Ref<ui::Text>& t, std::string text) {
  if (t) t->SetText(std::move(text));
}

LevelManager_City::Kind KindOf(const std::string& type) {
  if (type == "Distance") return LevelManager_City::Kind::Distance;
  if (type == "HighSpeed") return LevelManager_City::Kind::HighSpeed;
  if (type == "Score") return LevelManager_City::Kind::Score;
  if (type == "Overtake") return LevelManager_City::Kind::Overtake;
  // An unknown objective becomes None, which ObjectiveMet never accepts, so such a mission cannot
  // be won.
  return LevelManager_City::Kind::None;
}

// A missing level id is created as 0 before it is read.
int ReadLevelId(const char* key) {
  if (!GuardedPrefs::HasKey(key)) GuardedPrefs::SetInt(key, 0);
  return GuardedPrefs::GetInt(key);
}

}  // namespace

void LevelManager_City::Awake() {
  // Started here, before any Start, so that on a long first frame this set-up (and the drag placement in
  // it) resumes before every routine or invoke a drag controller schedules later for 0.11 s: routines
  // resume in the order they were started, and all of them before the frame's invokes.
  StartCoroutine(SetupAfterDelay());
}

// The mode and level ids are read after the wait, so Setup uses the values stored at that moment.
engine::Routine LevelManager_City::SetupAfterDelay() {
  co_await engine::WaitSeconds(kSetupDelay);
  Setup();
}

void LevelManager_City::Setup() {
  // Set before the early returns, so it says that the set-up ran, not that a mission or race was
  // placed.
  setupDone_ = true;
  // A mode other than these three leaves the mission unarmed, and CheckLevelComplete then ends on
  // the time-up screen.
  const std::string mode = Prefs::GetString("GameMode");
  if (mode == "Career") {
    SetupMission();
  } else if (mode == "DragCareer") {
    const int i = ReadLevelId("DragCareerLevelID");
    if (!dragModeCars || i < 0 || i >= static_cast<int>(dragModeCars->cars.size())) {
      engine::Log::Error("mission controller: drag row {} is not in the drag opponents table; no race placed", i);
      return;
    }
    const auto& row = dragModeCars->cars[static_cast<size_t>(i)];
    PlaceRace(row.spawnPoint, row.car);
  } else if (mode == "QuickRace") {
    const int m = GuardedPrefs::GetInt("QuickRaceLevel");
    if (!multiplayerDragRace || m < 0 || m >= static_cast<int>(multiplayerDragRace->matches.size())) {
      engine::Log::Error("mission controller: quick-race match {} is not in the match table; no race placed", m);
      return;
    }
    // The opponent comes from the stored car name and the track from the match row, so the two are
    // chosen independently.
    const auto* car = multiplayerDragRace->CarNamed(Prefs::GetString("QuickRaceAICarName"));
    if (!car) {
      engine::Log::Error("mission controller: the opponent pool is empty; no race placed");
      return;
    }
    PlaceRace(multiplayerDragRace->matches[static_cast<size_t>(m)].spawnPoint, car->name);
  }
}

// Looks at the assigned scene manager, or finds one in the world when none is assigned. If that
// gives no active vehicle with a player handler, the game-play handler's player is used, which may
// be null.
KX_PlayerHandler* LevelManager_City::Player() const {
  auto* manager = vdxSceneManager ? vdxSceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  if (manager && manager->activePlayerVehicle)
    if (auto* p = manager->activePlayerVehicle->GetComponent<KX_PlayerHandler>()) return p;
  auto* core = KX_GamePlayHandler::Instance();
  return core ? core->player.get() : nullptr;
}

void LevelManager_City::SetupMission() {
  player_ = Player();
  // Leaving here keeps armed_ false, so the end of the run goes to LevelCompleteTimeleft and pays
  // nothing.
  if (CareerProgress::StoredChapter() >= LevelIndex::kChapters) {
    // Every chapter is won: there is no mission to play, and none is paid again.
    engine::Log::Info("mission controller: the career is complete; no mission is armed");
    return;
  }
  const int stored = ReadLevelId("CareerLevelID");
  // The same row as the HUD and the pause menu: a stored id outside the table plays row 0.
  const int i = levels ? levels->PlayedRow(stored) : -1;
  if (i < 0) {
    engine::Log::Error("mission controller: no mission table; no mission is armed");
    return;
  }
  if (i != stored)
    engine::Log::Warning("mission controller: mission row {} is not in the mission table; row {} is played", stored, i);
  const auto& row = levels->levels[static_cast<size_t>(i)];
  // The row's values are copied into members here; the objective tests and the payment use these
  // copies and do not look the row up again.
  reward_ = row.Amount;
  timeleft_ = row.Timeleft;
  kind_ = KindOf(row.LevelType);
  mission_ = row.Mission;
  // Set before the player is tested: without a player car the run still counts as a mission and
  // ends as a loss, not as a time-up run.
  armed_ = true;
  auto* p = player_.get();
  if (!p) {
    engine::Log::Error("mission controller: no player car; the objective of mission row {} cannot be tested", i);
    return;
  }
  // High-speed time counts above the row's own threshold; a row without one uses the race settings'.
  p->checkHighSpeedSeason = kind_ == Kind::HighSpeed;
  if (kind_ == Kind::HighSpeed)
    p->minimumHighSpeed = row.minimumHighSpeed > 0 ? row.minimumHighSpeed : KX_QuellmarkProperties::Instance()._minimumSpeedForHighSpeed;
  if (auto* core = KX_GamePlayHandler::Instance(); core && core->mode != KX_GamePlayHandler::Mode::TimeAttack)
    engine::Log::Warning("mission controller: the race is not in the timed mode; the mission clock does not run");
  p->timeLeft = static_cast<float>(timeleft_);
  // Set last, so Update starts testing only when the target, the player and the time limit are in
  // place.
  check_ = true;
}

void LevelManager_City::PlaceRace(const std::string& trackId, const std::string& carModel) {
  engine::GameObject* start = world().Find(trackId);
  // Without the start placement nothing is moved or created, because the opponent, the player's
  // start and the finish are all derived from it.
  if (!start) {
    engine::Log::Error("mission controller: no start placement named '{}' in the scene; no race placed", trackId);
    return;
  }
  spawnLocation = start;
  const engine::Vec3 at = start->transform().position();
  // The player's start keeps the opponent's y and z and differs in x alone, so both cars stand
  // level at the start.
  if (spawnLocationPlayer) spawnLocationPlayer->transform().SetPosition({at.x + kPlayerOffsetX, at.y, at.z});
  if (engine::Resources::HasPrefab(carModel)) opponent_ = world().Instantiate(carModel, at, start->transform().rotation());
  else engine::Log::Error("mission controller: no opponent car model '{}'", carModel);
  if (finishPoint) {
    const engine::Vec3 f = finishPoint->transform().position();
    // Only z follows the track: a start at z 50 with a track length of 400 puts the finish at z
    // 450. The finish keeps its own x and y, so tracks are expected to run along positive z.
    finishPoint->transform().SetPosition({f.x, f.y, at.z + TrackLength(trackId)});
  }
}

void LevelManager_City::Update() {
  if (!check_) return;
  timeElapsed_ += time().deltaTime;
  if (timeElapsed_ < kInterval) return;
  // Subtracting the interval instead of resetting to zero keeps the remainder, so uneven frames do
  // not make the tests drift. At most one test runs per frame, and a long frame's surplus carries
  // over to the next ones.
  timeElapsed_ -= kInterval;
  if (!ObjectiveMet()) return;
  if (auto* p = player_.get()) p->timeLeft = -1;  // the run counters end the run on their next frame
  // Stops further tests, so the time left is not overwritten again. Nothing is paid here; that
  // waits for CheckLevelComplete.
  check_ = false;
  levelCheck_ = true;
}

// Reaching the target exactly counts as met: a target of 10 near misses is met by the tenth.
// Without an armed mission or a player the answer is false.
bool LevelManager_City::ObjectiveMet() const {
  const auto* p = player_.get();
  if (!armed_ || !p) return false;
  switch (kind_) {
    case Kind::Distance: return mission_ <= p->distance;
    case Kind::HighSpeed: return mission_ <= p->highSpeedTotal;
    case Kind::Score: return mission_ <= p->score;
    case Kind::Overtake: return mission_ <= static_cast<float>(p->nearMisses);
    case Kind::None: return false;
  }
  return false;
}

void LevelManager_City::CheckLevelComplete() {
  if (judged_) {
    engine::Log::Warning("mission controller: the run was judged already; second end ignored");
    return;
  }
  // Set before any branch, so a second end cannot pay again, whatever the first result was.
  judged_ = true;
  check_ = false;
  // A time-left run, or one without an armed mission, has no objective to win or lose and gets its
  // own end screen.
  if (Prefs::GetInt("IsTimeleftMode") == 1 || !armed_) {
    LevelCompleteTimeleft();
    return;
  }
  const int chapter = CareerProgress::StoredChapter();  // the chapter played, before the advance
  const std::string title = "LEVEL " + std::to_string(engine::SaturatingAdd(chapter, 1));
  // Tested afresh instead of relying on Update, since the target may have been reached after its
  // last interval test. A loss pays nothing and leaves the chapter where it is.
  if (!ObjectiveMet()) {
    Show(buttonPanel, true);
    Show(restartButton, true);
    Show(nextLevelButton, false);
    Show(x2RewardsButton, false);
    Show(winText, false);
    Show(loseText, true);
    ShowTextObject(rewardText, true);
    Write(rewardText, "0");
    Write(x2RewardText, "0");
    Write(levelTitleText, title);
    ShowInterstitial();
    return;
  }
  won_ = true;
  const bool held = CareerProgress::Held("mission controller");
  // The win screen still appears, but with a reward of 0. ShowAd pays from the same member, so the
  // doubled reward is 0 too.
  if (held) reward_ = 0;
  const int row = GuardedPrefs::GetInt("CareerLevelID");
  if (!held && LevelManager::IsSeasonEndRow(row)) {
    // Rewards are indexed from 0 while the log counts seasons from 1: row 19 gives index 1 and is
    // reported as season 2.
    const size_t season = static_cast<size_t>(row / 10);
    if (seasonReward && season < seasonReward->rewards.size() && !seasonReward->rewards[season].mission.empty())
      KX_API::AddGold(seasonReward->rewards[season].mission[0]);
    else engine::Log::Error("mission controller: no season gold for season {}; none paid", season + 1);
  }
  // A win moves the career on once, also when the objective was first met in the last test interval.
  levelCheck_ = !held;
  // AdvanceChapter takes levelCheck_ by reference and may clear it. While the state is held the
  // flag is already false, so the call is skipped and no warning is logged.
  if (!levelTypeIndex) engine::Log::Error("mission controller: no chapter list; the career does not move on");
  else if (levelCheck_ && !CareerProgress::AdvanceChapter(*levelTypeIndex, levelCheck_))
    engine::Log::Warning("mission controller: chapter {} is not in the chapter list; the career does not move on", chapter);
  // Cleared on every path, including a missing chapter list, so no permission to advance outlives
  // this win.
  levelCheck_ = false;

  Show(buttonPanel, false);  // shown by the button routine
  Show(nextLevelButton, true);
  Show(x2RewardsButton, true);
  Show(restartButton, false);
  Show(winText, true);
  Show(loseText, false);
  Write(rewardText, std::to_string(reward_));
  ShowTextObject(rewardText, true);
  // The long long factor keeps the product from overflowing: a reward of 2000000000 doubles to
  // 4000000000, which a 32-bit int cannot hold.
  Write(x2RewardText, std::to_string(2LL * reward_));
  // The single reward is paid at once and does not depend on an ad; ShowAd adds the same amount a
  // second time.
  KX_API::AddCurrency(reward_);
  Write(levelTitleText, title);
  StartCoroutine(ShowButtonsLater());
}

// The buttons appear 2 seconds after the win and the interstitial is asked for 1 second later, so
// the result is seen first.
engine::Routine LevelManager_City::ShowButtonsLater() {
  co_await engine::WaitSeconds(2);
  Show(buttonPanel, true);
  co_await engine::WaitSeconds(1);
  ShowInterstitial();
}

// Leaves won_ false, so ShowAd refuses a doubled reward after this end.
void LevelManager_City::LevelCompleteTimeleft() {
  Show(buttonPanel, true);
  Show(restartButton, true);
  Show(nextLevelButton, false);
  Show(x2RewardsButton, false);
  Show(winText, false);
  Show(loseText, false);
  Show(timeIsUpText, true);
  ShowTextObject(rewardText, false);
  Write(rewardText, "0");
  Write(x2RewardText, "0");
  if (levelTitleText)
    if (auto* parent = levelTitleText->transform().parent()) parent->gameObject().SetActive(false);
  ShowInterstitial();
}

// A tagged object is not enough: it must be active and have an enabled component that handles this
// message. Others are passed over and the search goes on, so the caller gets a hub that can take
// the request, or null.
engine::GameObject* LevelManager_City::FindAdHub(const char* message) const {
  for (engine::GameObject* hub : world().FindGameObjectsWithTag(kAdHubTag)) {
    if (!hub->activeInHierarchy()) continue;
    for (auto& c : hub->components())
      if (c->isActiveAndEnabled() && c->HandlesMessage(message)) return hub;
  }
  return nullptr;
}

void LevelManager_City::ShowInterstitial() {
  // Counts of 0, 3 and 6 pass, while 4 and 5 return without looking for a hub.
  if (Prefs::GetInt("LevelEnterCount") % 3 != 0) return;
  engine::GameObject* hub = FindAdHub(kInterstitialRequest);
  if (!hub) {
    engine::Log::Info("mission controller: no active ad hub; the level interstitial is skipped");
    return;
  }
  engine::SendMessage(*hub, kInterstitialRequest, std::string("LevelEnterInterstitial"));
}

// Sends the request and pays nothing itself; the payment is made in ShowAd.
void LevelManager_City::X2Rewards() {
  engine::GameObject* hub = FindAdHub(kRewardedRequest);
  if (!hub) {
    engine::Log::Info("mission controller: no active ad hub; the doubled reward is skipped and nothing is paid");
    return;
  }
  engine::SendMessage(*hub, kRewardedRequest, std::string("X2Career"));
}

void LevelManager_City::ShowAd() {
  if (!won_ || x2Paid_) {
    engine::Log::Warning("mission controller: a doubled reward needs a won run and is paid once; ignored");
    return;
  }
  // Marked before the payment, so another call is turned away by the test above.
  x2Paid_ = true;
  // Adds the reward once more: 1500 paid at the win and 1500 here make the 3000 that the text then
  // shows.
  KX_API::AddCurrency(reward_);
  Write(rewardText, std::to_string(2LL * reward_));
  Show(x2RewardsButton, false);
  // Stepping the count back affects the every-third test in ShowInterstitial: 3 becomes 2, which
  // does not pass it.
  Prefs::SetInt("LevelEnterCount", engine::SaturatingAdd(Prefs::GetInt("LevelEnterCount"), -1));
}

}  // namespace game
