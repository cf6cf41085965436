/*
 * Runs the level-select page from the stored career keys. Start first lets the chapter buttons
 * store the current chapter's keys, then fills the info panel from them and turns the pages to the
 * current season. StartButton later copies the selected row into the level id that the city scene
 * plays. The stored keys are the link between these steps, so the buttons have to be set up before
 * the panel is filled.
 */
#include "career/LevelMan.h"

#include <algorithm>

#include "career/CareerProgress.h"
#include "career/Level.h"
#include "platform/engine/format.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;

namespace {
engine::Ref<LevelMan> g_instance;

using engine::Show;
}  // namespace

LevelMan* LevelMan::Instance() { return g_instance.get(); }

// At 84 the last chapter is still to be played; 85 is the first value that counts as complete.
bool LevelMan::CareerComplete() { return CareerProgress::StoredChapter() >= LevelIndex::kChapters; }

void LevelMan::Awake() {
  if (!g_instance) g_instance = this;
}

void LevelMan::OnDestroy() {
  // A second screen that never registered must not clear the live one when it is destroyed.
  if (g_instance.get() == this) g_instance = nullptr;
}

void LevelMan::Start() {
  // The desktop window keeps the player's own full-screen choice; only the screen's content is set up here.
  UpdateAllLevelSeasons();
  // Reads the kind and row that the current button has just stored, so it has to follow the button
  // set-up.
  CheckSeasonPanel();
  // Has to follow the button set-up as well: the current button stores a career mode through
  // OnClickLevel, which would overwrite this value.
  Prefs::SetString("GameMode", "MainMenu");  // merely opening the menu never leaves a career mode stored
  Show(leftButton, seasonNo != 0);
  Show(rightButton, seasonNo != kSeasons - 1);
  // Chapter 40 gives 40 / 17 = 2 steps, from the first page to the third. A finished career gives
  // 85 / 17 = 5, which the clamp cuts to 4.
  const int steps = std::clamp(CareerProgress::StoredChapter() / LevelIndex::kChaptersPerSeason, 0, kSeasons - 1);
  // Turns one page at a time because RightButton hides just the page directly before the new one;
  // a jump would leave the starting page visible. The steps count from the seasonNo the screen
  // starts with.
  for (int i = 0; i < steps && seasonNo < kSeasons - 1; ++i) {
    ++seasonNo;
    RightButton();
  }
}

void LevelMan::UpdateAllLevelSeasons() {
  for (const auto& page : levels) {
    if (!page) continue;
    // Children beyond the 17 chapter buttons are left alone, and a page with fewer is not read
    // past its end.
    const int n = std::min(page->transform().childCount(), LevelIndex::kChaptersPerSeason);
    for (int i = 0; i < n; ++i)
      if (auto* level = page->transform().GetChild(i)->gameObject().GetComponent<Level>()) level->Set();
  }
}

void LevelMan::HideObjectiveBlocks() {
  for (auto* o : {&scoreText, &scoreDescriptionText, &scoreIcon, &overtakeText, &overtakeDescriptionText, &overtakeIcon,
                  &distanceText, &distanceDescriptionText, &distanceIcon})
    Show(*o, false);
}

void LevelMan::CheckSeasonPanel() {
  const int chapter = CareerProgress::StoredChapter();
  // Once the career is complete no button is current, so the selection keys may still name an
  // earlier chapter. Returning here keeps the panel from offering it again.
  if (CareerComplete()) {
    // Every chapter is won: nothing is left to start.
    if (levelText) levelText->SetText("CAREER COMPLETE");
    if (rewardText) rewardText->SetText("");
    for (auto* o : {&raceText, &raceDescriptionText, &raceIcon, &missionTitleText, &missionButton, &timeButton, &goldButton})
      Show(*o, false);
    HideObjectiveBlocks();
    Show(completeText, true);
    if (startButton) startButton->interactable = false;
    return;
  }
  Show(completeText, false);
  if (startButton) startButton->interactable = true;
  const std::string kind = GuardedPrefs::GetString("LevelTypeForManager");
  if (kind == "Drag") {
    const int d = GuardedPrefs::GetInt("SelectedDragCareerLevel");
    // Chapters are stored from 0 and shown from 1, so stored chapter 0 reads "LEVEL 1".
    if (levelText) levelText->SetText("LEVEL " + std::to_string(engine::SaturatingAdd(chapter, 1)));
    // When the row is outside the table the reward text stays unchanged, but the blocks below are
    // still switched to the drag layout.
    if (drag_LevelManager && d >= 0 && d < static_cast<int>(drag_LevelManager->drag_levels.size())) {
      const int amount = drag_LevelManager->drag_levels[static_cast<size_t>(d)].Amount;
      if (rewardText) rewardText->SetText("+" + engine::fmtn::Grouped(amount));
    } else {
      engine::Log::Error("level select: drag row {} is not in the drag levels", d);
    }
    for (auto* o : {&raceText, &raceDescriptionText, &raceIcon}) Show(*o, true);
    HideObjectiveBlocks();
    for (auto* o : {&missionTitleText, &missionButton, &timeButton, &goldButton}) Show(*o, false);
    // Seven drag rows make a season, so row 13 gives 13 / 7 + 1 = 2. The gold block was hidden
    // just above and comes back only for a season's last race.
    if (Drag_LevelManager::IsSeasonEndRow(d)) ShowSeasonGold(d / 7 + 1, true);
    return;
  }
  if (kind != "Mission") return;  // nothing stored yet: the panel stays as authored

  const int m = GuardedPrefs::GetInt("SelectedCareerLevel");
  // On a bad row the panel keeps its previous mission blocks and texts, since nothing has been
  // switched yet.
  if (!levelManager || m < 0 || m >= static_cast<int>(levelManager->levels.size())) {
    engine::Log::Error("level select: mission row {} is not in the mission list", m);
    return;
  }
  const auto& row = levelManager->levels[static_cast<size_t>(m)];
  if (levelText) levelText->SetText("LEVEL " + std::to_string(engine::SaturatingAdd(chapter, 1)));
  if (rewardText) rewardText->SetText("+" + engine::fmtn::Grouped(row.Amount));
  if (timeText) timeText->SetText(std::to_string(row.Timeleft) + " S");
  for (auto* o : {&raceText, &raceDescriptionText, &raceIcon}) Show(*o, false);
  // Clears the blocks of all objective kinds first, so the branches below only have to show their
  // own.
  HideObjectiveBlocks();
  for (auto* o : {&missionTitleText, &missionButton, &timeButton}) Show(*o, true);
  Show(goldButton, false);
  // Ten mission rows make a season: row 9 gives season 1 and row 49 gives season 5.
  if (LevelManager::IsSeasonEndRow(m)) ShowSeasonGold(m / 10 + 1, false);
  const std::string target = engine::fmtn::Float(static_cast<double>(row.Mission));
  if (row.LevelType == "Distance") {
    // The distance target is kept in kilometres and shown in metres, so 1.5 reads as 1500 M.
    if (missionText) missionText->SetText(engine::fmtn::Float(static_cast<double>(row.Mission * 1000.f)) + " M");
    for (auto* o : {&distanceIcon, &distanceText, &distanceDescriptionText}) Show(*o, true);
  } else if (row.LevelType == "Score") {
    if (missionText) missionText->SetText(target + " SCORE");
    for (auto* o : {&scoreIcon, &scoreText, &scoreDescriptionText}) Show(*o, true);
  } else if (row.LevelType == "HighSpeed") {
    // Seconds to spend at high speed; without it the panel kept whatever it showed before.
    if (missionText) missionText->SetText(target + " S HIGH SPEED");
    // This objective has no block of its own and borrows the score icon, while the score texts
    // stay hidden.
    Show(scoreIcon, true);
  } else if (row.LevelType == "Overtake") {
    if (missionText) missionText->SetText(target + " ");
    for (auto* o : {&overtakeIcon, &overtakeText, &overtakeDescriptionText}) Show(*o, true);
  }
}

