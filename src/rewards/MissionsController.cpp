/*
 * Refreshes the whole missions panel in one pass over the children of missionsObject. Each tile
 * first runs its own CheckMission, which updates the stored statistics, labels and bar; the
 * controller then sets the reward display and the collect button over that result. The order
 * matters, since both write the same button colour and the later one stays.
 */
#include "rewards/MissionsController.h"

#include <set>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "rewards/MissionsInfo.h"

namespace game {

using engine::Color;

namespace {
const Color kClaimed = Color::FromRgba255(250, 174, 42);
const Color kBelowTarget = Color::FromRgba255(144, 144, 144);
const Color kClaimable = Color::FromRgba255(56, 169, 118);

// Only shows, never hides. A tile with both gold and money therefore ends up with both rewards
// visible, although CheckMission hid the gold one. The amount is rewritten as plain digits without
// grouping.
void Reveal(const engine::Ref<engine::GameObject>& icon, const engine::Ref<ui::Text>& label, int amount) {
  engine::Show(icon, true);
  if (!label) return;
  label->gameObject().SetActive(true);
  label->SetText(std::to_string(amount));
}
}  // namespace

void MissionsController::CheckMissions() {
  if (!missionsObject) return engine::Log::Error("missions: no tile list is set");
  // Claim keys seen in this pass. A duplicate is only logged, and its tile is still refreshed.
  std::set<std::string> keys;
  for (auto* child : missionsObject->transform().children()) {
    auto* tile = child->gameObject().GetComponent<MissionsInfo>();
    if (!tile) continue;
    // Two tiles on one key would share one claim.
    if (!keys.insert(tile->ClaimKey()).second)
      engine::Log::Error("missions: tile '{}' has the claim key {} of an earlier tile", child->gameObject().name, tile->ClaimKey());
    tile->CheckMission();
    if (tile->gold) Reveal(tile->goldIcon, tile->goldText, tile->rewardAmount);
    if (tile->money) Reveal(tile->moneyIcon, tile->moneyText, tile->rewardAmount);
    ui::Button* collect = tile->collect.get();
    if (!collect) continue;
    ui::Graphic* image = collect->target();
    // Claimed is tested before the target, because a claimed tile normally still meets its target
    // and would otherwise open again.
    if (tile->Claimed()) {
      collect->SetEnabled(false);
      if (image) image->color = kClaimed;
      continue;
    }
    // Locked is the starting state; the target test below reopens the button.
    if (image) image->color = kBelowTarget;
    collect->SetEnabled(false);
    if (tile->Statistic() >= tile->amount) {
      collect->interactable = true;
      collect->SetEnabled(true);
      if (image) image->color = kClaimable;
    }
  }
}

}  // namespace game
