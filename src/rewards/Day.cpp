/*
 * Fills one calendar tile and handles its claim. Set picks an icon, a tint and a text by reward
 * type. OnClickedButton pays through KX_API, rereads both balances for the labels, then hands over
 * to the manager, which marks the day taken before it repaints the tiles. Labels, icons and the
 * collect mark may be unset; each is tested before use.
 */
#include "rewards/Day.h"

#include <string>

#include "economy/KX_API.h"
#include "economy/KX_PlayerCars.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "rewards/DailyRewardsManager.h"

namespace game {

namespace {

void ShowImage(const engine::Ref<ui::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

void SetText(const engine::Ref<ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Zero-based place under the parent; the third child gives 2, which Set shows as "DAY 3". A tile
// without a parent counts as the first.
int PositionAmongSiblings(const engine::Transform& t) {
  const engine::Transform* parent = t.parent();
  if (!parent) return 0;
  const auto& siblings = parent->children();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == &t) return static_cast<int>(i);
  return 0;
}

}  // namespace

void Day::Set() {
  // All three icons go off first, so a repeated Set after a change of type leaves a single icon
  // on.
  ShowImage(goldIcon, false);
  ShowImage(moneyIcon, false);
  ShowImage(CarIcon, false);
  isCarReward = rewardType == RewardType::Car;
  SetText(dayCountText, "DAY " + std::to_string(PositionAmongSiblings(transform()) + 1));
  auto* mark = collectButton ? collectButton->GetComponent<ui::Image>() : nullptr;
  auto show = [&](const engine::Ref<ui::Image>& icon, engine::Color tint, const std::string& text) {
    ShowImage(icon, true);
    if (mark) mark->color = tint;
    SetText(rewardText, text);
  };
  switch (rewardType) {
    // carIndex is zero-based, so row 0 reads "Car 1".
    case RewardType::Car: show(CarIcon, carColor, "Car " + std::to_string(carIndex + 1)); break;
    case RewardType::Gold: show(goldIcon, goldColor, engine::fmtn::Grouped(rewardAmount)); break;
    case RewardType::Money: show(moneyIcon, moneyColor, engine::fmtn::Grouped(rewardAmount)); break;
  }
}

void Day::OnClickedButton() {
  switch (rewardType) {
    case RewardType::Car: {
      const auto* cars = KX_PlayerCars::Instance();
      // The row is looked up before unlocking, so an index outside the car list is logged and
      // never reaches the wallet.
      if (cars && cars->Row(carIndex)) KX_API::UnlockVehice(carIndex);
      else engine::Log::Error("calendar: day reward names car {}, which is not in the car list; nothing is paid", carIndex);
      break;
    }
    case RewardType::Gold: KX_API::AddGold(rewardAmount); break;
    case RewardType::Money: KX_API::AddCurrency(rewardAmount); break;
  }
  SetText(moneyText, engine::fmtn::Grouped(KX_API::GetCurrency()));
  SetText(goldText, engine::fmtn::Grouped(KX_API::GetGold()));
  if (auto* manager = dailyRewardsManager.get()) {
    // Claimed must come before DailyCheck, so that the re-check already finds today's tile taken.
    manager->Claimed();
    manager->DailyCheck();
  } else {
    engine::Log::Error("calendar: day tile '{}' has no manager", name());
  }
  if (auto* button = GetComponent<ui::Button>()) button->interactable = false;
}

}  // namespace game
