/*
 * Exercises the game's ad hub against a scripted ad service, reading the service's recorded call
 * strings for what the hub asked and the engine log, hub fields and message counters for what it
 * did with the answers. Most tests build scene 0 through MenuWithHub, then play the service's part
 * by completing, watching or closing an ad and running a frame before looking at the result. The
 * hub outlives scene loads, so tests that loop over cases either keep using the same one or
 * destroy it to start afresh. Times are bracketed: one check just before an event is due, one just
 * after.
 */
#include <algorithm>

#include "ads_fixture.h"
#include "career/LevelManager_City.h"
#include "driving/PauseMenu_UI.h"
#include "services/AdsVariables.h"

using adstest::AdKind;
using adstest::MessageTarget;
using engine::Prefs;
using game::AdsHub;

namespace {

// Adds a count over the service's call record, which grows for the whole test, so callers compare
// against a count taken earlier.
class AdsHubTest : public adstest::AdsTest {
 protected:
  // How often the game made this call of the service ("show interstitial GameplayInterstitial").
  int Calls(const std::string& call) const {
    // Whole strings are compared: "show interstitial" without a placement does not count as "show
    // interstitial GameplayInterstitial".
    return static_cast<int>(std::count(ads->calls().begin(), ads->calls().end(), call));
  }
};

TEST_F(AdsHubTest, SetupConfiguresInitialisesAndLoadsBothKindsThreeSecondsLater) {
  // MenuWithHub gives null when no hub took charge during the scene's first frame; stopping here
  // keeps the later checks from reading a record that means nothing.
  ASSERT_NE(MenuWithHub(), nullptr);
  const auto& calls = ads->calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "configure");
  EXPECT_EQ(calls[1], "initialize");
  EXPECT_TRUE(ads->configuration().privacyDialog);
  EXPECT_TRUE(ads->configuration().trackingAuthorisation);
  EXPECT_EQ(ads->configuration().consentPlatform, "not set");
  w.Frames(1);
  EXPECT_TRUE(Logged("[Ads] OnSdkInitializedEvent, success:true, user age:0"));
  // Two frames have run already, so this stops a little past 2.8 s, still short of the 3 s delay;
  // the next 0.3 s carries the clock over it.
  w.Advance(2.8);
  EXPECT_EQ(ads->loadRequests(AdKind::Interstitial), 0);
  w.Advance(0.3);
  EXPECT_EQ(ads->loadRequests(AdKind::Interstitial), 1);
  EXPECT_EQ(ads->loadRequests(AdKind::Rewarded), 1);
}

