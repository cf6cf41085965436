/*
 * Runs one mission tile from stored statistic to paid reward. CheckMission first brings the shared
 * statistics up to date, then draws the count, bar, reward and button from them. Collect tests the
 * claim and the target again, records the claim, pays and redraws. The claim lives in Prefs under
 * ClaimKey, so it is shared by tiles with the same target and statistic.
 */
#include "rewards/MissionsInfo.h"

#include "economy/KX_API.h"
#include "platform/engine/color.h"
#include "platform/engine/format.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Color;
using engine::Prefs;

namespace {

// The season-end mission rows: passing row 9 finishes season 1, row 19 season 2, and so on.
constexpr int kSeasonEndRows[] = {9, 19, 29, 39, 49};
const Color kClaimed = Color::FromRgba255(235, 192, 58);
const Color kNotClaimed = Color::FromRgba255(235, 198, 58, 175);
const Color kClaimable = Color::FromRgba255(235, 192, 58);

void Tint(const engine::Ref<ui::Button>& b, Color c) {
  if (!b) return;
  if (auto* g = b->target()) g->color = c;
}

void ShowButton(const engine::Ref<ui::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

void ShowLabel(const engine::Ref<ui::Text>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// The missions' own statistics: cars owned and the seasons whose last mission is passed.
void WriteOwnStatistics() {
  Prefs::SetInt("CarMission", static_cast<int>(KX_API::UnlockedVehicles().size()));
  // The seasons add up: row 20 passes 9 and 19, so Season1 and Season2 are set. A flag is never
  // cleared here, even if the row later drops.
  const int row = Prefs::GetInt("CareerLevelNum");
  for (int k = 0; k < 5; ++k)
    if (row >= kSeasonEndRows[k]) Prefs::SetInt("Season" + std::to_string(k + 1), 1);
}

}  // namespace

void MissionsInfo::Start() { CheckMission(); }

// Target 10 on statistic "CarMission" gives "Mission10CarMission". Tiles with different targets on
// one statistic are thus claimed separately, and changing a target or name makes an already
// claimed mission claimable again.
std::string MissionsInfo::ClaimKey() const { return "Mission" + std::to_string(amount) + name; }
bool MissionsInfo::Claimed() const { return Prefs::GetInt(ClaimKey()) == 1; }
int MissionsInfo::Statistic() const { return Prefs::GetInt(name); }

void MissionsInfo::CheckMission() {
  // Must precede Statistic, since this tile may be counting one of the values written here.
  WriteOwnStatistics();
  // The raw value feeds the label, the bar and the target test; 3 of 10 fills 0.3 of the bar.
  const int s = Statistic();
  if (countText) countText->SetText(engine::fmtn::Grouped(s) + "/" + engine::fmtn::Grouped(amount));
  // A target of 0 is met from the start: a full bar.
  if (progress)
    progress->SetFillAmount(amount <= 0 ? 1.f : (s >= 1 ? static_cast<float>(s) / static_cast<float>(amount) : 0.f));
  if (gold) {
    engine::Show(moneyIcon, false);
    ShowLabel(moneyText, false);
    engine::Show(goldIcon, true);
    ShowLabel(goldText, true);
    if (goldText) goldText->SetText(engine::fmtn::Grouped(rewardAmount));
  }
  // Runs after the gold block, so with both flags set the money display wins here.
  if (money) {
    engine::Show(goldIcon, false);
    ShowLabel(goldText, false);
    engine::Show(moneyIcon, true);
    ShowLabel(moneyText, true);
    if (moneyText) moneyText->SetText(engine::fmtn::Grouped(rewardAmount));
  }
  // Claimed tiles swap the button for the mark and return before the target test can reopen it.
  if (Claimed()) {
    Tint(collect, kClaimed);
    ShowButton(collect, false);
    ShowButton(collected, true);
    return;
  }
  Tint(collect, kNotClaimed);
  if (collect) collect->interactable = false;
  if (s >= amount) {
    if (collect) collect->interactable = true;
    Tint(collect, kClaimable);
    ShowButton(collect, true);
    ShowButton(collected, false);
  }
}

void MissionsInfo::Collect() {
  // Once, and only when the target is reached.
  if (Claimed() || Statistic() < amount) return;
  // Running total of claimed missions over all tiles; the first claim stores 1.
  Prefs::SetInt("Missions", Prefs::HasKey("Missions") ? Prefs::GetInt("Missions") + 1 : 1);
  // Marked before paying, so a repeated call stops at the test above.
  Prefs::SetInt(ClaimKey(), 1);
  if (gold) {
    KX_API::AddGold(rewardAmount);
    if (goldT) goldT->SetText(engine::fmtn::Grouped(KX_API::GetGold()));
  }
  if (money) {
    KX_API::AddCurrency(rewardAmount);
    if (moneyT) moneyT->SetText(engine::fmtn::Grouped(KX_API::GetCurrency()));
  }
  // The key now reads 1, so this redraw takes the claimed branch.
  CheckMission();
}

}  // namespace game
