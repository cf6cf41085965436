/*
 * Decides how one chapter button looks and what it stores. Set takes the button's row from the
 * chapter list and compares its chapter number with the stored "ChapterIndex" to show it as won,
 * locked or current. In Set, just the current chapter writes keys: its selected row, the level id
 * and "GameMode" through OnClickLevel, and "LevelTypeForManager". The level-select panel and its
 * start button read those keys back, so Set has to run on the current button before they are used.
 */
#include "career/Level.h"

#include "career/CareerProgress.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Show;

using engine::GuardedPrefs;
using engine::Prefs;

namespace {
const char* TitleOf(const std::string& objective) {
  if (objective == "Distance") return "DISTANCE";
  if (objective == "HighSpeed") return "HIGH SPEED";
  if (objective == "Overtake") return "OVERTAKE";
  if (objective == "Score") return "SCORE";
  return "";
}
}  // namespace

// Null when there is no mission table or levelIndex is outside it; Start and Set both test for
// that before using the row.
const LevelManager::Levels* Level::MissionRow() const {
  if (!levels || levelIndex < 0 || levelIndex >= static_cast<int>(levels->levels.size())) return nullptr;
  return &levels->levels[static_cast<size_t>(levelIndex)];
}

void Level::Start() {
  // The title goes by the kind and row this button holds now (the scene gives them; Set recomputes them).
  if (levelTitleText) {
    if (levelType == LevelMan::LevelType::DragCareer) {
      // A row outside the opponents table, such as -1 or one equal to its size, falls back to the
      // generic title.
      const bool known = dragCars && levelIndex >= 0 && levelIndex < static_cast<int>(dragCars->cars.size());
      levelTitleText->SetText(known ? dragCars->cars[static_cast<size_t>(levelIndex)].FakeName : "DRAG RACE");
    } else if (const auto* row = MissionRow()) {
      levelTitleText->SetText(TitleOf(row->LevelType));
    }
  }
  if (!Prefs::HasKey("ChapterIndex")) Prefs::SetInt("ChapterIndex", 0);
}

void Level::SetInteractive(bool on) {
  if (auto* b = GetComponent<ui::Button>()) b->interactable = on;
}

void Level::Set() {
  if (auto* modes = transform().Find("Modes"); modes && modes->GetChild(6)) circle = &modes->GetChild(6)->gameObject();
  if (!levelIndexType || chapterIndex < 0 || chapterIndex >= static_cast<int>(levelIndexType->levels.size())) {
    engine::Log::Error("chapter button {}: no such chapter in the career path", chapterIndex);
    return;
  }
  const auto& chapter = levelIndexType->levels[static_cast<size_t>(chapterIndex)];
  // The same Index can name a mission row or a drag row, so levelIndex and levelType have to
  // change together.
  levelIndex = chapter.Index;
  levelType = chapter.LevelType == "Drag" ? LevelMan::LevelType::DragCareer : LevelMan::LevelType::Career;
  const bool drag = levelType == LevelMan::LevelType::DragCareer;

  const int current = CareerProgress::StoredChapter();
  // With 20 stored, chapters 0 to 19 are won, 20 is current and 21 onwards are locked. With 85
  // stored every button is won and none is current, so no selection key is rewritten.
  if (chapterIndex != current) {
    const bool won = chapterIndex < current;
    Show(checkedImage, won);
    Show(lockedImage, !won);
    Show(circle, false);
    if (drag) Show(raceImage, true);
    SetInteractive(false);
    return;
  }

  auto pulse = [this] {
    SetInteractive(true);
    if (auto* s = pulseEffect.get()) s->SetEnabled(true);
  };
  if (drag) {
    GuardedPrefs::SetInt("SelectedDragCareerLevel", levelIndex);
    Show(raceImage, true);
    Show(circle, true);
    Show(lockedImage, false);
    pulse();
    OnClickLevel();
    GuardedPrefs::SetString("LevelTypeForManager", "Drag");
    return;
  }
  // A missing row returns before any key is stored, so the keys of an earlier selection stay as
  // they were.
  const auto* row = MissionRow();
  if (!row) {
    engine::Log::Error("chapter button {}: mission row {} is not in the mission list", chapterIndex, levelIndex);
    return;
  }
  GuardedPrefs::SetInt("SelectedCareerLevel", levelIndex);
  Prefs::SetInt("MinimumHighSpeed", 0);
  // Written as 0 as well as 1, so that the mark of an earlier "HighSpeed" chapter does not carry
  // over to another objective.
  Prefs::SetInt("HighSpeedCheck", row->LevelType == "HighSpeed" ? 1 : 0);
  Show(circle, true);
  Show(lockedImage, false);
  Show(distanceImage, row->LevelType == "Distance");
  Show(highSpeedImage, row->LevelType == "HighSpeed");
  Show(overtakeImage, row->LevelType == "Overtake");
  Show(scoreImage, row->LevelType == "Score");
  pulse();
  OnClickLevel();
  GuardedPrefs::SetString("LevelTypeForManager", "Mission");
}

void Level::OnClickLevel() {
  // The key is "CareerLevelID" or "DragCareerLevelID", the same two that the start button of the
  // level select writes.
  GuardedPrefs::SetInt(std::string(LevelMan::Name(levelType)) + "LevelID", levelIndex);
  Prefs::SetString("GameMode", LevelMan::Name(levelType));
}

}  // namespace game
