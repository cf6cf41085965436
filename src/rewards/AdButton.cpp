/*
 * Keeps the daily ad list in Prefs: a weekday, the ads left and the 1-based number of the entry to
 * pay next. Each entry holds its own copy of the ads left, filled by CheckDay and drawn by Check.
 * An earned ad runs WatchAdButton on one entry, which pays, moves both counters on and refreshes
 * the entries of the list so that the next one unlocks.
 */
#include "rewards/AdButton.h"

#include <algorithm>
#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "rewards/RewardedAdRequest.h"

namespace game {

using engine::Prefs;
using engine::Show;

namespace {
constexpr int kAdsPerDay = 10;
constexpr double kNoticeSeconds = 3;

void ResetDay(int weekday) {
  Prefs::SetInt("AdSystemDay", weekday);
  Prefs::SetInt("AdSystemIndex", kAdsPerDay);
  Prefs::SetInt("WatchAdIndex", 1);
}
}  // namespace

void AdButton::Awake() {
  // The ad hub pays the entry by this named message.
  OnMessage("WatchAdButton", [this](const engine::MessageArg&) { WatchAdButton(); });
}

void AdButton::Start() {
  CheckDay();
  Check();
}

void AdButton::CheckDay() {
  const int w = engine::Clock::Now().weekday;
  // On a first run the reset stores today's weekday, so the comparison below matches and reads the
  // full count back.
  if (!Prefs::HasKey("AdSystemDay")) ResetDay(w);
  if (w == Prefs::GetInt("AdSystemDay")) {
    index = Prefs::GetInt("AdSystemIndex", kAdsPerDay);
  } else {
    ResetDay(w);
    index = kAdsPerDay;
  }
}

void AdButton::Check() {
  if (titleText) titleText->SetText("");
  auto take = [&](bool on, const engine::Ref<engine::GameObject>& mark) {
    if (!on || !mark) return;
    mark->SetActive(true);
    const auto& kids = mark->transform().children();
    // With several flags and marks set, the last one taken supplies the label: key over gold over
    // cash.
    rewardText_ = kids.empty() ? nullptr : kids.front()->gameObject().GetComponent<ui::Text>();
  };
  take(cash, cashImage);
  take(gold, goldImage);
  take(key, keyImage);
  if (indexText) indexText->SetText(std::to_string(index) + "/10");
  if (rewardText_) rewardText_->SetText(cash ? engine::fmtn::Grouped(amount) : std::to_string(amount));
  const int next = Prefs::GetInt("WatchAdIndex", 1);
  // With adIndex 3, a stored pointer of 4 means paid, 3 means open and 2 means locked.
  if (next > adIndex) {
    Show(completedImage, true);
  } else if (next == adIndex) {
    Show(completedImage, false);
    Show(lockedImage, false);
  } else {
    Show(lockedImage, true);
  }
}

void AdButton::Reward() {
  if (cash) KX_API::AddCurrency(amount);
  if (gold) KX_API::AddGold(amount);
  if (key) KX_API::AddKey(amount);
}

void AdButton::WatchAdButton() {
  if (index >= 1) {
    Reward();
    index = index - 1;
    // Both counters are stored before the loop, because the entries below read them back from
    // Prefs.
    Prefs::SetInt("AdSystemIndex", index);
    Prefs::SetInt("WatchAdIndex", adIndex + 1);
    if (!adParent) return Check();
    for (auto* child : adParent->transform().children()) {
      for (auto* entry : child->gameObject().GetComponents<AdButton>()) {
        entry->index = Prefs::GetInt("AdSystemIndex");
        entry->Check();
      }
    }
  } else if (index == 0) {
    IndexImage();
  }
}

void AdButton::IndexImage() {
  // A second press restarts the full wait; the earlier routine would otherwise hide the notice too
  // soon.
  if (notice_) StopCoroutine(notice_);
  notice_ = StartCoroutine(ShowNotice());
}

engine::Routine AdButton::ShowNotice() {
  Show(indexImage, true);
  co_await engine::WaitSeconds(kNoticeSeconds);
  Show(indexImage, false);
}

void AdButton::AskForAd() {
  // The count is tested first, so no ad is watched for a reward that cannot be paid.
  if (index <= 0) return IndexImage();
  RequestRewardedAd(world(), "FreeRewards");
}

AdButton* AdButton::Next(engine::GameObject& adParent) {
  const auto& kids = adParent.transform().children();
  if (kids.empty()) {
    engine::Log::Error("ad list: '{}' holds no entries", adParent.name);
    return nullptr;
  }
  // Pointer 1 is child 0; with ten children a pointer of 11 is held at child 9.
  const int at = std::clamp(Prefs::GetInt("WatchAdIndex", 1) - 1, 0, static_cast<int>(kids.size()) - 1);
  auto* entry = kids[static_cast<size_t>(at)]->gameObject().GetComponent<AdButton>();
  if (!entry) engine::Log::Error("ad list: entry {} of '{}' is no ad entry", at, adParent.name);
  return entry;
}

}  // namespace game
