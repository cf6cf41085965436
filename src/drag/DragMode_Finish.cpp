/*
 * Judges a drag race at the finish trigger, settles the pay and fills the result panel. In this
 * class user is the car being driven and player is the opponent. Update binds both cars and
 * measures the run after the launch; the first valid trigger entry ends the forced throttle and
 * starts Results, and Check settles the outcome through Won or Lost. The result is thus fixed at
 * the line, while Results shows the panel later. The doubled reward goes from its button to the ad
 * hub and comes back as the ShowAd message.
 */
#include "drag/DragMode_Finish.h"

#include <cmath>

#include "career/CareerProgress.h"
#include "career/LevelIndex.h"
#include "drag/DragModeController.h"
#include "drag/DragRules.h"
#include "drag/DragTables.h"
#include "driving/CarUpgradeSystemController.h"
#include "driving/KX_GamePlayHandler.h"
#include "economy/KX_API.h"
#include "platform/engine/format.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;
using engine::Show;

namespace {
constexpr const char* kAdHubTag = "AdsManager";
constexpr const char* kInterstitialRequest = "ShowInterstitialAdsV2";
constexpr const char* kRewardedRequest = "ShowRewardedAdsV2";
constexpr const char* kOpponentTag = "DragCar";

void Write(const engine::Ref<ui::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
void ShowText(const engine::Ref<ui::Text>& t, bool on) {
  if (t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}
// A widget's local position is its anchored position; other objects use their transform.
void MoveLocal(const engine::Ref<engine::GameObject>& o, engine::Vec3 at) {
  if (!o) return;
  if (auto* r = o->GetComponent<ui::RectTransform>()) r->anchoredPosition = {at.x, at.y};
  else o->transform().SetLocalPosition(at);
}
engine::Vec3 LocalOf(const engine::Ref<engine::GameObject>& o) {
  if (!o) return {};
  if (auto* r = o->GetComponent<ui::RectTransform>()) return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  return o->transform().localPosition();
}
void StopCar(vehicle::VDX_CarController& car) {
  vehicle::VDX_Inputs in = car.inputs;
  in.throttleInput = 0;
  in.brakeInput = 1;
  in.boostInput = 0;
  car.SetInputs(in);
}
}  // namespace

void DragMode_Finish::Awake() {
  // The ad hub pays the "X2Drag" reward by this message.
  OnMessage("ShowAd", [this](const engine::MessageArg&) { ShowAd(); });
}

void DragMode_Finish::Start() {
  mode_ = Prefs::GetString("GameMode");
  // The panels' starting places serve as first and second rank: Won puts the user's panel in the
  // first, Lost swaps the two.
  firstPosUI_ = LocalOf(userPanel);
  secondPosUI_ = LocalOf(playerPanel);
}

void DragMode_Finish::BindCars() {
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  if (!manager) return;
  user = manager->activePlayerVehicle;
  // The opponent is the registered car tagged as the drag opponent, whatever order the cars came in.
  for (auto* car : manager->allVehicles)
    if (car && car != user.get() && car->gameObject().CompareTag(kOpponentTag)) player = car;
  // Until both cars are known, Update calls this again on each frame, so the cars may appear late.
  if (user && player) checkSceneManager_ = false;
}

void DragMode_Finish::Update() {
  if (checkSceneManager_) BindCars();
  if (dragModeController && dragModeController->startCheck && user) Measure();
  if (!finishRace) return;
  if (player && player->gameObject().activeInHierarchy()) StopCar(*player);
  if (user) StopCar(*user);
}

void DragMode_Finish::Measure() {
  const engine::Vec3 at = user->transform().position();
  // A zero vector means that no start point has been taken yet. It is taken after the launch, so
  // the burnout does not count.
  if (firstPosition == engine::Vec3{}) firstPosition = at;
  const engine::Vec3 offset = at - firstPosition;
  // Adds the length of this frame's movement in km, so 0.8 m adds 0.0008. The sum follows the path
  // driven, not the straight line from the start.
  distance += (previousPosition_ - offset).Magnitude() / 1000;
  previousPosition_ = offset;
  // The time is overwritten on each frame inside the window, so the last one up to 0.41 km is
  // kept. The window is 20 m wide and at 50 m/s lasts 0.4 s. A run that ends before 0.39 km gets
  // N/A from Won.
  if (distance >= 0.39f && distance <= 0.41f) {
    mileTime = dragModeController->raceTimer;
    mileMeasured_ = true;
  }
  const float left = transform().position().z - at.z;
  Write(finishPointDistance, std::to_string(static_cast<long long>(left)) + "M");
}

void DragMode_Finish::OnTriggerEnter(engine::Collider&) {
  // Only a launched drag race with both cars known can finish.
  if (!DragModeController::IsDragMode(mode_) || !user || !player || !dragModeController ||
      !dragModeController->startCheck)
    return;
  // Runs on the first valid entry only, since finishRace is set at the end. StopForcing has to
  // come with it, or the controller would keep writing full throttle against the braking in
  // Update.
  if (!finishRace) {
    StartCoroutine(Results());
    Show(gameplayPanel, false);
    dragModeController->StopForcing();
    user->SetCanControl(false);  // the player's controls would keep the throttle on
  }
  const float userZ = user->transform().position().z, playerZ = player->transform().position().z;
  // Which collider entered does not matter: the car further along z at this moment is ahead. win
  // and lose block each other, so a later entry cannot turn the result, and checkRace_ lets Check,
  // and with it the pay, run once.
  if (userZ > playerZ && !lose) {
    win = true;
    checkLevel_ = true;
    maxSpeed_ = user->speed;
    raceTime_ = dragModeController->raceTimer;
    if (!checkRace_) {
      Check();
      checkRace_ = true;
    }
  }
  if (userZ < playerZ && !win) {
    lose = true;
    if (!checkRace_) {
      Check();
      checkRace_ = true;
    }
  }
  finishRace = true;
}

void DragMode_Finish::Check() {
  const std::string mode = mode_;
  Write(userName, Prefs::GetString("Username"));
  if (user) {
    if (auto* upgrades = user->GetComponent<CarUpgradeSystemController>()) Write(userCarModel, upgrades->fakeCarName);
    Write(userTorque, std::to_string(static_cast<long long>(user->maxEngineTorque)));
  }
  // The level and the names are written before Won, which can move ChapterIndex and QuickRaceLevel
  // on; read later, they would describe the next race.
  Write(levelText, "LEVEL " + std::to_string(Prefs::GetInt("ChapterIndex") + 1));
  FillNames(mode);
  if (win) Won(mode);
  else Lost(mode);
}

void DragMode_Finish::FillNames(const std::string& mode) {
  if (mode == "DragCareer") {
    const int d = GuardedPrefs::GetInt("DragCareerLevelID");
    if (dragModeCars && d >= 0 && d < static_cast<int>(dragModeCars->cars.size())) {
      Write(playerName, dragModeCars->cars[static_cast<size_t>(d)].FakeName);
      Write(playerCarModel, dragModeCars->cars[static_cast<size_t>(d)].FakeNames);
    } else {
      engine::Log::Error("drag finish: drag row {} is not in the drag opponents table", d);
    }
  } else if (mode == "QuickRace") {
    const int m = GuardedPrefs::GetInt("QuickRaceLevel");
    if (multiplayerDragRace && m >= 0 && m < static_cast<int>(multiplayerDragRace->matches.size())) {
      Write(playerName, multiplayerDragRace->matches[static_cast<size_t>(m)].racerName);
      Write(playerCarModel, multiplayerDragRace->matches[static_cast<size_t>(m)].carModel);
    } else {
      engine::Log::Error("drag finish: quick-race match {} is not in the match table", m);
    }
  }
  if (player) Write(playerTorque, std::to_string(static_cast<long long>(player->maxEngineTorque)));
}

void DragMode_Finish::QuickRaceCaption() {
  const engine::Vec3 at = LocalOf(mainMenuButton);
  // Won and Lost both hide the next and restart buttons in a quick race, so the menu button moves
  // to x 0 and keeps its height.
  MoveLocal(mainMenuButton, {0, at.y, at.z});
  if (levelText)
    if (auto* caption = levelText->transform().parent()) caption->gameObject().SetActive(false);
  Show(matchModeText, true);
}

// While the career is held, no gold or cash is paid and the chapter stays, yet the result panel
// still appears with a reward of 0. The row is read before the advance, so gold and cash belong to
// the race just won.
void DragMode_Finish::CareerWin() {
  careerWin_ = true;
  const bool held = CareerProgress::Held("drag finish");
  const int d = GuardedPrefs::GetInt("DragCareerLevelID");
  if (!held && Drag_LevelManager::IsSeasonEndRow(d)) {
    // Rows are grouped in sevens: rows 7 to 13 give index 1, which the log calls season 2.
    const size_t season = static_cast<size_t>(d / 7);
    if (seasonReward && season < seasonReward->rewards.size() && !seasonReward->rewards[season].drag.empty())
      KX_API::AddGold(seasonReward->rewards[season].drag[0]);
    else engine::Log::Error("drag finish: no season gold for season {}; none paid", season + 1);
  }
  if (held) reward_ = 0;
  else if (levelManager && d >= 0 && d < static_cast<int>(levelManager->drag_levels.size()))
    reward_ = levelManager->drag_levels[static_cast<size_t>(d)].Amount;
  else engine::Log::Error("drag finish: drag row {} is not in the drag level table; no cash paid", d);
  bool advanced = false;
  if (!levelTypeIndex) engine::Log::Error("drag finish: no chapter list; the career does not move on");
  else advanced = !held && CareerProgress::AdvanceChapter(*levelTypeIndex, checkLevel_);
  checkLevel_ = false;
  const bool more = advanced && Prefs::GetInt("ChapterIndex") < LevelIndex::kChapters;
  Show(nextLevelButton, more);  // after the last chapter there is no next level to offer
  Show(x2RewardsButton, true);
  Show(rewardPanel, true);
  // reward_ keeps its value after the payment, because Won prints it and ShowAd pays it once more.
  KX_API::AddCurrency(reward_);
}

void DragMode_Finish::Won(const std::string& mode) {
  if (mode == "DragCareer") {
    CareerWin();
  } else if (mode == "QuickRace") {
    GuardedPrefs::SetInt("QuickRaceLevel", GuardedPrefs::GetInt("QuickRaceLevel") + 1);
    Show(x2RewardsButton, false);
    Show(nextLevelButton, false);
    Show(rewardPanel, false);
    QuickRaceCaption();
  }
  Write(posReward, engine::fmtn::Grouped(reward_));
  // 2LL makes the product 64-bit: 1,500,000,000 doubles to 3,000,000,000, which would not fit a
  // 32-bit int.
  Write(x2RewardText, engine::fmtn::Grouped(2LL * reward_));
  Show(winnerText, true);
  Show(loseText, false);
  Write(userPos, "1");
  Write(playerPos, "2");
  Show(restartButton, false);
  MoveLocal(userPanel, firstPosUI_);
  MoveLocal(playerPanel, secondPosUI_);
  Write(time, drag::RaceClock(raceTime_));
  Write(speed, std::to_string(static_cast<long long>(maxSpeed_)) + " KM/H");
  Write(mile, mileMeasured_ ? engine::fmtn::HashHash(mileTime) + " Sec" : "N/A");
}

// A loss pays nothing and leaves the career where it is. Time and speed read N/A because they are
// recorded only when the user is ahead at the line.
void DragMode_Finish::Lost(const std::string& mode) {
  if (mode == "DragCareer") {
    Show(restartButton, true);
  } else if (mode == "QuickRace") {
    Show(rewardPanel, false);
    QuickRaceCaption();
    Show(restartButton, false);
  }
  Show(winnerText, false);
  Show(loseText, true);
  Show(rewardPanel, false);
  Write(userPos, "2");
  Write(playerPos, "1");
  Show(nextLevelButton, false);
  Show(x2RewardsButton, false);
  ShowText(posReward, false);
  MoveLocal(userPanel, secondPosUI_);
  MoveLocal(playerPanel, firstPosUI_);
  Write(time, "N/A");
  Write(speed, "N/A");
  Write(mile, "N/A");
}

// The cars get kResultsDelay seconds to brake before the panel appears and they are deactivated.
// Check has already filled the texts by then.
engine::Routine DragMode_Finish::Results() {
  co_await engine::WaitSeconds(kResultsDelay);
  Show(completedPanel, true);
  if (user) user->gameObject().SetActive(false);
  if (player) player->gameObject().SetActive(false);
  co_await engine::WaitSeconds(kInterstitialDelay);
  // The race's own mode: a won chapter may already have stored the next chapter's.
  if (mode_ == "DragCareer") ShowInterstitialCareer();
  else if (mode_ == "QuickRace") ShowInterstitialQuickRace();
}

// A hub counts only if its object is active and an enabled component on it handles the message.
// Callers take null to mean no ad, so nothing is sent.
engine::GameObject* DragMode_Finish::AdHub(const char* message) const {
  for (engine::GameObject* hub : world().FindGameObjectsWithTag(kAdHubTag)) {
    if (!hub->activeInHierarchy()) continue;
    for (auto& c : hub->components())
      if (c->isActiveAndEnabled() && c->HandlesMessage(message)) return hub;
  }
  return nullptr;
}

void DragMode_Finish::ShowInterstitialCareer() {
  // Counts of 0, 3 and 6 go on to the ad; 4 and 5 return here.
  if (Prefs::GetInt("LevelEnterCount") % 3 != 0) return;
  if (auto* hub = AdHub(kInterstitialRequest)) engine::SendMessage(*hub, kInterstitialRequest, std::string("LevelEnterInterstitial"));
  else engine::Log::Info("drag finish: no active ad hub; the level interstitial is skipped");
}

void DragMode_Finish::ShowInterstitialQuickRace() {
  if (Prefs::GetInt("QuickRaceEnterCount") % 2 != 0) return;
  if (auto* hub = AdHub(kInterstitialRequest)) engine::SendMessage(*hub, kInterstitialRequest, std::string("QuickRaceInterstitial"));
  else engine::Log::Info("drag finish: no active ad hub; the quick-race interstitial is skipped");
}

void DragMode_Finish::X2RewardsButton() {
  if (auto* hub = AdHub(kRewardedRequest)) engine::SendMessage(*hub, kRewardedRequest, std::string("X2Drag"));
  else engine::Log::Info("drag finish: no active ad hub; the doubled reward is skipped and nothing is paid");
}

void DragMode_Finish::ShowAd() {
  // The advance may already have switched "GameMode" to the next chapter's kind: the race's own result counts.
  if (!careerWin_ || x2Paid_) {
    engine::Log::Warning("drag finish: a doubled reward needs a won career race and is paid once; ignored");
    return;
  }
  x2Paid_ = true;
  Show(x2RewardsButton, false);
  Write(posReward, engine::fmtn::Grouped(2LL * reward_));
  // CareerWin has already paid reward_ once, so one more payment makes up the doubled sum: 500 and
  // 500 for the 1,000 shown.
  KX_API::AddCurrency(reward_);
  // Takes back one step of the count: 5 becomes 4 and NextLevelButton makes it 5 again instead of
  // 6, which puts off the interstitial that is due at multiples of 3.
  Prefs::SetInt("LevelEnterCount", Prefs::GetInt("LevelEnterCount") - 1);
}

// Nothing here chooses the next race: the stored career keys do, and CareerWin has already moved
// them on. Without a handler the active scene is simply loaded again.
void DragMode_Finish::NextLevelButton() {
  Show(loadingPanel, true);
  if (auto* core = KX_GamePlayHandler::Instance()) core->RestartGame();
  else world().LoadScene(world().activeScene().buildIndex);
  Prefs::SetInt("LevelEnterCount", Prefs::GetInt("LevelEnterCount") + 1);
}

}  // namespace game