void LevelMan::ShowSeasonGold(int season, bool drag) {
  const size_t s = static_cast<size_t>(season - 1);
  // For season 0 the unsigned index wraps to a huge number, but the test on season rejects it
  // before it is used.
  if (!seasonReward || season < 1 || s >= seasonReward->rewards.size()) {
    engine::Log::Error("level select: no season reward for season {}", season);
    return;
  }
  const auto& golds = drag ? seasonReward->rewards[s].drag : seasonReward->rewards[s].mission;
  if (golds.empty()) {
    engine::Log::Error("level select: season {} has no {} gold", season, drag ? "drag" : "mission");
    return;
  }
  // Shown only after the reward was found; on the failures above, the block stays hidden as
  // CheckSeasonPanel left it.
  Show(goldButton, true);
  if (goldText) goldText->SetText("+" + engine::fmtn::Grouped(golds[0]));
}

bool LevelMan::StartButton() {
  if (CareerComplete()) {
    engine::Log::Info("level select: the career is complete, nothing to start");
    return false;
  }
  const std::string kind = GuardedPrefs::GetString("LevelTypeForManager");
  if (kind == "Drag") {
    Prefs::SetString("GameMode", "DragCareer");
    // The selected row is copied without a range check; the city scene tests it against its own
    // table.
    GuardedPrefs::SetInt("DragCareerLevelID", GuardedPrefs::GetInt("SelectedDragCareerLevel"));
  } else if (kind == "Mission") {
    Prefs::SetString("GameMode", "Career");
    GuardedPrefs::SetInt("CareerLevelID", GuardedPrefs::GetInt("SelectedCareerLevel"));
  } else {
    engine::Log::Warning("level select: no current chapter stored, nothing to start");
    return false;
  }
  // A time-left choice made earlier in this menu visit must not turn the chapter into a time-left run.
  Prefs::SetInt("IsTimeleftMode", 0);
  return true;
}

void LevelMan::ShowPage(int page, bool on) {
  // A page outside the list is skipped silently, so callers can pass seasonNo - 1 or seasonNo + 1
  // at either end.
  if (page >= 0 && page < static_cast<int>(seasons.size())) Show(seasons[static_cast<size_t>(page)], on);
}

// Changes just the number, capped at the last page; RightButton then does the visible change. At
// page 4 the pair merely shows page 4 again.
void LevelMan::ButtonNext() { seasonNo = std::min(seasonNo + 1, kSeasons - 1); }
void LevelMan::ButtonPrevious() { seasonNo = std::max(seasonNo - 1, 0); }

// Expects seasonNo to be moved on already: after a step from 1 to 2 it hides page 1 and shows page
// 2. Called without that step, it would hide the wrong neighbour.
void LevelMan::RightButton() {
  ShowPage(seasonNo - 1, false);
  ShowPage(seasonNo, true);
  Show(leftButton, true);
  Show(rightButton, seasonNo != kSeasons - 1);
}

// The mirror of RightButton: after a step from 2 to 1 it hides page 2 and shows page 1.
void LevelMan::LeftButton() {
  ShowPage(seasonNo + 1, false);
  ShowPage(seasonNo, true);
  Show(rightButton, true);
  Show(leftButton, seasonNo != 0);
}

}  // namespace game
