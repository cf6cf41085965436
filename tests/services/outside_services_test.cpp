/*
 * Loads a menu that holds only the service objects and checks what they do with the social SDK,
 * the analytics SDK and the social page buttons. Both SDKs keep their state in statics, outside
 * the test world, so the fixture resets them around each test. Results are read from SDK counters,
 * the log, a file of JSON lines and the list of opened addresses.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/button.h"
#include "platform/social/social_sdk.h"
#include "scenes/menu/menu_pages.h"
#include "services/SocialPanel.h"

using analytics::AnalyticsSdk;
using social::SocialSdk;

namespace {

class OutsideServicesTest : public adstest::AdsTest {
 protected:
  // The opened addresses are also kept outside the world; taking them empties the list, so a test
  // sees only its own.
  void SetUp() override {
    AdsTest::SetUp();
    SocialSdk::Reset();
    AnalyticsSdk::Reset();
    engine::Application::TakeOpenedUrls();
    builders[0] = [this](engine::World& world) {
      auto* canvas = world.CreateObject("MenuCanvas");
      // The services need just the world and the canvas; the other page parts stay null.
      scenes::MenuPage page{world, canvas, nullptr, nullptr, nullptr};
      scenes::BuildMenuServices(page);
    };
  }
  void TearDown() override {
    AnalyticsSdk::Reset();
    SocialSdk::Reset();
    // The path is empty in tests that write no analytics, and then there is nothing to remove.
    if (!analyticsFile.empty()) std::filesystem::remove(analyticsFile);
    AdsTest::TearDown();
  }
  std::filesystem::path analyticsFile;
};

// Start-up happens once per run, while activation is reported per load: after three loads the
// counts are 1 and 3.
TEST_F(OutsideServicesTest, SocialServiceStartsOnceAndHearsOfEveryMenuLoad) {
  for (int load = 1; load <= 3; ++load) {
    Load(0);
    EXPECT_EQ(SocialSdk::initCount(), 1);
    EXPECT_EQ(SocialSdk::activationCount(), load);
  }
}

TEST_F(OutsideServicesTest, AFailedSocialStartIsLoggedAndTheMenuGoesOn) {
  // Resets again, this time so that the next start fails; it has to come before the load that
  // triggers it.
  SocialSdk::Reset(true);
  Load(0);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Social SDK", engine::LogLevel::Error));
  EXPECT_EQ(SocialSdk::activationCount(), 0);
  EXPECT_TRUE(w.Active("PrivacyPanel"));
}

TEST_F(OutsideServicesTest, AnalyticsStartsWithTheMenuAndWritesJsonLinesOnly) {
  // The process id keeps test processes that run side by side from writing to the same file.
  analyticsFile = std::filesystem::temp_directory_path() / ("st_analytics_" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(analyticsFile);
  // Set before the menu loads, otherwise the session_start line would not land in this file.
  AnalyticsSdk::SetOutputFile(analyticsFile);
  Load(0);
  EXPECT_TRUE(AnalyticsSdk::IsInitialized());
  EXPECT_TRUE(w->FindIncludingInactive("Analytics")->activeSelf());
  Load(0);  // one session however often the menu loads
  AnalyticsSdk::LogEvent("race_won", {{"chapter", 3}});
  std::ifstream in(analyticsFile);
  std::string line;
  // parse throws on a line that is not JSON, which fails the test, so reaching the count already
  // proves the format.
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  // Two menu loads and one event give two lines: a second session_start would make it three.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "session_start");
  EXPECT_EQ(lines[1]["event"], "race_won");
  EXPECT_EQ(lines[1]["chapter"], 3);
  EXPECT_EQ(lines[1]["time"], "2026-01-05T12:00:00");
}

TEST_F(OutsideServicesTest, SocialButtonsOpenTheirPagesAndTheFourthDoesNothing) {
  Load(0);
  auto* panel = w->FindObjectOfType<game::SocialPanel>();
  ASSERT_NE(panel, nullptr);
  // No address set: each button looks unavailable and a tap opens nothing.
  for (const char* name : {"VideoPageButton", "ChatInviteButton", "PhotoPageButton"}) {
    EXPECT_FALSE(w->Find(name)->GetComponent<ui::Button>()->IsInteractable()) << name;
    EXPECT_FALSE(w.Click(name)) << name;
  }
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());
  panel->videoPageUrl = "https://video.example/c/maker";
  panel->chatInviteUrl = "https://chat.example/invite/abc";
  panel->photoPageUrl = "https://photo.example/maker";
  // The buttons take up the new addresses while a frame runs; a click before it would still find
  // them unavailable.
  w.Frames(1);
  ASSERT_TRUE(w.Click("VideoPageButton"));
  ASSERT_TRUE(w.Click("ChatInviteButton"));
  ASSERT_TRUE(w.Click("PhotoPageButton"));
  // Called directly; the list below has three addresses, so this call added none.
  panel->ShortVideo();
  EXPECT_EQ(engine::Application::TakeOpenedUrls(),
            (std::vector<std::string>{"https://video.example/c/maker", "https://chat.example/invite/abc", "https://photo.example/maker"}));
}

}  // namespace
