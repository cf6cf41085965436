/*
 * Checks how the AdsVariables object of each scene hands that scene's reward features to the
 * long-lived hub and asks for an interstitial ahead of time. MenuWiring only stores a builder; the
 * objects come into being when Load(0) runs it, and each run points hubObject and menuWiper at the
 * newest copies. Some tests end by watching a rewarded ad, to show that the features handed over
 * are the ones that get paid.
 */
#include <algorithm>

#include "ads_fixture.h"
#include "career/LevelManager_City.h"
#include "driving/PauseMenu_UI.h"
#include "services/AdsVariables.h"

using adstest::AdKind;
using adstest::MessageTarget;
using game::AdsHub;
using game::AdsVariables;

namespace {

// Keeps Refs to the menu's latest hub object and wiper, so tests can see whether they still exist
// after a scene change.
class AdsVariablesTest : public adstest::AdsTest {
 protected:
  // The menu's wiring with a wiper spin of its own; the hub's object starts inactive when asked.
  void MenuWiring(bool hubActive) {
    builders[0] = [this, hubActive](engine::World& world) {
      auto* hub = world.CreateObject("AdsManager");
      hub->tag = "AdsManager";
      hub->AddComponent<AdsHub>();
      // An inactive hub does not become the instance, and AdsVariables finds none until it is
      // woken.
      hub->SetActive(hubActive);
      hubObject = hub;
      auto* vars = world.CreateObject("AdsVariables")->AddComponent<AdsVariables>();
      vars->wiperSystem = menuWiper = world.CreateObject("Wiper")->AddComponent<MessageTarget>("ShowAd");
      vars->freeRewards = world.CreateObject("FreeRewards");
    };
  }
  int LoadCalls() const {
    return static_cast<int>(std::count(ads->calls().begin(), ads->calls().end(), "load interstitial"));
  }
  engine::Ref<engine::GameObject> hubObject;
  engine::Ref<MessageTarget> menuWiper;
};

TEST_F(AdsVariablesTest, EachSceneHandsItsOwnFeaturesAndLeavesTheOthers) {
  MenuWiring(true);
  builders[1] = [](engine::World& world) {
    auto* vars = world.CreateObject("AdsVariables")->AddComponent<AdsVariables>();
    vars->pauseMenu = world.CreateObject("PauseMenu")->AddComponent<game::PauseMenu_UI>();
    vars->dragMode = world.CreateObject("DragFinish")->AddComponent<MessageTarget>("ShowAd");
    // A decoy: a wiper handed over by the city would show up in the last check as a live
    // reference.
    vars->wiperSystem = world.CreateObject("NotTheMenusWiper")->AddComponent<MessageTarget>("ShowAd");
  };
  Load(0);
  AdsHub* hub = AdsHub::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->wiperSystem.get(), menuWiper.get());
  EXPECT_TRUE(hub->freeRewards);
  EXPECT_EQ(w->FindObjectOfType<AdsVariables>()->adsManager.get(), hub);
  Load(1);
  EXPECT_TRUE(hub->pauseMenu);
  EXPECT_TRUE(hub->dragMode);
  EXPECT_FALSE(hub->levelManager);
  // The menu's features stay as the menu left them (gone with their scene), not the city's copies.
  EXPECT_FALSE(hub->wiperSystem);
}

TEST_F(AdsVariablesTest, PreloadsOneSecondAfterTheSceneStartsOnlyInTheMenuAndTheCity) {
  MenuWiring(true);
  builders[1] = builders[2] = [](engine::World& world) { world.CreateObject("AdsVariables")->AddComponent<AdsVariables>(); };
  Load(0);
  // The hub asks for an interstitial by itself after 3 s; getting that behind us keeps it out of
  // the counts below.
  PastFirstLoads();
  struct Case {
    int scene;
    bool preloads;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, true}}) {
    SCOPED_TRACE(c.scene);
    // Nothing is ever loaded here, so every pre-load reaches the service.
    const int before = LoadCalls();
    Load(c.scene);
    EXPECT_EQ(w->FindObjectOfType<AdsVariables>()->adsManager.get() != nullptr, c.preloads);
    // The pre-load is due at 1 s: nothing at about 0.9 s, one more call at about 1.1 s, and in
    // scene 2 still none.
    w.Advance(0.9);
    EXPECT_EQ(LoadCalls(), before);
    w.Advance(0.2);
    EXPECT_EQ(LoadCalls(), before + (c.preloads ? 1 : 0));
  }
}

// The features must reach the hub whichever of the two starts first. Here the hub wakes 2 s late,
// well after the scene's own pre-load moment.
TEST_F(AdsVariablesTest, AHubWokenAfterTheSceneStartedStillTakesTheMenusFeatures) {
  MenuWiring(false);  // a first launch: the hub sleeps until the consent answer
  Load(0);
  w.Advance(2);
  EXPECT_EQ(AdsHub::Instance(), nullptr);
  EXPECT_FALSE(w->FindObjectOfType<AdsVariables>()->adsManager);
  hubObject->SetActive(true);
  w.Frames(1);
  AdsHub* hub = AdsHub::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->wiperSystem.get(), menuWiper.get());
  EXPECT_EQ(w->FindObjectOfType<AdsVariables>()->adsManager.get(), hub);
  PastFirstLoads();
  WatchRewarded("Wiper");
  EXPECT_EQ(menuWiper->calls, 1);
}

TEST_F(AdsVariablesTest, RewardsOfAReloadedMenuReachTheNewMenusFeatures) {
  MenuWiring(true);
  Load(0);
  engine::Ref<AdsHub> hub = AdsHub::Instance();
  // Scene 1 has no builder here and stays empty, so the first menu's wiper is gone before the
  // second menu is built.
  Load(1);
  Load(0);  // the new menu's hub copy goes, its features reach the surviving hub
  w.Frames(1);
  ASSERT_TRUE(hub);
  EXPECT_EQ(AdsHub::Instance(), hub.get());
  ASSERT_TRUE(menuWiper);
  EXPECT_EQ(hub->wiperSystem.get(), menuWiper.get());
  PastFirstLoads();
  WatchRewarded("Wiper");
  // menuWiper is now the second menu's copy, so the payment went to the new object and not to a
  // leftover.
  EXPECT_EQ(menuWiper->calls, 1);
}

}  // namespace