TEST_F(AdsHubTest, AReloadedMenuKeepsTheFirstHubAndItsCountdown) {
  // Held through a Ref so that the second ASSERT_TRUE can tell whether this very object outlived
  // the reload.
  engine::Ref<engine::GameObject> first = MenuWithHub();
  ASSERT_TRUE(first);
  w.Advance(20);
  const float left = AdsHub::Instance()->timeLeft;
  // The scene sets no time of its own, so the count began at 300 and 20 s leave 280.
  EXPECT_NEAR(left, 280, 0.1);
  Load(0);  // the menu again: its own hub copy
  w.Frames(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(AdsHub::Instance(), first->GetComponent<AdsHub>());
  EXPECT_EQ(w->FindGameObjectsWithTag("AdsManager").size(), 1u);
  // A lower value than before shows the count carried on; a restart by the second copy would have
  // put it back near 300.
  EXPECT_LT(AdsHub::Instance()->timeLeft, left);
  EXPECT_EQ(std::count(ads->calls().begin(), ads->calls().end(), "initialize"), 1);
}

// Scene 1 appears with both outcomes, so the stored mode decides there and the scene number alone
// does not.
TEST_F(AdsHubTest, GameplayCountdownRunsOnlyInTheMenuFreeDriveAndOnline) {
  struct Case {
    int scene;
    const char* mode;
    bool counts;
  };
  for (const Case& c : {Case{0, "MainMenu", true}, Case{1, "FreeDrive", true}, Case{2, "Multiplayer", true},
                        Case{1, "Career", false}, Case{1, "DragCareer", false}, Case{1, "QuickRace", false}}) {
    SCOPED_TRACE(std::string(c.mode) + " in scene " + std::to_string(c.scene));
    // Only the first pass builds a hub; it survives the loads of the later cases.
    if (!AdsHub::Instance()) MenuWithHub();
    Prefs::SetString("GameMode", c.mode);
    Load(c.scene);
    // Puts the count back to 300. Without it the 290 left by one counting case would run on into
    // the next and spoil its expected value.
    AdsHub::Instance()->StartCountdown();
    w.Advance(10);
    EXPECT_NEAR(AdsHub::Instance()->timeLeft, c.counts ? 290 : 300, 0.1);
  }
}

// A timeLeft of 0 means the scene gives none and the count starts at 300, while 45 is taken as the
// first wait. For 45 the checks fall at about 44 s, with no show yet, and 45.1 s, with one.
TEST_F(AdsHubTest, GameplayInterstitialEveryIntervalStartingAt300WhenTheSceneGivesNone) {
  struct Case {
    float first;  // the scene's timeLeft
    double due;   // seconds to the first gameplay interstitial
  };
  for (const Case& c : {Case{0, 300}, Case{45, 45}}) {
    SCOPED_TRACE(c.first);
    // The record keeps the shows of the earlier case, so only the difference counts.
    const int before = Calls("show interstitial GameplayInterstitial");
    MenuWithHub([&c](engine::World&, AdsHub& hub) { hub.timeLeft = c.first; });
    w.Advance(c.due - 1);
    EXPECT_EQ(Calls("show interstitial GameplayInterstitial"), before);
    w.Advance(1.1);
    // Asked for whether or not one is loaded.
    EXPECT_EQ(Calls("show interstitial GameplayInterstitial"), before + 1);
    // The second round lasts the full 300 even when the first was 45. The tolerance covers the 0.1
    // s or so already run since the show.
    EXPECT_NEAR(AdsHub::Instance()->timeLeft, 300, 0.2);
    EXPECT_FALSE(AdsHub::Instance()->isFinished);
    // A surviving hub would win over the copy built for the next case, and that case's timeLeft of
    // 45 would never be used. The frame lets the removal take effect.
    w->Destroy(&AdsHub::Instance()->gameObject());
    w.Frames(1);
  }
}

TEST_F(AdsHubTest, ClosingAnyAdRestartsTheCountdownAndLoadsTheNextOfItsKind) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    SCOPED_TRACE(ads::KindName(kind));
    if (!AdsHub::Instance()) MenuWithHub();
    PastFirstLoads();
    AdsHub& hub = *AdsHub::Instance();
    ads->CompleteLoad(kind);
    w.Frames(1);
    // A low value makes the reset visible: 300 after the close cannot be a count that merely went
    // on.
    hub.timeLeft = 10;  // ten seconds before the gameplay interstitial
    if (kind == AdKind::Interstitial) hub.ShowInterstitialAdsV2("LevelEnterInterstitial");
    else hub.ShowRewardedAdsV2("X2Career");
    w.Frames(2);
    const std::string load = std::string("load ") + ads::KindName(kind);
    // Taken after the ad is on screen, so the one extra load can only come from the close.
    const int loads = Calls(load);
    ads->Close();  // closed before the end: no reward
    w.Frames(1);
    EXPECT_FLOAT_EQ(hub.timeLeft, 300);
    EXPECT_EQ(Calls(load), loads + 1);
  }
  EXPECT_FALSE(Logged("OnRewardAdEarnedEvent"));
}

