/*
 * Drives the ad calls through two kinds of service, one that a test steers by hand and one that
 * runs on timers with its own canvas, and checks which events come out and when. A fixture
 * installs the service into a test world. Calls go in through Sdk, and results reach the event log
 * as the world runs frames, so the tests step the world between an action and its check. Time
 * scale and audio volume are shared with the game: an open ad holds them at zero, and its close
 * gives them back. The last test stands apart and reads the house ad settings from files on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/house_ad_service.h"
#include "platform/ads/scripted_ad_service.h"
#include "platform/ads/sdk.h"
#include "platform/engine/log.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/button.h"

using ads::AdKind;
using ads::Sdk;
using engine::AudioListener;

namespace {

// Records the events of both ad objects in the order they arrive.
struct EventLog {
  // The handlers capture this, so a log has to stay at one address while it is subscribed. The
  // name n is captured by copy because it ends with each pass of the loop.
  EventLog() {
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded}) {
      const std::string n = ads::KindName(k);
      ads::AdObject& ad = Sdk::Of(k);
      subs.emplace_back(ad.onLoaded, [this, n] { events.push_back(n + " loaded"); });
      subs.emplace_back(ad.onOpening, [this, n] { events.push_back(n + " opening"); });
      subs.emplace_back(ad.onOpened, [this, n] { events.push_back(n + " opened"); });
      subs.emplace_back(ad.onClosed, [this, n] { events.push_back(n + " closed"); });
      subs.emplace_back(ad.onEarned, [this, n] { events.push_back(n + " earned"); });
      texts.emplace_back(ad.onLoadFailed, [this, n](const std::string& e) { events.push_back(n + " load failed: " + e); });
      texts.emplace_back(ad.onOpenFailed, [this, n](const std::string& e) { events.push_back(n + " open failed: " + e); });
    }
  }
  std::vector<std::string> events;
  // Two lists are needed because the failure events carry a text and the others carry nothing.
  // Both are declared after events, so they are destroyed before the vector that their handlers
  // write to.
  std::vector<engine::Subscription<>> subs;
  std::vector<engine::Subscription<const std::string&>> texts;
};

// Shared fixture for both services. Its log is built with the fixture, before SetUp installs a
// service, so the subscriptions sit on the Sdk's ad objects and do not depend on which service is
// installed.
template <typename Service>
class AdServiceTest : public ::testing::Test {
 protected:
  // The volume is static state that outlives a test, so it is set here as well as in TearDown. The
  // fixture keeps its own pointer to the service, so a test can steer it directly while the Sdk
  // uses it.
  void SetUp() override {
    AudioListener::SetVolume(1);
    service = std::make_shared<Service>();
    Sdk::Install(w.world(), service);
  }
  // Runs before the members are destroyed, so the service is uninstalled while the world it was
  // installed into still exists.
  void TearDown() override {
    Sdk::Uninstall();
    AudioListener::SetVolume(1);
  }
  engine::testing::World w;
  std::shared_ptr<Service> service;
  EventLog log;
};

using ScriptedTest = AdServiceTest<ads::ScriptedAdService>;
using HouseAdsTest = AdServiceTest<ads::HouseAdService>;

TEST_F(ScriptedTest, EventsArriveAtTheNextFrameInTheOrderTheyHappened) {
  service->CompleteLoad(AdKind::Rewarded);
  EXPECT_TRUE(log.events.empty());  // nothing is raised outside the frame
  w.Frames(1);
  Sdk::Rewarded().Show("Wiper");
  EXPECT_FALSE(Sdk::Rewarded().IsLoaded());  // used up at once
  w.Frames(1);
  // This one call yields both the reward and the close, in that order, at the next frame.
  service->Watch();
  w.Frames(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"rewarded loaded", "rewarded opening", "rewarded opened", "rewarded earned",
                                                  "rewarded closed"}));
  ASSERT_EQ(service->shows().size(), 1u);
  EXPECT_EQ(service->shows()[0].second, "Wiper");
}

// Covers two refusals: a show with nothing loaded, and a show while the other kind is open. Both
// come back as events at a later frame, with the reason in the text.
TEST_F(ScriptedTest, ShowsThatCannotOpenReportAnOpenFailure) {
  Sdk::Interstitial().Show();  // nothing loaded
  w.Frames(1);
  service->CompleteLoad(AdKind::Interstitial);
  service->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  // Both shows fall in the same frame, so the first one must take the single open slot at once,
  // before its own events have been raised.
  Sdk::Interstitial().Show();
  Sdk::Rewarded().Show();  // one ad at a time
  w.Frames(1);
  // Index 0 is certain because the empty show came first. The second refusal is searched for
  // instead, since it shares its frame with the interstitial's own events.
  EXPECT_EQ(log.events[0], "interstitial open failed: no ad loaded");
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "rewarded open failed: another ad is open"), log.events.end());
  EXPECT_TRUE(Sdk::Rewarded().IsLoaded());  // the refused show kept it
}

// The cases run on one world in turn, so each close must also leave the service ready for another
// load and show. In the paused case the time scale is 0 before, during and after the ad, and only
// the volume going from 0.8 to 0 and back shows that the state was restored.
TEST_F(ScriptedTest, AnOpenAdStopsTheGameAndItsCloseBringsBackWhatWasThere) {
  struct Case {
    float timeScale;
    float volume;
  };
  // The last case is a game paused by its pause menu: it stays paused after the ad.
  for (const Case& c : {Case{1, 1}, Case{0.5f, 0.35f}, Case{0, 0.8f}}) {
    SCOPED_TRACE(c.timeScale);
    w->SetTimeScale(c.timeScale);
    AudioListener::SetVolume(c.volume);
    service->CompleteLoad(AdKind::Rewarded);
    w.Frames(1);
    Sdk::Rewarded().Show("SkipLevel");
    w.Frames(1);
    EXPECT_EQ(w->time().timeScale, 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    // The game time is noted after the ad has opened. Advancing the world by one second must then
    // leave it unchanged.
    const double gameTime = w->time().time;
    w.Advance(1);
    EXPECT_EQ(w->time().time, gameTime);
    service->Close();
    w.Frames(1);
    EXPECT_FLOAT_EQ(w->time().timeScale, c.timeScale);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
  }
}

// Two sets of values compete here: those from before the ad (time scale 0, volume 1) and those the
// new scene sets while the ad is open (1 and 0.5). The ad's zeros win until the close, and then
// the scene's values must apply. Restoring the older ones would leave the new scene paused.
TEST_F(ScriptedTest, ASceneLoadedBehindAnOpenAdWaitsForItAndThenRunsAsItSetItselfUp) {
  w->AddScene(0, "Paused", [](engine::World&) {});
  // The next scene starts itself at full speed and half volume, as a race scene does.
  w->AddScene(1, "Next", [](engine::World& world) {
    world.SetTimeScale(1);
    AudioListener::SetVolume(0.5f);
  });
  ASSERT_TRUE(w->LoadSceneNow(0));
  w->SetTimeScale(0);  // paused by its pause menu, which asked for the ad
  service->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  Sdk::Rewarded().Show("SkipLevel");
  w.Frames(1);
  // Earning alone does not close the ad, which leaves room for the scene load between reward and
  // close.
  service->Earn();  // the reward reloads the race behind the ad
  w.Frames(1);
  w->LoadScene(1);
  w.Frames(1);
  EXPECT_EQ(w->time().timeScale, 0);
  EXPECT_EQ(AudioListener::volume(), 0);
  service->Close();
  w.Frames(1);
  EXPECT_EQ(w->time().timeScale, 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

// TearDown uninstalls once more after this test, so Uninstall has to accept being called with
// nothing installed.
TEST_F(ScriptedTest, WithoutAnInstalledServiceCallsDoNothing) {
  Sdk::Uninstall();
  engine::LogCapture capture;
  Sdk::Initialize();
  Sdk::Rewarded().Load();
  Sdk::Rewarded().Show("Wiper");
  w.Frames(2);
  EXPECT_FALSE(Sdk::IsInitialized());
  EXPECT_FALSE(Sdk::Rewarded().IsLoaded());
  EXPECT_TRUE(log.events.empty());
}

// Fill rates of 1 and 0 make the outcome certain, so no case depends on chance. With a delay of 2
// seconds, nothing may arrive at 1.9 and exactly one event must have arrived at 2.1. A second
// event would mean that the repeated Load had started a load of its own.
TEST_F(HouseAdsTest, LoadsFinishAfterTheDelayAndFollowTheFillRate) {
  struct Case {
    AdKind kind;
    float fill;
    const char* event;
  };
  for (const Case& c : {Case{AdKind::Interstitial, 1, "interstitial loaded"}, Case{AdKind::Rewarded, 0, "rewarded load failed: No fill"}}) {
    SCOPED_TRACE(c.fill);
    log.events.clear();
    service->settings.fill = c.fill;
    service->settings.loadDelay = 2;
    Sdk::Of(c.kind).Load();
    Sdk::Of(c.kind).Load();  // one load at a time
    w.Advance(1.9);
    EXPECT_TRUE(log.events.empty());
    w.Advance(0.2);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], c.event);
    EXPECT_EQ(Sdk::Of(c.kind).IsLoaded(), c.fill == 1);
  }
}

// Follows a 5 second ad through its countdown: about 4 seconds in it shows 1 and has paid nothing,
// and at 5.1 it has paid once and offers its close button.
TEST_F(HouseAdsTest, ARewardedAdPaysAndCanBeClosedOnlyWhenItHasRunToTheEnd) {
  service->settings.loadDelay = 0;
  service->settings.rewardedSeconds = 5;
  Sdk::Rewarded().Load();
  w.Frames(2);
  Sdk::Rewarded().Show("WoodChest");
  w.Frames(2);
  ASSERT_TRUE(w.Active(ads::HouseAdService::kCanvasName));
  EXPECT_FALSE(w.Active(ads::HouseAdService::kCloseButton));
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "Reward in 5");
  // The close button is not active yet, so the service is called directly to show that it refuses
  // the close by itself and does not rely on the button being hidden.
  service->ClickClose();  // too early: stays open
  w.Advance(4);
  EXPECT_TRUE(service->IsOpen());
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "Reward in 1");
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "rewarded earned"), 0);
  w.Advance(1.1);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "rewarded earned"), 1);
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "Reward earned");
  ASSERT_TRUE(w.Click(ads::HouseAdService::kCloseButton));
  w.Frames(2);
  EXPECT_FALSE(service->IsOpen());
  EXPECT_FALSE(w.Active(ads::HouseAdService::kCanvasName));
  EXPECT_EQ(log.events.back(), "rewarded closed");
  // Counted again after the close, because closing must not pay a second time.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "rewarded earned"), 1);
  EXPECT_EQ(w->time().timeScale, 1);
}

// With zero seconds there is no countdown to wait out: the reward and the close button must both
// be there within the first frames, or the player would be stuck behind the ad.
TEST_F(HouseAdsTest, ARewardedAdWithNoCountdownPaysAtOnceAndCanBeClosed) {
  service->settings.loadDelay = 0;
  service->settings.rewardedSeconds = 0;
  Sdk::Rewarded().Load();
  w.Frames(2);
  Sdk::Rewarded().Show();
  w.Frames(2);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "rewarded earned"), 1);
  ASSERT_TRUE(w.Click(ads::HouseAdService::kCloseButton));
  w.Frames(1);
  EXPECT_FALSE(service->IsOpen());
}

// The scene changes in the middle of the countdown. The ad's canvas must outlive the scene it was
// opened in, and the count must carry on from where it was instead of starting again at 5.
TEST_F(HouseAdsTest, AnInterstitialOffersItsCloseButtonWhenItsCountdownEndsAndSurvivesASceneLoad) {
  w->AddScene(0, "A", [](engine::World& world) { world.CreateObject("ThingOfA"); });
  w->AddScene(1, "B", [](engine::World& world) { world.CreateObject("ThingOfB"); });
  ASSERT_TRUE(w->LoadSceneNow(0));
  service->settings.loadDelay = 0;
  service->settings.interstitialSeconds = 5;
  Sdk::Interstitial().Load();
  w.Frames(2);
  Sdk::Interstitial().Show("LevelEnterInterstitial");
  w.Frames(2);
  // While it reads "Ad ends in" there is no close button, and the press it would take closes nothing.
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "Ad ends in 5");
  EXPECT_FALSE(w.Active(ads::HouseAdService::kCloseButton));
  service->ClickClose();
  w->LoadScene(1);
  w.Advance(4);
  EXPECT_TRUE(service->IsOpen());
  EXPECT_TRUE(w.Active("ThingOfB"));
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "Ad ends in 1");
  EXPECT_FALSE(w.Active(ads::HouseAdService::kCloseButton));
  w.Advance(1.1);
  EXPECT_EQ(w.Text(ads::HouseAdService::kCountdownText), "");
  ASSERT_TRUE(w.Click(ads::HouseAdService::kCloseButton));
  w.Frames(2);
  EXPECT_FALSE(w.Active(ads::HouseAdService::kCanvasName));
  EXPECT_EQ(log.events.back(), "interstitial closed");
}

// The process id in the folder name keeps test runs at the same time from writing over each
// other's file.
TEST(HouseAdSettings, ReadFromTheSettingsFileWithBadValuesNamed) {
  const auto dir = std::filesystem::temp_directory_path() / ("st_house_ads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  struct Case {
    std::string text;
    // The expected return value, the fill afterwards and a part of the logged error. Each refused
    // file is expected to leave fill at 1, its default, even where the file holds a valid 0.5
    // beside the bad field. A file without an ads section is accepted and keeps the default as
    // well.
    bool ok;
    float fill;
    const char* error;
  };
  const Case cases[] = {
      {R"({"guardKey": "k", "ads": {"fill": 0.25, "loadDelay": 4}})", true, 0.25f, ""},
      {R"({"guardKey": "k"})", true, 1, ""},
      {R"({"ads": {"fill": 1.5}})", false, 1, "field 'ads.fill' must be between 0 and 1"},
      {R"({"ads": {"loadDelay": "soon"}})", false, 1, "field 'ads.loadDelay'"},
      // Past the double range: the one field is named, not the whole file.
      {R"({"guardKey": "k", "ads": {"loadDelay": 1e400, "fill": 0.5}})", false, 1, "field 'ads.loadDelay'"},
      {R"({"ads": {"seed": -1}})", false, 1, "field 'ads.seed'"},
      {R"({"ads": {"seed": 4294967296}})", false, 1, "field 'ads.seed'"},
      {R"({"ads": {"loadError": ")" + std::string(10u << 20, 'x') + R"("}})", false, 1, "field 'ads.loadError'"},
  };
  for (const Case& c : cases) {
    // One of the texts holds over ten million characters, so the trace shows just its start.
    SCOPED_TRACE(c.text.substr(0, 80));
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load below reads it.
    std::ofstream(file, std::ios::trunc) << c.text;
    // A new capture for each case, so an error logged by an earlier one cannot satisfy this check.
    engine::LogCapture capture;
    ads::HouseAdSettings s;
    EXPECT_EQ(ads::LoadHouseAdSettings(file, s), c.ok);
    EXPECT_FLOAT_EQ(s.fill, c.fill);
    if (!c.ok) {
      EXPECT_TRUE(capture.Contains(c.error, engine::LogLevel::Error));
    }
  }
  // A file that does not exist counts as success, unlike one with bad values.
  ads::HouseAdSettings missing;
  EXPECT_TRUE(ads::LoadHouseAdSettings(dir / "absent.json", missing));
  std::filesystem::remove_all(dir);
}

}  // namespace
