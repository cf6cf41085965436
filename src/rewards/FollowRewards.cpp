/*
 * Pays two one-time follow rewards and runs the rating dialog. The flags "Instagram", "Youtube"
 * and "RateUs" in GuardedPrefs hold the state, and 1 means done. Start disables the buttons of
 * finished actions, and each press tests the state again, because the flags are shared between
 * panels. While the store is held, no action pays or writes a flag.
 */
#include "rewards/FollowRewards.h"

#include <algorithm>

#include "economy/KX_API.h"
#include "platform/engine/format.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::GuardedPrefs;

namespace {
constexpr int kFollowReward = 10000;
constexpr int kStars = 5;

void Disable(const engine::Ref<ui::Button>& b) {
  if (b) b->interactable = false;
}

void Open(const std::string& url) {
  if (url.empty()) engine::Log::Warning("follow rewards: no page address is set");
  else engine::Application::OpenURL(url);
}

// While the flags cannot be read, every action counts as taken: an unreadable flag must not pay again.
bool Held() {
  // Called on a press rather than on a refresh, so the warning is logged when an action is really
  // refused.
  if (!GuardedPrefs::Held()) return false;
  engine::Log::Warning("follow rewards: the one-time flags cannot be read this session (the key file is missing); "
                       "nothing is paid");
  return true;
}
}  // namespace

void FollowRewards::Start() { CheckFreeRewards(); }

void FollowRewards::CheckFreeRewards() {
  // In the held state the flags say nothing reliable, so all three buttons close without reading
  // them.
  if (GuardedPrefs::Held()) {
    for (const auto* b : {&instagram, &youtube, &rateUsButton}) Disable(*b);
    return;
  }
  if (GuardedPrefs::GetInt("Instagram") == 1) Disable(instagram);
  if (GuardedPrefs::GetInt("Youtube") == 1) Disable(youtube);
  if (GuardedPrefs::GetInt("RateUs") == 1) Disable(rateUsButton);
}

void FollowRewards::Instagram() { Follow("Instagram", instagram, instagramUrl); }
void FollowRewards::Youtube() { Follow("Youtube", youtube, youtubeUrl); }

void FollowRewards::Follow(const char* key, const engine::Ref<ui::Button>& button, const std::string& url) {
  // One-time: another panel of this kind may still show the button enabled from before the press.
  if (Held() || GuardedPrefs::GetInt(key) == 1) {
    Disable(button);
    return;
  }
  // The flag is written before the cash is added, so a second press, here or on another panel,
  // finds 1 and stops above.
  GuardedPrefs::SetInt(key, 1);
  KX_API::AddCurrency(kFollowReward);
  Disable(button);
  Open(url);
  if (moneyText) moneyText->SetText(engine::fmtn::Grouped(KX_API::GetCurrency()));
}

void FollowRewards::RateUs() {
  if (panel) panel->SetActive(true);
  // Submit is locked at each opening and unlocked by RatingBar.
  Disable(submit);
}

void FollowRewards::RatingBar(int count) {
  // Keeps the count within 0..5: 7 becomes 5 and -1 becomes 0.
  count = std::clamp(count, 0, kStars);
  if (ratingBarParent) {
    const auto& stars = ratingBarParent->transform().children();
    // A bar with fewer than five children is tinted as far as it goes; further children are left
    // alone. A count of 3 tints indexes 0 to 2 and turns 3 and 4 white.
    const int n = std::min(kStars, static_cast<int>(stars.size()));
    for (int i = 0; i < n; ++i)
      if (auto* img = stars[static_cast<size_t>(i)]->gameObject().GetComponent<ui::Image>())
        img->color = i < count ? ratingBarColor : engine::Color::White;
  }
  if (submit) submit->interactable = true;
  ratingBarCount_ = count;
}

void FollowRewards::Submit() {
  if (ratingBarCount_ < 1) return;  // no star chosen yet
  if (Held()) {
    Disable(rateUsButton);
    if (panel) panel->SetActive(false);
    return;
  }
  GuardedPrefs::SetInt("RateUs", 1);
  Disable(rateUsButton);
  // Ratings of 1 to 3 are recorded as done too, but open no page.
  if (ratingBarCount_ > 3) Open(storeUrl);
  if (panel) panel->SetActive(false);
  CheckFreeRewards();
}

}  // namespace game