// Gives every feature a counter of its own, then watches one rewarded ad per placement and expects
// exactly one payment at the matching owner. The counters are never reset, so a reward sent to the
// wrong owner shows up as a wrong total in a later check.
TEST_F(AdsHubTest, EarnedRewardGoesToTheFeatureThatOwnsThePlacement) {
  struct Targets {
    MessageTarget* entries[3];
    MessageTarget *wiper, *chest, *drag;
    game::PauseMenu_UI* pause;
  } t{};
  // The builder runs inside MenuWithHub, so the pointers in t are filled by the time it returns.
  MenuWithHub([&t](engine::World& world, AdsHub& hub) {
    auto* list = world.CreateObject("FreeRewards");
    for (int i = 0; i < 3; ++i)
      t.entries[i] = world.CreateObject("Entry" + std::to_string(i), &list->transform())->AddComponent<MessageTarget>("WatchAdButton");
    hub.freeRewards = list;
    // The wiper and the drag finish answer to the same message name, so only the object the
    // message is sent to keeps their rewards apart.
    hub.wiperSystem = t.wiper = world.CreateObject("Wiper")->AddComponent<MessageTarget>("ShowAd");
    hub.chestSystem = t.chest = world.CreateObject("Chests")->AddComponent<MessageTarget>("WoodChestAd");
    hub.dragMode = t.drag = world.CreateObject("DragFinish")->AddComponent<MessageTarget>("ShowAd");
    hub.pauseMenu = t.pause = world.CreateObject("PauseMenu")->AddComponent<game::PauseMenu_UI>();
  });
  PastFirstLoads();
  // The index counts from 1: the value 2 pays entries[1], the second in the list.
  Prefs::SetInt("WatchAdIndex", 2);
  struct Case {
    const char* placement;
    // A function and not a number, because the counter has to be read after the ad was watched.
    std::function<int()> paid;
  };
  const Case cases[] = {
      {"FreeRewards", [&] { return t.entries[1]->calls; }},
      {"Wiper", [&] { return t.wiper->calls; }},
      {"WoodChest", [&] { return t.chest->calls; }},
      {"SkipLevel", [&] { return t.pause->currentIndex(); }},
      {"X2Drag", [&] { return t.drag->calls; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    WatchRewarded(c.placement);
    EXPECT_EQ(c.paid(), 1);
  }
  EXPECT_EQ(t.entries[0]->calls + t.entries[2]->calls, 0);
  EXPECT_EQ(t.wiper->calls, 1);  // the drag finish's "ShowAd" did not reach the wiper
}

// Walks through the ways a reward can miss its owner; each must end in a warning that names the
// reason. The ad itself is watched to the end every time, so the reward event does arrive.
TEST_F(AdsHubTest, EarnedRewardWithNoOwnerPaysNothingAndSaysWhy) {
  MessageTarget* wiper = nullptr;
  MenuWithHub([&](engine::World& world, AdsHub& hub) {
    // A list with one entry that has no ad button: index 1 finds the entry but nothing to pay,
    // while 0 and 2 fall outside the list.
    auto* list = world.CreateObject("FreeRewards");
    world.CreateObject("EntryWithoutButton", &list->transform());
    hub.freeRewards = list;
    // Not used by the table; it is here for the stale-feature step at the end.
    hub.wiperSystem = wiper = world.CreateObject("Wiper")->AddComponent<MessageTarget>("ShowAd");
  });
  PastFirstLoads();
  struct Case {
    const char* placement;
    int watchAdIndex;
    const char* logged;
  };
  const Case cases[] = {
      {"", 1, "reward earned without a placement; nothing is paid"},
      {"Bonus", 1, "reward earned for the unknown placement \"Bonus\"; nothing is paid"},
      {"FreeRewards", 2, "\"WatchAdIndex\" points at entry 2 of a list of 1; nothing is paid"},
      {"FreeRewards", 0, "\"WatchAdIndex\" points at entry 0 of a list of 1; nothing is paid"},
      {"FreeRewards", 1, "entry 1 of the rewarded-ad list has no ad button; nothing is paid"},
      {"WoodChest", 1, "no feature in this scene for the placement \"WoodChest\"; nothing is paid"},
      {"SkipLevel", 1, "no pause menu in this scene for the placement \"SkipLevel\"; nothing is paid"},
      {"X2Career", 1, "no mission controller in this scene for the placement \"X2Career\"; nothing is paid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    Prefs::SetInt("WatchAdIndex", c.watchAdIndex);
    // Cleared per case, or a line left by an earlier case could satisfy this one.
    log.Clear();
    WatchRewarded(c.placement);
    EXPECT_TRUE(Logged("[Ads] OnRewardAdEarnedEvent event received"));
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning));
  }
  // A feature whose scene is gone is stale: the reward is not paid to what is left of it.
  w->Destroy(&wiper->gameObject());
  // The destroyed wiper needs a frame to go; the hub's field was never cleared by hand, so the hub
  // itself has to notice.
  w.Frames(1);
  log.Clear();
  WatchRewarded("Wiper");
  EXPECT_TRUE(Logged("no feature in this scene for the placement \"Wiper\"; nothing is paid"));
}

// Sends the service's events through the hub once and looks for their log lines afterwards. Logged
// only asks whether a text occurs, so the order of the lines is not checked.
TEST_F(AdsHubTest, EveryServiceEventIsLoggedWithTheServiceTag) {
  MenuWithHub();
  w.Frames(1);
  ads->CompleteLoad(AdKind::Interstitial);
  ads->FailLoad(AdKind::Rewarded, "No fill");
  ads->Revenue(AdKind::Interstitial, ads::AdValue{"house", "LevelEnterInterstitial", 0.25});
  // An event may come without a value; the hub must log that as null instead of reading from it.
  ads->Revenue(AdKind::Rewarded, std::nullopt);
  ads->Consent("");
  ads->Foreground();
  w.Frames(1);
  AdsHub::Instance()->ShowRewardedAdsV2("Wiper");  // nothing loaded: the service says so
  // This one opens, since an interstitial was completed above; the empty placement does not stop
  // it.
  AdsHub::Instance()->ShowInterstitialAdsV2("");
  w.Frames(2);
  // The rewarded show failed, so the ad closed here is the interstitial.
  ads->Close();
  w.Frames(1);
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  AdsHub::Instance()->ShowRewardedAdsV2("Wiper");
  w.Frames(2);
  ads->Close();
  w.Frames(1);
  for (const char* text : {
           "[Ads] OnInterstitialAdLoadedEvent event received",
           "[Ads] OnRewardAdLoadFailedEvent event received with error: No fill",
           "[Ads] OnInterstitialAdPayRevenueEvent event received, adValue network house, placement LevelEnterInterstitial",
           "[Ads] OnInterstitialAdPayRevenueEvent event received, adValue revenue 0.25",
           "[Ads] OnRewardAdPayRevenueEvent event received, adValue is null",
           "[Ads] OnUmpCompletionEvent success",
           "[Ads] OnUmpCompletionEvent purposeConsents none",
           "[Ads] OnAppEnteredForegroundEvent",
           "[Ads] OnRewardAdOpenFailedEvent event received with error: no ad loaded",
           "[Ads] OnInterstitialAdOpeningEvent event received",
           "[Ads] OnInterstitialAdOpenedEvent event received",
           "[Ads] OnInterstitialAdClosedEvent event received",
           "[Ads] OnRewardAdLoadedEvent event received",
           "[Ads] OnRewardAdOpeningEvent event received",
           "[Ads] OnRewardAdOpenedEvent event received",
           "[Ads] OnRewardAdClosedEvent event received",
       })
    EXPECT_TRUE(Logged(text)) << text;
  // The consent string itself never reaches the log.
  ads->SetConsentString("IABTCF_PurposeConsents", "1111011");
  // A consent round that ends in an error still reports on the stored string: "none" earlier,
  // "stored" now that one is set.
  ads->Consent("timed out");
  w.Frames(1);
  EXPECT_TRUE(Logged("[Ads] OnUmpCompletionEvent with error timed out"));
  EXPECT_TRUE(Logged("[Ads] OnUmpCompletionEvent purposeConsents stored"));
  EXPECT_FALSE(Logged("1111011"));
}

TEST_F(AdsHubTest, FailedInitialisationRegistersNoAdHandlersAndTheGameGoesOn) {
  // Has to be set before the menu loads, because the hub initialises the service during that load.
  ads->initSucceeds = false;
  MessageTarget* wiper = nullptr;
  MenuWithHub([&](engine::World& world, AdsHub& hub) {
    hub.wiperSystem = wiper = world.CreateObject("Wiper")->AddComponent<MessageTarget>("ShowAd");
  });
  w.Frames(1);
  EXPECT_TRUE(log.Contains("[Ads] OnSdkInitializedEvent, error: scripted initialisation failure", engine::LogLevel::Warning));
  EXPECT_TRUE(Logged("[Ads] ad service initialisation failed: scripted initialisation failure"));
  // Goes through the full load, show and watch steps, so the zero below means the hub did not
  // react, not that nothing happened.
  WatchRewarded("Wiper");
  EXPECT_EQ(wiper->calls, 0);
  EXPECT_FALSE(Logged("OnRewardAdLoadedEvent"));
}

// Scene code needs no AdsHub type for this: a message name and a string sent to the object are
// enough. The calls are recorded at once, with no frame in between.
TEST_F(AdsHubTest, SceneCodeReachesTheHubByItsTagAndNamedMessages) {
  engine::GameObject* hubObj = MenuWithHub();
  ASSERT_NE(hubObj, nullptr);
  engine::SendMessage(*hubObj, "ShowRewardedAdsV2", std::string("X2Career"));
  engine::SendMessage(*hubObj, "ShowInterstitialAdsV2", std::string("LevelEnterInterstitial"));
  // The message form also stores its placement in the field, which is why ShowRewardedAds without
  // an argument asks for X2Career again below.
  EXPECT_EQ(AdsHub::Instance()->rewardAdPlacement, "X2Career");
  // Bound to the service's own list, so the two shows made further down appear at its end.
  const auto& calls = ads->calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "show rewarded X2Career"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "show interstitial LevelEnterInterstitial"), calls.end());
  // The no-argument forms use the placements in the fields; an empty one shows without a placement.
  AdsHub::Instance()->interstitialAdPlacement = "";
  AdsHub::Instance()->ShowInterstitialAds();
  AdsHub::Instance()->ShowRewardedAds();
  EXPECT_EQ(calls[calls.size() - 2], "show interstitial");
  EXPECT_EQ(calls.back(), "show rewarded X2Career");
}

}  // namespace
