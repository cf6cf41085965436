/*
 * Checks the follow and rate panels, freeRewards and FreeRewardsMenu, through their shared
 * FollowRewards interface. Start() builds either panel with its buttons, stars and page addresses
 * and runs a frame, in which the buttons take their state from the stored flags. Presses are then
 * made by calling the handlers directly, which also works on a disabled button, so the handlers'
 * own checks are tested as well. Opened pages are collected in one process-wide list that tests
 * drain as they go.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_fixtures.h"
#include "rewards/FreeRewardsMenu.h"
#include "rewards/freeRewards.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::GuardedPrefs;

// Tinted() recognises a pressed star by exact equality with this colour, so it has to differ from
// the colour the stars are built with.
const engine::Color kStar{1, 0.5f, 0, 1};

class FollowRewardsTest : public ::testing::Test {
 protected:
  // Pages opened by an earlier test would otherwise still be in the list and spoil the first
  // comparison.
  FollowRewardsTest() { engine::Application::TakeOpenedUrls(); }
  template <typename Panel>
  Panel* Start() {
    engine::World& world = w.world();
    // A test may start several panels in one world, so each canvas gets its own number to keep the
    // names distinct.
    auto* canvas = scenes::Canvas(world, "Canvas" + std::to_string(++starts_));
    auto* p = world.CreateObject("Follow")->AddComponent<Panel>();
    p->instagram = scenes::MakeButton(world, canvas, "Instagram", "FOLLOW", {0, 0, 1, 1}, nullptr);
    p->youtube = scenes::MakeButton(world, canvas, "Youtube", "SUBSCRIBE", {0, 0, 1, 1}, nullptr);
    p->rateUsButton = scenes::MakeButton(world, canvas, "RateUs", "RATE", {0, 0, 1, 1}, nullptr);
    p->moneyText = scenes::Label(world, canvas, "Money", "", {0, 0, 1, 1});
    p->panel = scenes::UiNode(world, canvas, "RatingPanel", {0, 0, 1, 1});
    p->panel->SetActive(false);
    p->ratingBarParent = scenes::UiNode(world, p->panel.get(), "Stars", {0, 0, 1, 1});
    for (int i = 0; i < 5; ++i) scenes::Panel(world, p->ratingBarParent.get(), "Star" + std::to_string(i), {0, 0, 1, 1}, {});
    p->ratingBarColor = kStar;
    p->submit = scenes::MakeButton(world, p->panel.get(), "Submit", "SUBMIT", {0, 0, 1, 1}, nullptr);
    p->instagramUrl = "https://photos.example/maker";
    p->youtubeUrl = "https://videos.example/maker";
    p->storeUrl = "https://store.example/game";
    w.Frames(1);
    return p;
  }
  // One flag per star, in child order, so the result lines up with the star numbers: pressing 3
  // gives three true values, then two false.
  static std::vector<bool> Tinted(FollowRewards* p) {
    std::vector<bool> out;
    for (auto* s : p->ratingBarParent->transform().children())
      out.push_back(s->gameObject().GetComponent<ui::Image>()->color == kStar);
    return out;
  }

  engine::testing::World w;
  int starts_ = 0;
};

TEST_F(FollowRewardsTest, EachFollowPaysOnceAndOpensItsPage) {
  auto* p = Start<freeRewards>();
  // Starting this panel before the press matters: its button was enabled while the reward was
  // still open. Only a check of the stored flag at press time can stop it from paying again.
  auto* other = Start<FreeRewardsMenu>();  // the same panel elsewhere, shown before the press
  p->Instagram();
  EXPECT_EQ(KX_API::GetCurrency(), 10000);
  EXPECT_EQ(p->moneyText->text, "10,000");
  EXPECT_FALSE(p->instagram->interactable);
  EXPECT_TRUE(p->youtube->interactable);
  EXPECT_EQ(GuardedPrefs::GetInt("Instagram"), 1);
  EXPECT_EQ(engine::Application::TakeOpenedUrls(), std::vector<std::string>{"https://photos.example/maker"});
  // The other panel's button cannot pay the same reward again.
  other->Instagram();
  EXPECT_EQ(KX_API::GetCurrency(), 10000);
  EXPECT_FALSE(other->instagram->interactable);

  p->Youtube();
  EXPECT_EQ(KX_API::GetCurrency(), 20000);
  EXPECT_EQ(GuardedPrefs::GetInt("Youtube"), 1);
  EXPECT_EQ(engine::Application::TakeOpenedUrls(), std::vector<std::string>{"https://videos.example/maker"});

  // A later start disables both in either panel.
  for (FollowRewards* again : {static_cast<FollowRewards*>(Start<freeRewards>()), static_cast<FollowRewards*>(Start<FreeRewardsMenu>())}) {
    EXPECT_FALSE(again->instagram->interactable);
    EXPECT_FALSE(again->youtube->interactable);
    // Rating has a flag of its own, so claiming both follow rewards leaves it available.
    EXPECT_TRUE(again->rateUsButton->interactable);
  }
}

TEST_F(FollowRewardsTest, RatingOpensTheStorePageOnlyForFourOrFiveStars) {
  struct Case {
    std::vector<int> presses;
    bool opens;
    std::vector<bool> tinted;
  };
  // The last press decides. After 4 then 2 only two stars stay tinted and no page opens, although
  // 4 alone would open it.
  const Case cases[] = {
      {{3}, false, {true, true, true, false, false}},
      {{5}, true, {true, true, true, true, true}},
      {{4}, true, {true, true, true, true, false}},
      {{4, 2}, false, {true, true, false, false, false}},
  };
  for (const auto& c : cases) {
    // Submitting stores RateUs as 1, which would leave the next case with a disabled rate button.
    // Only this flag needs removing, as no case claims a follow reward.
    GuardedPrefs::DeleteKey("RateUs");
    auto* p = Start<freeRewards>();
    p->RateUs();
    EXPECT_TRUE(p->panel->activeSelf());
    EXPECT_FALSE(p->submit->interactable);  // no star yet
    // Calling Submit() directly bypasses the disabled button. With no star chosen it must leave
    // the flag absent, or the player would lose the chance to rate.
    p->Submit();
    EXPECT_FALSE(GuardedPrefs::HasKey("RateUs"));
    for (int n : c.presses) p->RatingBar(n);
    EXPECT_EQ(Tinted(p), c.tinted);
    EXPECT_TRUE(p->submit->interactable);
    p->Submit();
    EXPECT_EQ(GuardedPrefs::GetInt("RateUs"), 1);
    EXPECT_FALSE(p->rateUsButton->interactable);
    EXPECT_FALSE(p->panel->activeSelf());
    // Taking the list also empties it, so each case counts its own page only.
    EXPECT_EQ(engine::Application::TakeOpenedUrls().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(KX_API::GetCurrency(), 0);  // rating pays nothing
  }
  // The last case left its flag stored, so the other panel type must start with rating already
  // used.
  EXPECT_FALSE(Start<FreeRewardsMenu>()->rateUsButton->interactable);
}

// The key file away: the flags cannot be read, so "move the file, claim, put it back" must pay nothing.
TEST_F(FollowRewardsTest, NothingPaysWhileTheFlagsCannotBeReadAndNothingTwiceAfter) {
  Start<freeRewards>()->Instagram();
  ASSERT_EQ(KX_API::GetCurrency(), 10000);
  engine::Application::TakeOpenedUrls();
  GuardedPrefs::SetKey("");  // started without the key file: the stored flags fail their check
  GuardedPrefs::Hold("settings.json is missing");
  for (FollowRewards* p : {static_cast<FollowRewards*>(Start<freeRewards>()), static_cast<FollowRewards*>(Start<FreeRewardsMenu>())}) {
    EXPECT_FALSE(p->instagram->interactable);
    EXPECT_FALSE(p->youtube->interactable);
    EXPECT_FALSE(p->rateUsButton->interactable);
    // Pressed anyway (a bound button, a stale panel): nothing is paid, stored or opened.
    p->Instagram();
    p->Youtube();
    // Five stars would normally open the store page, which makes the empty list below a real check
    // of the blocked state.
    p->RatingBar(5);
    p->Submit();
  }
  EXPECT_EQ(KX_API::GetCurrency(), 10000);
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());

  GuardedPrefs::SetKey("test");  // the file is back
  // A new panel is needed to see the restored flags, since the buttons of the panels above were
  // disabled at their own start.
  auto* p = Start<freeRewards>();
  EXPECT_FALSE(p->instagram->interactable);
  EXPECT_TRUE(p->youtube->interactable);
  EXPECT_TRUE(p->rateUsButton->interactable);
  p->Instagram();
  p->Youtube();
  p->Youtube();
  // The total is the 10000 from the first claim plus one Youtube reward of 10000. The repeated
  // Instagram press and the second Youtube press add nothing.
  EXPECT_EQ(KX_API::GetCurrency(), 20000);
}

}  // namespace
}  // namespace game
