/*
 * Follows the daily card from the moment it is due to its payment and checks Prefs, balances and
 * panel at each stage. Start builds the panel and a new CardSystem and runs one frame; a due card
 * opens the panel shortly afterwards with its amount already drawn, and Turn hands over the parts
 * of the card face before ShowCard pays. What is due is kept in Prefs, so several Starts in one
 * test act as later visits, with the clock moved for another day.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_fixtures.h"
#include "rewards/CardSystem.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Prefs;

class CardTest : public ::testing::Test {
 protected:
  CardTest() {
    table.parts = {{true, false, 1000, 1, 100}};
    // Season s multiplies cash by s and gold by 2. With "Exp" at 3 the 1000 cash row pays 3000,
    // and a gold row of 10 pays 20 in any season here.
    for (int s = 1; s <= 5; ++s) multipliers.seasons.push_back({s, static_cast<float>(s), 2});
    Prefs::SetInt("Exp", 1);
  }
  // The menu's card panel with one face-down card, started at the next frame.
  void Start() {
    engine::World& world = w.world();
    auto* canvas = scenes::Canvas(world, "Canvas" + std::to_string(++starts_));
    main = scenes::UiNode(world, canvas, "MainPanel", {0, 0, 10, 10});
    panel = scenes::UiNode(world, canvas, "CardPanel", {0, 0, 10, 10});
    panel->SetActive(false);
    auto* face = scenes::UiNode(world, panel, "Card", {0, 0, 10, 10});
    cover = scenes::Panel(world, face, "Cover", {0, 0, 10, 10}, {0.2f, 0.3f, 0.4f, 1});
    cashPictures = scenes::UiNode(world, face, "CashPictures", {0, 0, 10, 10});
    goldPictures = scenes::UiNode(world, face, "GoldPictures", {0, 0, 10, 10});
    // The group sizes set the valid picture numbers: 0 to 7 for cash and 0 to 3 for gold.
    for (int i = 0; i < 8; ++i) scenes::UiNode(world, cashPictures, "Cash" + std::to_string(i), {0, 0, 1, 1});
    for (int i = 0; i < 4; ++i) scenes::UiNode(world, goldPictures, "Gold" + std::to_string(i), {0, 0, 1, 1});
    cashMark = scenes::UiNode(world, face, "CashMark", {0, 0, 1, 1});
    goldMark = scenes::UiNode(world, face, "GoldMark", {0, 0, 1, 1});
    amountLabel = scenes::Label(world, face, "Amount", "", {0, 0, 1, 1});
    collect = scenes::UiNode(world, panel, "Collect", {0, 0, 1, 1});
    collect->SetActive(false);
    card = world.CreateObject("CardSystem")->AddComponent<CardSystem>();
    // The card's references are filled in before the frame below, in which it starts.
    card->cardPanel = panel;
    card->mainPanel = main;
    card->collectButton = collect;
    card->rewardList = &table;
    card->cardMultiplier = &multipliers;
    w.Frames(1);
  }
  // What the face-down card's button does.
  void Turn() {
    // The parts of the face go in first, because ShowCard has no arguments and works on what was
    // handed over before it.
    card->_CardBG(cover);
    card->_Reward(amountLabel);
    card->_CashIcons(cashPictures);
    card->_GoldIcons(goldPictures);
    card->_Cash(cashMark);
    card->_Gold(goldMark);
    card->ShowCard();
  }
  // Gives the position of the visible child, or -1 when the whole group is hidden.
  static int Shown(engine::GameObject* group) { return testing::ShownChild(*group); }

  engine::testing::World w;
  CardSystemParts table;
  RewardMultiplier multipliers;
  CardSystem* card = nullptr;
  engine::GameObject *main = nullptr, *panel = nullptr, *cashPictures = nullptr, *goldPictures = nullptr;
  engine::GameObject *cashMark = nullptr, *goldMark = nullptr, *collect = nullptr;
  ui::Image* cover = nullptr;
  ui::Text* amountLabel = nullptr;
  int starts_ = 0;
};

TEST_F(CardTest, ADueCardOpensShortlyAfterStartAndPaysOnceWhenTurned) {
  Prefs::SetString("Username", "Ada");
  Prefs::SetInt("Exp", 3);
  Start();
  EXPECT_EQ(Prefs::GetInt("CardDay"), 0);
  EXPECT_EQ(Prefs::GetInt("CardSystem"), 1);
  EXPECT_EQ(Prefs::GetInt("CardSystemIndex"), 1);
  EXPECT_FALSE(panel->activeSelf());
  w.Advance(0.1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(main->activeSelf());
  // The due mark is used up when the panel opens, not when the card is turned. "CardDay" counts
  // turned cards and moves only after Turn.
  EXPECT_EQ(Prefs::GetInt("CardSystemIndex"), 0);
  EXPECT_EQ(card->amount, 3000);  // season 3: cash x 3
  EXPECT_EQ(KX_API::GetCurrency(), 0);  // drawn, not paid before the card is turned

  Turn();
  EXPECT_EQ(KX_API::GetCurrency(), 3000);
  EXPECT_EQ(amountLabel->text, "3000");
  EXPECT_EQ(Shown(cashPictures), 0);
  EXPECT_EQ(Shown(goldPictures), -1);
  EXPECT_TRUE(cashMark->activeSelf());
  EXPECT_FALSE(goldMark->activeSelf());
  EXPECT_TRUE(collect->activeSelf());
  EXPECT_EQ(Prefs::GetInt("CardDay"), 1);
  // Another face-down card of the same panel neither pays nor counts.
  Turn();
  EXPECT_EQ(KX_API::GetCurrency(), 3000);
  EXPECT_EQ(Prefs::GetInt("CardDay"), 1);
}

TEST_F(CardTest, WhenACardIsDue) {
  // No name yet: nothing opens and the card stays due.
  Start();
  // Waits far longer than the 0.1 seconds in which a due card opens, so a closed panel here does
  // not just mean that it was looked at too early.
  w.Advance(0.5);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Prefs::GetInt("CardSystemIndex"), 1);

  Prefs::SetString("Username", "Ada");
  Start();
  w.Advance(0.2);
  EXPECT_TRUE(panel->activeSelf());
  // Again on the same weekday, and a week later: not due.
  Start();
  w.Advance(0.2);
  EXPECT_FALSE(panel->activeSelf());
  // Again a Monday: only the weekday number is stored, so a full week away does not make a new
  // card due.
  engine::Clock::Set({2026, 1, 12, 9, 0, 0, 0});
  Start();
  w.Advance(0.2);
  EXPECT_FALSE(panel->activeSelf());
  // The next weekday re-arms it.
  engine::Clock::Set({2026, 1, 13, 9, 0, 0, 0});
  Start();
  w.Advance(0.2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Prefs::GetInt("CardSystemDay"), 2);
}

TEST_F(CardTest, AfterFifteenCardsTheFeatureIsOff) {
  Prefs::SetString("Username", "Ada");
  // Fourteen cards are taken as turned already, so the one below is the fifteenth and last.
  Prefs::SetInt("CardDay", 14);
  Start();
  w.Advance(0.2);
  Turn();
  EXPECT_EQ(Prefs::GetInt("CardDay"), 15);
  // A Tuesday, which would normally make a card due again; the stored day staying at 1 shows that
  // the limit comes before that step.
  engine::Clock::Set({2026, 1, 6, 9, 0, 0, 0});
  Start();
  w.Advance(0.5);
  EXPECT_FALSE(card->gameObject().activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Prefs::GetInt("CardSystemDay"), 1);  // not re-armed either
}

TEST_F(CardTest, AGoldRowShowsItsGoldPicture) {
  Prefs::SetString("Username", "Ada");
  // A gold picture's number is the row position less the eight cash pictures: position 9 gives
  // picture 1.
  table = testing::RowAt<CardSystemParts>(9, CardSystemReward{false, true, 10, 1, 100});
  Start();
  w.Advance(0.2);
  EXPECT_EQ(card->iconIndex(), 1);
  Turn();
  EXPECT_EQ(Shown(goldPictures), 1);
  EXPECT_EQ(Shown(cashPictures), -1);
  EXPECT_TRUE(goldMark->activeSelf());
  EXPECT_FALSE(cashMark->activeSelf());
  EXPECT_EQ(KX_API::GetGold(), 20);  // gold x 2
}

TEST_F(CardTest, APictureOutsideItsGroupIsLoggedNotShown) {
  Prefs::SetString("Username", "Ada");
  table = testing::RowAt<CardSystemParts>(9, CardSystemReward{false, true, 10, 1, 100});
  table.parts.insert(table.parts.end(), 4, {false, true, 10, 1, 100});  // the last at position 13: picture 5
  Start();
  w.Advance(0.2);
  engine::LogCapture log;
  Turn();
  // Position 13 gives 13 - 8 = 5, but the gold group ends at 3. Only the picture is left out; the
  // gold is still paid.
  EXPECT_TRUE(log.Contains("no picture 5", engine::LogLevel::Error));
  EXPECT_EQ(Shown(goldPictures), -1);
  EXPECT_EQ(KX_API::GetGold(), 20);
}

TEST_F(CardTest, TheCoverFadesByTheFixedStepAndHidesOnThe46thFrame) {
  Prefs::SetString("Username", "Ada");
  Start();
  w.Advance(0.2);
  Turn();
  ASSERT_TRUE(card->fading());
  w.Frames(1);
  // Each frame takes 0.02 off the alpha and leaves the colour itself alone. After 45 frames 1 -
  // 0.9 = 0.1 is left and the cover is still active; the next frame hides it.
  EXPECT_NEAR(cover->color.a, 0.98f, 1e-5);
  EXPECT_FLOAT_EQ(cover->color.r, 0.2f);
  w.Frames(44);
  EXPECT_TRUE(cover->gameObject().activeSelf());
  // The tolerance is wider than after one frame because rounding errors add up over the 45
  // subtractions.
  EXPECT_NEAR(cover->color.a, 0.1f, 1e-4);
  w.Frames(1);
  EXPECT_FALSE(card->fading());
  EXPECT_FALSE(cover->gameObject().activeSelf());
  // The alpha is put back to full on hiding, so the cover is opaque when it is next shown.
  EXPECT_EQ(cover->color.a, 1);
}

}  // namespace
}  // namespace game
