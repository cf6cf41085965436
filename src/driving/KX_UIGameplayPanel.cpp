/*
 * Shows the race counters while a run is on. The spawn event stores the car and opens the HUD, and
 * the end of the run clears both; without a car the per-frame methods write nothing. Start chooses
 * the rows from the stored game mode and mode index, and that choice decides whether LateUpdate
 * writes the career objective or the general counters. Update drives only the combo bar.
 */
#include "driving/KX_UIGameplayPanel.h"

#include <cmath>
#include <limits>
#include <string>

#include "career/LevelIndex.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "platform/engine/format.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;
using engine::fmtn::Fixed;

namespace {

constexpr float kComboWindow = 3;  // seconds a combo chain stays open (the run counters close it)
constexpr float kPulseFrom = 5;    // seconds left from which the clock pulses

// A row is the parent of its label; a label without a parent is its own row.
void ShowRow(const engine::Ref<ui::Text>& label) {
  // Rows are only switched on here, so a row that should stay out of sight must start inactive in
  // the scene.
  if (!label) return;
  engine::Transform* parent = label->transform().parent();
  engine::GameObject& row = parent ? parent->gameObject() : label->gameObject();
  if (!row.activeSelf()) row.SetActive(true);
}

void Write(const engine::Ref<ui::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// A number written every frame: formatted only when it can read differently, copied only when it does.
template <typename T>
void Write(const engine::Ref<ui::Text>& label, engine::fmtn::FixedText& shown, T value, int decimals) {
  if (!label) return;
  const std::string& text = shown(value, decimals);
  // Compared with the label's own text, not with the remembered one, so a label changed by other
  // code is put right at the next write.
  if (label->text != text) label->SetText(text);
}

// Whole percent of the target, truncated towards zero and not capped (1.5 times the target reads 150%).
std::string Percent(float value, float target) {
  // Written as a negated test so that a NaN target ends here too, along with zero and negative
  // ones.
  if (!(target > 0)) return "0%";
  double p = static_cast<double>(value / target * 100.f);
  if (!std::isfinite(p)) p = 0;
  // The clamp must come before the cast, because converting an out-of-range double to int is
  // undefined. An ordinary value passes unchanged: 2 of 3 gives 66.67 and reads 66%.
  p = std::fmax(std::fmin(p, std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
  return std::to_string(static_cast<int>(p)) + "%";
}

}  // namespace

void KX_UIGameplayPanel::OnEnable() {
  // The object held by each subscription calls back into this panel, so OnDisable has to drop
  // both.
  spawned_ = {KX_GamePlayHandler::OnPlayerSpawned, [this](KX_PlayerHandler* p) { OnPlayerSpawned(p); }};
  died_ = {KX_GamePlayHandler::OnPlayerDied, [this](KX_PlayerHandler* p, std::array<int, 4> scores) { OnPlayerDied(p, scores); }};
}

void KX_UIGameplayPanel::OnDisable() {
  spawned_.Reset();
  died_.Reset();
}

void KX_UIGameplayPanel::OnPlayerSpawned(KX_PlayerHandler* p) {
  player_ = p;
  if (content) content->SetActive(true);
}

void KX_UIGameplayPanel::OnPlayerDied(KX_PlayerHandler*, std::array<int, 4>) {
  // Stops the writes in Update and LateUpdate from the next call on; the labels keep their last
  // figures.
  player_ = nullptr;
  if (content) content->SetActive(false);
}

void KX_UIGameplayPanel::Start() {
  // The two-player gap panel joins here once the online race's HUD exists.
  const std::string gameMode = Prefs::GetString("GameMode");
  selectedModeIndex_ = Prefs::GetInt("SelectedModeIndex");
  if (gameMode == "Career") {
    careerModeCheck_ = true;
    const int stored = engine::GuardedPrefs::GetInt("CareerLevelID");
    // Without a table the row is -1 and is reset to 0 below, so later indexing sees no negative
    // row. An empty table is caught by the rows test here and by the size test in WriteCareer.
    levelIndex_ = levelManagerCareer ? levelManagerCareer->PlayedRow(stored) : -1;
    const int rows = levelManagerCareer ? static_cast<int>(levelManagerCareer->levels.size()) : 0;
    if (levelIndex_ < 0) {
      engine::Log::Error("HUD: no mission table; the career objective is not shown");
      levelIndex_ = 0;
    } else if (levelIndex_ != stored) {
      engine::Log::Warning("HUD: stored mission row {} is outside the {} mission rows; row {} is shown", stored, rows, levelIndex_);
    }
    ShowRow(timeLeft);
    ShowRow(progress);
    if (rows > 0) {
      // The kind decides which one objective row joins the clock and the progress. A kind not
      // listed adds none, and WriteCareer then leaves the progress label alone.
      const std::string& kind = levelManagerCareer->levels[static_cast<size_t>(levelIndex_)].LevelType;
      if (kind == "Score") ShowRow(score);
      else if (kind == "Distance") ShowRow(distance);
      else if (kind == "Overtake") ShowRow(overtake);
      else if (kind == "HighSpeed") ShowRow(highSpeed);
    }
  } else {
    careerModeCheck_ = false;
    levelIndex_ = 0;
  }
  if (selectedModeIndex_ == 0) {
    ShowRow(distanceFreeDrive);
    ShowRow(overtakeFreeDrive);
    ShowRow(scoreFreeDrive);
  }
  if (selectedModeIndex_ == 2 && gameMode != "Career" && gameMode != "DragCareer") {
    ShowRow(score);
    ShowRow(timeLeft);
  }
}

void KX_UIGameplayPanel::Update() {
  auto* p = player_.get();
  // The combo label gates the whole bar: without it neither the panel nor the image is touched.
  if (!p || !combo) return;
  if (comboPanel && comboPanel->activeSelf() != (p->combo != 0)) comboPanel->SetActive(p->combo != 0);
  // The bar drains linearly: full at 0 s, half at 1.5 s, empty at 3 s.
  if (comboImage) comboImage->SetFillAmount(1 - p->comboTime / kComboWindow);
}

void KX_UIGameplayPanel::LateUpdate() {
  auto* p = player_.get();
  if (!p) return;
  if (careerModeCheck_) WriteCareer();
  else WriteGeneral();
  // The size of the speed: in reverse the digits read 32, not a minus sign behind the leading zeros.
  Write(speed, shown_.speed, std::fabs(p->speed), 0);
  // Runs in both layouts, after the layout's own rows.
  Write(combo, std::to_string(p->combo));
}

void KX_UIGameplayPanel::WriteCareer() {
  auto* p = player_.get();
  // Guards the table access again, since Start may have left row 0 selected with no table or no
  // rows. The clock below is still written in that case.
  if (levelManagerCareer && levelIndex_ < static_cast<int>(levelManagerCareer->levels.size())) {
    const auto& row = levelManagerCareer->levels[static_cast<size_t>(levelIndex_)];
    const float target = row.Mission;
    // The label is part of the condition, so a kind whose label is missing also leaves progress
    // unwritten. A score of 1200 against 5000 reads 1200/5000 and 24%.
    if (row.LevelType == "Score" && score) {
      Write(score, Fixed(p->score, 0) + "/" + Fixed(target, 0));
      Write(progress, Percent(p->score, target));
    } else if (row.LevelType == "Distance" && distance) {
      // The target is stored in km and shown in metres.
      Write(distance, Fixed(engine::SaturateInt(static_cast<double>(p->distance * 1000.f)), 0) + "/" + Fixed(target * 1000.f, 0));
      // Both values are still in km here, which leaves the ratio the same: 1.5 of 6 km reads
      // 1500/6000 and 25%.
      Write(progress, Percent(p->distance, target));
    } else if (row.LevelType == "HighSpeed" && highSpeed) {
      // The career counts the run's total high-speed time, while WriteGeneral shows the current
      // stretch.
      Write(highSpeed, Fixed(p->highSpeedTotal, 1) + "/" + Fixed(target, 1));
      Write(progress, Percent(p->highSpeedTotal, target));
    } else if (row.LevelType == "Overtake" && overtake) {
      Write(overtake, Fixed(p->nearMisses, 0) + "/" + Fixed(target, 0));
      Write(progress, Percent(static_cast<float>(p->nearMisses), target));
    }
  }
  Write(timeLeft, shown_.timeLeft, p->timeLeft, 1);
  // The limit is inclusive, and a clock at or below zero also qualifies.
  if (p->timeLeft <= kPulseFrom) PulseClock();
}

void KX_UIGameplayPanel::WriteGeneral() {
  auto* p = player_.get();
  // Every label is written whether or not its row is visible; a label the scene lacks is skipped.
  // Distance stays in km here, so 1.5 reads with two decimals instead of as 1500 metres.
  Write(score, shown_.score, p->score, 0);
  Write(distance, shown_.distance, p->distance, 2);
  Write(highSpeed, shown_.highSpeed, p->highSpeedCurrent, 1);
  Write(timeLeft, shown_.timeLeft, p->timeLeft, 1);
  if (p->timeLeft <= kPulseFrom) PulseClock();
  // Unlike the other free-drive rows, this one is opened here rather than in Start, so it appears
  // with the first write after the spawn. Later calls find it active and change nothing.
  if (selectedModeIndex_ == 0) ShowRow(highSpeedFreeDrive);
  Write(highSpeedFreeDrive, shown_.highSpeedFreeDrive, p->highSpeedCurrent, 1);
  Write(distanceFreeDrive, shown_.distanceFreeDrive, p->distance, 2);
  Write(overtakeFreeDrive, shown_.overtakeFreeDrive, p->nearMisses, 0);
  Write(scoreFreeDrive, shown_.scoreFreeDrive, p->score, 0);
}

void KX_UIGameplayPanel::PulseClock() {
  // Without a clock label there is nothing to pulse, so the effect stays as it is.
  if (!timeLeft) return;
  // Once on, the pulse stays on for the rest of the scene.
  if (auto* pulse = clockPulse.get(); pulse && !pulse->enabled()) pulse->SetEnabled(true);
}

}  // namespace game
