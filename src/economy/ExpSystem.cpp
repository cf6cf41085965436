/*
 * Turns the stored chapter into a level and a progress bar, and locks cars whose tier is above
 * that level. CheckCar compares against the expLevel left by CheckExpLevel, so that has to run
 * first. Right and Left only move carIndex; the labels and the lock follow at the next CheckCar.
 */
#include "economy/ExpSystem.h"

#include "career/CareerProgress.h"
#include "platform/engine/format.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;

namespace {
constexpr int kChaptersPerSeason = 17;
}

// Bands of 17 chapters: 16 is still level 1, 17 starts level 2, and everything from 68 on is level
// 5. Negative values give 1.
int ExpSystem::LevelOf(int c) {
  if (c <= 16) return 1;
  if (c <= 33) return 2;
  if (c <= 50) return 3;
  if (c <= 67) return 4;
  return 5;
}

void ExpSystem::Start() {
  CheckExpLevel();
  if (shownCarIndex) carIndex = shownCarIndex();
  if (cashText) cashText->SetText(engine::fmtn::Grouped(static_cast<long long>(Prefs::GetInt("Currency"))));
  if (goldText) goldText->SetText(engine::fmtn::Grouped(static_cast<long long>(Prefs::GetInt("Gold"))));
}

void ExpSystem::CheckExpLevel() {
  chapter = CareerProgress::StoredChapter();
  expLevel = LevelOf(chapter);
  if (expText) expText->SetText(std::to_string(expLevel));
  Prefs::SetInt("Exp", expLevel);
  // Chapter 20 leaves 3, so the bar stands at 3/17 and the text, cut down to a whole number, reads
  // "%17". Chapter -1 becomes 16 and reads "%94".
  int within = chapter % kChaptersPerSeason;
  if (within < 0) within += kChaptersPerSeason;  // a negative stored index still shows a sane bar
  float p = static_cast<float>(within) / static_cast<float>(kChaptersPerSeason);
  if (progression) progression->SetValue(p);
  if (progressionText) progressionText->SetText("%" + std::to_string(static_cast<int>(p * 100.f)));
}

const KX_PlayerCars* ExpSystem::List() const { return carList ? carList : KX_PlayerCars::Instance(); }

void ExpSystem::CheckCar() {
  const KX_PlayerCars* list = List();
  const auto* row = list ? list->Row(carIndex) : nullptr;
  // Without a row the previous car's labels and lock stay as they are.
  if (!row) return;
  activeCarName = row->playerCar;
  for (const auto& r : list->cars)
    if (r.playerCar == activeCarName) activeCarTier = r.tier;
  if (carTier) carTier->SetText(std::to_string(activeCarTier));
  // A tier equal to the level is open: at level 2, tier 2 can be bought and tier 3 is locked.
  bool lockedNow = expLevel < activeCarTier;
  if (locked) locked->SetActive(lockedNow);
  if (seasonText) seasonText->SetActive(lockedNow);
  if (purchaseButton) purchaseButton->interactable = !lockedNow;
}

void ExpSystem::Right() {
  const KX_PlayerCars* list = List();
  if (list && carIndex < list->Count() - 1) ++carIndex;
}

void ExpSystem::Left() {
  if (carIndex > 0) --carIndex;
}

}  // namespace game
