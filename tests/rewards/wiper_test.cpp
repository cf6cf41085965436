/*
 * Drives a SpinTheWheel component in a test world and checks what it stores in Prefs, pays through
 * KX_API and shows on its panels, pictures and arms. Start builds the UI parts, hands them to a
 * fresh component and runs one frame. Two ShowAd calls then buy a spin, which pays at once and
 * sets the arms sweeping until check turns false. Prefs carries the ad count, the spins left and
 * the weekday from one Start to the next, so a test can play several visits. Start has to run
 * before wiper is used, since the pointer is null until then.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/widgets/scale_tween.h"
#include "reward_fixtures.h"
#include "rewards/SpinTheWheel.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Prefs;

// The position also decides the picture: 0 shows the first cash picture, 7 the second gold one,
// because the six cash pictures come first (7 - 6 = 1).
SpinTheWheelParts RowAt(int position, SpinTheWheelReward row) { return testing::RowAt<SpinTheWheelParts>(position, row); }

class WiperTest : public ::testing::Test {
 protected:
  WiperTest() {
    table = RowAt(0, {true, false, 1000, 1, 100});
    // Seasons 1 to 5 share the same multipliers, so the payout is the same in whichever of them
    // the player is: cash times 1.5, gold times 2.
    for (int s = 1; s <= 5; ++s) multipliers.seasons.push_back({s, 1.5f, 2});
    Prefs::SetInt("Exp", 1);
  }
  // Plays one visit: builds new parts and a new component and points wiper at it. A second call
  // leaves the earlier component in the world, while table, multipliers and Prefs carry over.
  void Start() {
    engine::World& world = w.world();
    auto* canvas = scenes::Canvas(world, "Canvas" + std::to_string(++starts_));
    wiper = world.CreateObject("Wiper")->AddComponent<SpinTheWheel>();
    auto node = [&](const std::string& name, bool on) {
      auto* o = scenes::UiNode(world, canvas, name, {0, 0, 1, 1});
      o->SetActive(on);
      return o;
    };
    wiper->wiperSystem = node("WiperSystem", false);
    wiper->rewardButton = node("RewardButton", false);
    wiper->popUpPanel = node("PopUp", true);
    wiper->mainPanel = node("Main", true);
    wiper->collectButton = node("Collect", false);
    wiper->rightWiper = node("RightArm", true);
    wiper->leftWiper = node("LeftArm", true);
    wiper->rightWiper->transform().SetLocalEulerAngles({0, 0, 80});
    wiper->leftWiper->transform().SetLocalEulerAngles({0, 0, 80});
    // Alpha starts at 0, so the 0.4 and 1 checked later have to come from the component's own
    // fade.
    wiper->background = scenes::Panel(world, canvas, "Background", {0, 0, 1, 1}, {0.1f, 0.2f, 0.3f, 0});
    wiper->buttonBackgrounds = {scenes::Panel(world, canvas, "ButtonBg", {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 0})};
    for (int i = 0; i < 6; ++i) wiper->cashIcons.push_back(scenes::Panel(world, canvas, "Cash" + std::to_string(i), {0, 0, 1, 1}, {}));
    for (int i = 0; i < 4; ++i) wiper->goldIcons.push_back(scenes::Panel(world, canvas, "Gold" + std::to_string(i), {0, 0, 1, 1}, {}));
    wiper->rewardText = scenes::Label(world, canvas, "RewardText", "", {0, 0, 1, 1});
    wiper->watchIndexText = scenes::Label(world, canvas, "WatchText", "", {0, 0, 1, 1});
    wiper->notificationText = scenes::Label(world, canvas, "SpinsLeft", "", {0, 0, 1, 1});
    wiper->topPanelButton = scenes::MakeButton(world, canvas, "WiperEntry", "WIPER", {0, 0, 1, 1}, nullptr);
    // The component gets the address of the fixture's table, so a test can swap the row between
    // two spins.
    wiper->rewardList = &table;
    wiper->wiperMultiplier = &multipliers;
    w.Frames(1);
  }
  // Index of the one active picture, -1 when none is, -2 when several are, so a picture left over
  // from an earlier spin fails the comparison.
  static int Shown(const std::vector<engine::Ref<ui::Image>>& pictures) {
    int shown = -1;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i]->gameObject().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
  // Frames until the sweep ends; the seconds it took.
  double Sweep(int limit = 60 * 30) {
    // The limit of 1800 frames, 30 s at 60 frames a second, keeps a sweep that does not end from
    // hanging the test.
    int frames = 0;
    while (wiper->check && frames < limit) {
      w.Frames(1);
      ++frames;
    }
    return frames / 60.0;
  }

  engine::testing::World w;
  SpinTheWheelParts table;
  RewardMultiplier multipliers;
  SpinTheWheel* wiper = nullptr;
  int starts_ = 0;
};

TEST_F(WiperTest, TwoAdsBuyASpinThatPaysAtOnce) {
  Start();
  EXPECT_EQ(Prefs::GetInt("SpinTheWheel"), 1);
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 10);
  EXPECT_EQ(Prefs::GetInt("WiperWatchIndex"), 0);
  EXPECT_EQ(wiper->watchIndexText->text, "0/2");
  EXPECT_EQ(wiper->notificationText->text, "10");
  EXPECT_TRUE(wiper->topPanelButton->interactable);
  auto* hub = testing::MakeAdHub(w.world());
  w.Frames(1);
  wiper->AskForAd();
  EXPECT_EQ(hub->asked, std::vector<std::string>{"Wiper"});

  wiper->ShowAd();
  EXPECT_EQ(Prefs::GetInt("WiperWatchIndex"), 1);
  EXPECT_EQ(wiper->watchIndexText->text, "1/2");
  EXPECT_FALSE(wiper->wiperSystem->activeSelf());
  EXPECT_EQ(wiper->amount, 0);

  // The second ad completes the pair: the count goes back to 0, one of the ten spins is used, and
  // 1000 * 1.5 = 1500 is paid before the sweep has run a frame.
  wiper->ShowAd();
  EXPECT_EQ(Prefs::GetInt("WiperWatchIndex"), 0);
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 9);
  EXPECT_EQ(wiper->notificationText->text, "9");
  EXPECT_EQ(KX_API::GetCurrency(), 1500);
  EXPECT_EQ(wiper->rewardText->text, "1,500");
  EXPECT_FALSE(wiper->popUpPanel->activeSelf());
  EXPECT_FALSE(wiper->mainPanel->activeSelf());
  EXPECT_TRUE(wiper->wiperSystem->activeSelf());
  EXPECT_TRUE(wiper->rewardButton->activeSelf());
  EXPECT_TRUE(wiper->check);
  EXPECT_EQ(Shown(wiper->cashIcons), 0);

  wiper->CollectButton();
  EXPECT_TRUE(wiper->popUpPanel->activeSelf());
  EXPECT_TRUE(wiper->mainPanel->activeSelf());
}

TEST_F(WiperTest, TheSweepIsFourHalfSweepsOfAboutFourSecondsEach) {
  Start();
  wiper->ShowAd();
  wiper->ShowAd();
  w.Frames(1);
  EXPECT_NEAR(wiper->background->color.a, 0.4f, 1e-5);
  EXPECT_NEAR(wiper->rewardText->color.a, 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(wiper->background->color.r, 0.1f);
  EXPECT_LT(wiper->angle(), 80);
  // 80 degrees in about 4 s is some 20 degrees a second, so this lands just after the first turn,
  // with the arm about 2 degrees into its way back.
  w.Advance(4.1);
  EXPECT_EQ(wiper->lap(), 1);
  EXPECT_LT(wiper->angle(), 5);
  // Adds the time already run, one frame and 4.1 s, to what Sweep still measures.
  const double seconds = 4.1 + 1.0 / 60 + Sweep();
  EXPECT_NEAR(seconds, 16, 0.2);
  EXPECT_FALSE(wiper->check);
  EXPECT_EQ(wiper->angle(), 80);
  EXPECT_NEAR(wiper->rightWiper->transform().localEulerAngles().z, 80, 1e-3);
  EXPECT_NEAR(wiper->leftWiper->transform().localEulerAngles().z, 80, 1e-3);
  EXPECT_EQ(wiper->background->color.a, 1);
  EXPECT_EQ(wiper->buttonBackgrounds[0]->color.a, 1);
  EXPECT_TRUE(wiper->collectButton->activeSelf());
  auto* pulse = wiper->rewardButton->GetComponent<widgets::ScaleTween>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->running());
  EXPECT_FLOAT_EQ(pulse->target().x, 1.2f);

  // A second spin in the same visit sweeps like the first, showing only its own picture.
  table = RowAt(7, {false, true, 10, 1, 100});
  wiper->ShowAd();
  wiper->ShowAd();
  EXPECT_FALSE(wiper->collectButton->activeSelf());
  EXPECT_EQ(Shown(wiper->goldIcons), 1);
  EXPECT_EQ(Shown(wiper->cashIcons), -1);
  EXPECT_EQ(KX_API::GetGold(), 20);
  EXPECT_NEAR(Sweep(), 16, 0.2);
}

TEST_F(WiperTest, ALongTurnPerFrameStillEndsTheSweep) {
  Start();
  wiper->speed = 20000;  // far more than the arm's whole travel in one frame
  wiper->ShowAd();
  wiper->ShowAd();
  // Under 12 frames: turning back once a frame, the four half sweeps would take about 4 / 60 =
  // 0.07 s.
  EXPECT_LT(Sweep(), 0.2);
  EXPECT_FALSE(wiper->check);
  EXPECT_EQ(wiper->angle(), 80);
}

TEST_F(WiperTest, SpinsPerWeekdayNeverGoBelowZero) {
  // The stored weekday matches the test clock's, so the one spin left is kept instead of being
  // refilled to ten.
  Prefs::SetInt("SpinTheWheelDay", 1);
  Prefs::SetInt("SpinIndex", 1);
  Start();
  EXPECT_TRUE(wiper->topPanelButton->interactable);
  wiper->ShowAd();
  wiper->ShowAd();
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 0);
  EXPECT_FALSE(wiper->topPanelButton->interactable);
  const int paid = KX_API::GetCurrency();
  auto* hub = testing::MakeAdHub(w.world());
  w.Frames(1);
  wiper->AskForAd();
  EXPECT_TRUE(hub->asked.empty());
  wiper->ShowAd();
  wiper->ShowAd();
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 0);
  EXPECT_EQ(KX_API::GetCurrency(), paid);

  // Next start on the same weekday: still none; on another weekday ten again.
  Start();
  EXPECT_FALSE(wiper->topPanelButton->interactable);
  // A Tuesday, stored as weekday 2: the day now differs from the stored 1, which is what brings
  // the refill.
  engine::Clock::Set({2026, 1, 6, 9, 0, 0, 0});
  Start();
  EXPECT_TRUE(wiper->topPanelButton->interactable);
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 10);
  EXPECT_EQ(Prefs::GetInt("SpinTheWheelDay"), 2);
}

TEST_F(WiperTest, AnOddAdIsRememberedAcrossStarts) {
  Start();
  wiper->ShowAd();
  // The half-finished pair lives in Prefs, so the new component picks it up and a single further
  // ad buys the spin.
  Start();
  EXPECT_EQ(wiper->watchIndexText->text, "1/2");
  wiper->ShowAd();
  EXPECT_EQ(Prefs::GetInt("SpinIndex"), 9);
  EXPECT_TRUE(wiper->check);
}

}  // namespace
}  // namespace game
