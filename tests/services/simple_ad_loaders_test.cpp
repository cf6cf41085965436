/*
 * Runs the ad loaders, the ads manager and the random banner against a scripted ad SDK and checks
 * what they load, show, log and pay. A test builds its component into scene 0, then plays the
 * SDK's part by completing or failing loads and by watching or closing ads. SDK events are
 * followed by at least one frame before their effects are checked. Results are read from the
 * recorded SDK calls and shows, the log and the currency balance.
 */
#include <algorithm>
#include <set>

#include "ads_fixture.h"
#include "economy/KX_API.h"
#include "platform/engine/random.h"
#include "services/AdRetry.h"
#include "services/AdsManager.h"
#include "services/Banner_Random.h"
#include "services/InterstitialAdLoader.h"
#include "services/RewardAdLoader.h"

using adstest::AdKind;
using game::KX_API;

namespace {

class SimpleAdLoadersTest : public adstest::AdsTest {
 protected:
  // Registers a builder for scene 0 and loads that scene, which fills the returned pointer. `set`
  // runs right after the component is added, inside the builder. The builder holds a reference to
  // the local `made`, so reload scene 0 only through another InScene call, which replaces it.
  template <typename T>
  T* InScene(std::function<void(T&)> set = {}) {
    T* made = nullptr;
    builders[0] = [&made, set](engine::World& world) {
      made = world.CreateObject("Ads")->AddComponent<T>();
      if (set) set(*made);
    };
    Load(0);
    return made;
  }
  // Counts every load request of this kind since the test began, so later checks compare against
  // an earlier count.
  int Loads(AdKind kind) const {
    return static_cast<int>(std::count(ads->calls().begin(), ads->calls().end(), std::string("load ") + ads::KindName(kind)));
  }
};

TEST(AdRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
  // Index 0 is the first failure: failure 5 waits 32 s, failure 6 waits 64 s, and failure 7 stays
  // at 64 instead of reaching 128.
  const double want[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int failures = 1; failures <= 8; ++failures) EXPECT_EQ(game::AdRetryDelay(failures), want[failures - 1]) << failures;
}

TEST_F(SimpleAdLoadersTest, InterstitialLoaderRetriesFailedLoadsWithAGrowingDelayThatASuccessResets) {
  auto* loader = InScene<game::InterstitialAdLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(Logged("Interstitial LoadAd çağrıldı."));
  EXPECT_TRUE(Logged("Rewarded LoadAd çağrıldı."));
  // Fails the running interstitial load; true when the retry went out after `delay` s and not before.
  auto failAndRetry = [&](double delay) {
    const int before = Loads(AdKind::Interstitial);
    ads->FailLoad(AdKind::Interstitial, "No fill");
    w.Frames(1);
    // For a 2 s delay this looks at about 1.9 s, then at about 2.05 s. Exactly one new load must
    // appear in between, so a doubled retry fails too.
    w.Advance(delay - 0.1);
    const bool early = Loads(AdKind::Interstitial) != before;
    w.Advance(0.15);
    return !early && Loads(AdKind::Interstitial) == before + 1;
  };
  // Each round fails the load that the previous round's retry started, so the order of the delays
  // matters.
  for (double delay : {2, 4, 8, 16, 32, 64, 64}) EXPECT_TRUE(failAndRetry(delay)) << delay;
  EXPECT_EQ(loader->retryAttempt, 7);
  EXPECT_TRUE(log.Contains("Interstitial reklam yüklenemedi: No fill", engine::LogLevel::Error));
  ads->CompleteLoad(AdKind::Rewarded);  // any success resets the shared count
  w.Frames(1);
  EXPECT_EQ(loader->retryAttempt, 0);
  EXPECT_TRUE(Logged("Rewarded reklam yüklendi."));
  // The seventh retry is still running here; failing it now waits 2 s, not 64.
  EXPECT_TRUE(failAndRetry(2));
}

TEST_F(SimpleAdLoadersTest, InterstitialLoaderShowsOnlyWhatIsLoadedAndPaysItsOwnRewardedAds) {
  auto* loader = InScene<game::InterstitialAdLoader>();
  loader->ShowRewardedAd("Shop");
  loader->ShowInterstitialAd("");
  EXPECT_TRUE(log.Contains("Rewarded reklam hazır değil.", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Interstitial reklam hazır değil.", engine::LogLevel::Warning));
  EXPECT_TRUE(ads->shows().empty());
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  loader->ShowRewardedAd("Shop");
  w.Frames(2);
  ads->Watch();
  w.Frames(1);
  EXPECT_EQ(KX_API::GetCurrency(), 50);
  EXPECT_TRUE(Logged("Rewarded reklam gösteriliyor."));
  EXPECT_TRUE(Logged("Rewarded reklam açıldı."));
  EXPECT_TRUE(Logged("Kullanıcı ödül kazandı!"));
  EXPECT_TRUE(Logged("Rewarded reklam kapatıldı."));
  EXPECT_EQ(ads->shows().back().second, "Shop");
  // A rewarded ad someone else showed is not its to pay.
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  // Goes straight to the SDK, past the loader, so the balance must stay at 50 rather than reach
  // 100.
  ads::Sdk::Rewarded().Show();
  w.Frames(2);
  ads->Watch();
  w.Frames(1);
  EXPECT_EQ(KX_API::GetCurrency(), 50);
}

TEST_F(SimpleAdLoadersTest, OnlyOneInterstitialLoaderSurvivesSceneLoads) {
  builders[1] = [](engine::World& world) { world.CreateObject("Ads")->AddComponent<game::InterstitialAdLoader>(); };
  auto* first = InScene<game::InterstitialAdLoader>();
  Load(1);
  w.Frames(1);
  EXPECT_EQ(game::InterstitialAdLoader::Instance(), first);
  EXPECT_EQ(w->FindObjectsOfType<game::InterstitialAdLoader>().size(), 1u);
  // The second scene's loader must not initialize the SDK again.
  EXPECT_EQ(std::count(ads->calls().begin(), ads->calls().end(), "initialize"), 1);
}

TEST_F(SimpleAdLoadersTest, RewardLoaderShowsItsLoadAtOnceAndPaysFiftyWhenWatched) {
  auto* loader = InScene<game::RewardAdLoader>();
  EXPECT_EQ(Loads(AdKind::Rewarded), 0);  // it loads nothing by itself
  loader->LoadRewardAd();
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(3);
  ASSERT_EQ(ads->shows().size(), 1u);
  EXPECT_EQ(ads->shows()[0], std::pair(AdKind::Rewarded, std::string()));
  ads->Watch();
  w.Frames(1);
  EXPECT_EQ(KX_API::GetCurrency(), 50);
  for (const char* text : {"LoadAd", "Loaded", "Opened", "ClosedEvent"}) EXPECT_TRUE(Logged(text)) << text;
  // A load it did not ask for is not shown, and a failed load of its own is tried again after 2 s.
  ads::Sdk::Rewarded().Load();
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(2);
  EXPECT_EQ(ads->shows().size(), 1u);
  // Uses up the ready ad by closing it unwatched, before the loader makes its own request.
  ads->Show(AdKind::Rewarded, "");
  w.Frames(2);
  ads->Close();
  w.Frames(1);
  loader->LoadRewardAd();
  ads->FailLoad(AdKind::Rewarded, "No fill");
  w.Frames(1);
  EXPECT_EQ(loader->retryAttempt, 1);
  const int before = Loads(AdKind::Rewarded);
  w.Advance(2.1);
  EXPECT_EQ(Loads(AdKind::Rewarded), before + 1);
}

TEST_F(SimpleAdLoadersTest, AdsManagerPaysOneRewardPerWatchedAdHowOftenTheButtonIsUsed) {
  auto* manager = InScene<game::AdsManager>();
  EXPECT_EQ(ads->calls().front(), "initialize");
  manager->showRewarded();
  manager->showRewarded();
  EXPECT_EQ(Loads(AdKind::Rewarded), 2);  // the rewarded button asks for a rewarded ad
  ads->CompleteLoad(AdKind::Rewarded);
  w.Frames(1);
  // This third press finds an ad ready. Three presses and one watched ad must pay 50, not 150.
  manager->showRewarded();
  w.Frames(2);
  ads->Watch();
  w.Frames(1);
  EXPECT_EQ(KX_API::GetCurrency(), 50);
  // The interstitial button shows only a loaded one.
  manager->showInterstitial();
  // Checked before the load completes, so the later match can only come from the second press.
  EXPECT_FALSE(Logged("INTERSLTİAL ISLOADED TRUE"));
  ads->CompleteLoad(AdKind::Interstitial);
  w.Frames(1);
  manager->showInterstitial();
  EXPECT_TRUE(Logged("INTERSLTİAL ISLOADED TRUE"));
  manager->ShowDebugger();
  EXPECT_EQ(ads->calls().back(), "debugger");
}

TEST_F(SimpleAdLoadersTest, BannerShowsOneOfItsBannersOrNoneByASeededDraw) {
  struct Case {
    int ratio;
    int listed;          // banners listed; the banner object has 3 children
    std::set<int> seen;  // outcomes expected over many draws: banner index, 3 for none, -1 for removed
  };
  // Ratio 0 must always leave a banner, while ratio 2 also allows none or removal. With 5 listed
  // but 3 children, the result must still be one of the children.
  const Case cases[] = {{0, 3, {0, 1, 2}}, {2, 3, {0, 1, 2, 3, -1}}, {0, 5, {0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    // Reseeding for each case makes its 60 draws repeatable and independent of the other cases.
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int round = 0; round < 60; ++round) {
      // A Ref tests false once the object is destroyed, which is how removal is detected below.
      engine::Ref<engine::GameObject> banner;
      InScene<game::Banner_Random>([&](game::Banner_Random& b) {
        banner = &b.gameObject();
        for (int i = 0; i < 3; ++i) {
          auto* child = b.world().CreateObject("Banner" + std::to_string(i), &b.transform());
          // Children start inactive, so an active one later proves the component switched it on.
          child->SetActive(false);
        }
        b.bannerObjects.resize(static_cast<size_t>(c.listed));
        b.ratio = c.ratio;
      });
      w.Frames(1);
      if (!banner) {
        seen.insert(-1);
        continue;
      }
      int shown = 3;
      for (auto* t : banner->transform().children()) {
        EXPECT_TRUE(t->gameObject().activeSelf()) << "a banner not drawn is removed";
        // The index is the name's last digit, so "Banner2" gives 2; this holds for single digits
        // only.
        shown = t->gameObject().name.back() - '0';
      }
      EXPECT_LE(banner->transform().childCount(), 1);
      seen.insert(shown);
    }
    // Equality works both ways: an outcome never drawn fails as much as an unexpected one.
    EXPECT_EQ(seen, c.seen);
  }
}

}  // namespace
