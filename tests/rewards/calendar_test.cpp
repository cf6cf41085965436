/*
 * Checks the daily calendar from two sides: how the days since the last visit choose the claimable
 * tile, and how the date gets from a time service to the manager. The plain fixture sets the date
 * itself and then runs SetAllDays and DailyCheck. The web fixture reuses the same tiles but lets
 * the manager fetch from a local HTTP server, whose slow route waits on a shared flag. The last
 * date and the day count are kept in Prefs, so tests that loop over cases wipe them and the tile
 * list before each Build.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/time_server.h"
#include "economy/KX_API.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/web.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/Day.h"
#include "reward_fixtures.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Color;
using engine::Prefs;

// The background tells the state of a tile: locked, passed or already claimed, and open. The label
// goes with it, dark on an open or passed tile and white on a locked one.
const Color kLockedBg = Color::FromRgba255(65, 65, 65);
const Color kEarlierBg = Color::FromRgba255(181, 181, 181);
const Color kOpenBg = Color::FromRgba255(110, 235, 0);
const Color kDark = Color::FromRgba255(50, 50, 50);

// The amount counts for money and gold, the car index for car tiles. The index starts at 0, so car
// 4 is shown as "Car 5".
struct TileOffer {
  RewardType type;
  int amount, car;
};

// A calendar of day tiles as the menu builds it: each tile a button with a background and a label first.
class CalendarTest : public ::testing::Test {
 protected:
  // Four tiles make one cycle, which the expected positions in the tests below count on. No frame
  // is run here, so a web test can still set the addresses before the manager starts.
  void Build(std::vector<TileOffer> offers = {{RewardType::Money, 1000, 0},
                                           {RewardType::Gold, 20, 0},
                                           {RewardType::Car, 0, 4},
                                           {RewardType::Money, 5000, 0}}) {
    engine::World& world = w.world();
    auto* canvas = scenes::Canvas(world, "Canvas");
    manager = world.CreateObject("DailyRewards")->AddComponent<DailyRewardsManager>();
    auto* parent = scenes::UiNode(world, canvas, "Days", {0, 0, 1000, 200});
    manager->daysParent = parent;
    cash = scenes::Label(world, canvas, "Cash", "", {0, 0, 10, 10});
    gold = scenes::Label(world, canvas, "Gold", "", {0, 0, 10, 10});
    for (size_t i = 0; i < offers.size(); ++i) {
      auto* tile = scenes::UiNode(world, parent, "Day" + std::to_string(i + 1), {0, 0, 100, 100});
      tile->AddComponent<ui::Image>();
      tile->AddComponent<ui::Button>();
      auto* label = scenes::Label(world, tile, "Label", "", {0, 0, 100, 30});
      auto* day = tile->AddComponent<Day>();
      day->rewardType = offers[i].type;
      day->rewardAmount = offers[i].amount;
      day->carIndex = offers[i].car;
      day->dailyRewardsManager = manager;
      day->moneyText = cash;
      day->goldText = gold;
      day->dayCountText = label;
      day->rewardText = scenes::Label(world, tile, "Reward", "", {0, 0, 100, 30});
      day->goldColor = {1, 0.8f, 0, 1};
      day->moneyColor = {0, 1, 0, 1};
      day->carColor = {0, 0, 1, 1};
      // The collect button is stored as an object; its image takes the colour of the tile's reward
      // kind, which is why each colour above is different.
      day->collectButton = &scenes::Panel(world, tile, "Collect", {0, 0, 10, 10}, Color::White)->gameObject();
      day->goldIcon = scenes::Panel(world, tile, "GoldIcon", {0, 0, 10, 10}, Color::White);
      day->moneyIcon = scenes::Panel(world, tile, "MoneyIcon", {0, 0, 10, 10}, Color::White);
      day->CarIcon = scenes::Panel(world, tile, "CarIcon", {0, 0, 10, 10}, Color::White);
      // The pointer is captured by copy, because the loop variable is gone by the time the tile is
      // clicked.
      tile->GetComponent<ui::Button>()->onClick.AddListener([day] { day->OnClickedButton(); });
      days.push_back(day);
    }
  }
  // Opens the calendar on `date` as the time service told it.
  void Open(const std::string& date) {
    // The date has to be in place before DailyCheck, which measures it against the stored one.
    manager->sDate = date;
    manager->SetAllDays();
    manager->DailyCheck();
  }
  ui::Button* Btn(int i) { return days[static_cast<size_t>(i)]->GetComponent<ui::Button>(); }
  Color Bg(int i) { return days[static_cast<size_t>(i)]->GetComponent<ui::Image>()->color; }
  Color Fg(int i) { return days[static_cast<size_t>(i)]->dayCountText->color; }
  // The positions of the claimable tiles.
  std::vector<int> Open() {
    // Positions start at 0, so {0} means the tile labelled "DAY 1", and an empty result means that
    // nothing can be claimed.
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(days.size()); ++i)
      if (Btn(i)->interactable) out.push_back(i);
    return out;
  }
  // Click returns false on a tile that is not interactable, so claiming a locked tile fails the
  // test. The assertion leaves only this helper, and the calling test runs on.
  void Claim(int i) { ASSERT_TRUE(Btn(i)->Click()) << "tile " << i; }

  engine::testing::World w;
  DailyRewardsManager* manager = nullptr;
  ui::Text *cash = nullptr, *gold = nullptr;
  // Build appends here and does not clear it, so a test that builds again must empty it first or
  // the helpers would still read the old tiles.
  std::vector<Day*> days;
};

TEST_F(CalendarTest, TilesShowTheirDayRewardAndIcon) {
  Build();
  manager->SetAllDays();
  EXPECT_EQ(days[0]->dayCountText->text, "DAY 1");
  EXPECT_EQ(days[3]->dayCountText->text, "DAY 4");
  EXPECT_EQ(days[0]->rewardText->text, "1,000");
  EXPECT_EQ(days[1]->rewardText->text, "20");
  EXPECT_EQ(days[2]->rewardText->text, "Car 5");
  EXPECT_TRUE(days[2]->isCarReward);
  EXPECT_FALSE(days[0]->isCarReward);
  EXPECT_TRUE(days[1]->goldIcon->gameObject().activeSelf());
  EXPECT_FALSE(days[1]->moneyIcon->gameObject().activeSelf());
  EXPECT_FALSE(days[1]->CarIcon->gameObject().activeSelf());
  EXPECT_TRUE(days[2]->CarIcon->gameObject().activeSelf());
  EXPECT_EQ(days[1]->collectButton->GetComponent<ui::Image>()->color, (Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(days[2]->collectButton->GetComponent<ui::Image>()->color, (Color{0, 0, 1, 1}));
}

TEST_F(CalendarTest, FirstOpeningOpensDayOneAndAClaimPaysOnce) {
  Build();
  engine::LogCapture log;
  Open("2026-01-05");
  EXPECT_TRUE(log.Contains("FirstGame"));
  EXPECT_EQ(Open(), std::vector<int>{0});
  EXPECT_EQ(Bg(0), kOpenBg);
  EXPECT_EQ(Fg(0), kDark);
  EXPECT_EQ(Bg(1), kLockedBg);
  EXPECT_EQ(Fg(1), Color::White);
  // The date and the count are stored when the calendar opens, not when the tile is claimed.
  // Whether day 1 has been taken must therefore be known apart from them, as the next opening
  // shows.
  EXPECT_EQ(Prefs::GetString("PlayDateOld"), "2026-01-05");
  EXPECT_EQ(Prefs::GetInt("PlayGameCount"), 1);

  // Closed and opened again before the claim: day 1 is still there to take.
  Open("2026-01-05");
  EXPECT_EQ(Open(), std::vector<int>{0});

  Claim(0);
  EXPECT_EQ(KX_API::GetCurrency(), 1000);
  EXPECT_EQ(cash->text, "1,000");
  // A claim refreshes both balance labels, and a zero balance is padded to two digits.
  EXPECT_EQ(gold->text, "00");
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(Bg(0), kEarlierBg);
  EXPECT_EQ(Fg(0), kDark);
  EXPECT_EQ(Bg(1), kLockedBg);
  // Opened again the same day: nothing more to take.
  Open("2026-01-05");
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Btn(0)->Click());
  EXPECT_EQ(KX_API::GetCurrency(), 1000);
}

// A gap of one day opens the tile at position count and then adds one to the count: with count 1,
// tile 1 opens and the count becomes 2. A longer gap opens tile 0 and leaves the count alone. A
// stored date later than today opens nothing and is not overwritten.
TEST_F(CalendarTest, DaysApartDecideTheTile) {
  struct Case {
    const char* what;
    std::string stored;  // "PlayDateOld"
    int count;           // "PlayGameCount"
    std::string today;
    std::vector<int> open;
    int countAfter;
    std::string storedAfter;
    std::vector<int> earlier;
  };
  // The edges of the count are here too. A count of 4 points past the four tiles, so tile 0 opens
  // and the count restarts at 1, while a count of 0 opens nothing and stays 0.
  const Case cases[] = {
      {"next day opens the tile at the count", "2026-01-04", 1, "2026-01-05", {1}, 2, "2026-01-05", {0}},
      {"older date form is read back", "1/4/2026 12:00:00 AM", 2, "2026-01-05", {2}, 3, "2026-01-05", {0, 1}},
      {"across a month end", "2026-01-31", 1, "2026-02-01", {1}, 2, "2026-02-01", {0}},
      {"two days apart: day 1 again, the count stays", "2026-01-03", 2, "2026-01-05", {0}, 2, "2026-01-05", {0, 1}},
      {"three days apart", "2026-01-02", 3, "2026-01-05", {0}, 3, "2026-01-05", {0, 1, 2}},
      {"past the last tile the cycle starts again", "2026-01-04", 4, "2026-01-05", {0}, 1, "2026-01-05", {0, 1, 2, 3}},
      {"a count of 0 opens nothing", "2026-01-04", 0, "2026-01-05", {}, 0, "2026-01-05", {}},
      {"unreadable stored date counts as a long absence", "someday", 2, "2026-01-05", {0}, 2, "2026-01-05", {0, 1}},
      {"stored date after today: nothing moves", "2026-01-09", 2, "2026-01-05", {}, 2, "2026-01-09", {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this wipe the date and count of the case before would carry over, and Build would
    // add its tiles behind the old ones.
    Prefs::DeleteAll();
    days.clear();
    Build();
    Prefs::SetString("PlayDateOld", c.stored);
    Prefs::SetInt("PlayGameCount", c.count);
    Open(c.today);
    EXPECT_EQ(Open(), c.open);
    for (int i : c.open) EXPECT_EQ(Bg(i), kOpenBg);
    EXPECT_EQ(Prefs::GetInt("PlayGameCount"), c.countAfter);
    EXPECT_EQ(Prefs::GetString("PlayDateOld"), c.storedAfter);
    for (int i : c.earlier) {
      // After a long gap or a restarted cycle, tile 0 is both below the count and open; the open
      // colour wins, so it is left out of this check.
      if (std::find(c.open.begin(), c.open.end(), i) != c.open.end()) continue;
      EXPECT_EQ(Bg(i), kEarlierBg) << "tile " << i;
    }
  }
}

// The count runs 1, 2, 3 on the first three days and stays 3 over the gap. The day after the gap
// therefore opens tile 3, and the count becomes 4.
TEST_F(CalendarTest, AWeekOfPlayAndAGap) {
  Build();
  Open("2026-01-05");
  Claim(0);
  Open("2026-01-06");
  EXPECT_EQ(Open(), std::vector<int>{1});
  Claim(1);
  EXPECT_EQ(KX_API::GetGold(), 20);
  EXPECT_EQ(gold->text, "20");
  Open("2026-01-07");
  Claim(2);
  EXPECT_TRUE(KX_API::OwnedVehicle(4));
  // Three days away: day 1 pays again, then the next day goes on at the count.
  Open("2026-01-10");
  EXPECT_EQ(Open(), std::vector<int>{0});
  Claim(0);
  // Day 1 has paid its 1000 twice, on the 5th and again on the 10th.
  EXPECT_EQ(KX_API::GetCurrency(), 2000);
  Open("2026-01-11");
  EXPECT_EQ(Open(), std::vector<int>{3});
  EXPECT_EQ(Prefs::GetInt("PlayGameCount"), 4);
}

TEST_F(CalendarTest, WithoutADateEveryTileIsLockedAndNothingIsStored) {
  // The texts fail in different ways: nothing at all, a date in the right form with month 13, and
  // ten characters, the length of a date, that hold no date.
  for (const std::string& date : {std::string(""), std::string("2026-13-01"), std::string("yesterday!")}) {
    SCOPED_TRACE(date);
    Prefs::DeleteAll();
    days.clear();
    Build();
    Open(date);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Bg(0), kLockedBg);
    // With nothing stored, a later opening with a good date still counts as the first one.
    EXPECT_FALSE(Prefs::HasKey("PlayDateOld"));
    EXPECT_FALSE(Prefs::HasKey("PlayGameCount"));
  }
}

TEST_F(CalendarTest, ACarOutsideTheListIsSkippedWithALogLine) {
  Build({{RewardType::Car, 0, 99}});
  Open("2026-01-05");
  // Capturing starts after the opening, so the error can only come from the claim.
  engine::LogCapture log;
  Claim(0);
  EXPECT_TRUE(log.Contains("car 99", engine::LogLevel::Error));
  EXPECT_TRUE(KX_API::UnlockedVehicles().empty() || !KX_API::OwnedVehicle(99));
  // The tile is used up even though no car was given, so a bad index does not leave it claimable
  // for ever.
  EXPECT_TRUE(Open().empty());
}

// The result is the date part of the "currentDateTime" value, with time and offset dropped and no
// conversion: "2026-12-18T07:12-05:00" gives "2026-12-18". Spaces around the colon are accepted. A
// missing, short or null value, or a day that does not exist such as 30 February, gives an empty
// string.
TEST(CalendarDates, TheDateIsTakenFromTheTimeServiceAnswer) {
  struct Case {
    const char* answer;
    const char* date;
  };
  const Case cases[] = {
      {R"({"$id":"1","currentDateTime":"2026-12-18T07:12-05:00","utcOffset":"-05:00"})", "2026-12-18"},
      {R"({"currentDateTime" : "2026-02-28T00:00Z"})", "2026-02-28"},
      {R"({"currentDateTime":"2026-12-18"})", "2026-12-18"},
      {R"({"utcOffset":"-05:00"})", ""},
      {R"({"currentDateTime":"2026-12"})", ""},
      {R"({"currentDateTime":"not a date at all"})", ""},
      {R"({"currentDateTime":"2026-02-30T00:00Z"})", ""},
      {R"({"currentDateTime":null})", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DailyRewardsManager::DateOf(c.answer), c.date) << c.answer;
}

// The probe and the time service served from loopback, one route per kind of answer.
class CalendarWebTest : public CalendarTest {
 protected:
  // One server serves the whole suite. The proxy variables are set first so that requests to the
  // loopback address are not sent through a proxy configured on the machine.
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    release_ = false;
    server_ = std::make_unique<httplib::Server>();
    auto& s = *server_;
    // The handler keeps only the pointer to the body, which is enough because the bodies are
    // string literals and outlive the server.
    auto text = [](const char* body, int status = 200) {
      return [body, status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
      };
    };
    s.Get("/probe", text("<html>hello</html>"));
    s.Get("/empty", text(""));
    s.Get("/missing", text("not here", 404));
    s.Get("/api/json/est/now", text(R"({"$id":"1","currentDateTime":"2026-01-05T07:00-05:00","dayOfTheWeek":"Monday"})"));
    s.Get("/nomarker", text(R"({"$id":"1","utcOffset":"-05:00"})"));
    s.Get("/short", text(R"({"currentDateTime":"2026-0)"));
    s.Get("/nondate", text(R"({"currentDateTime":"Monday, 5 Jan"})"));
    // Holds the answer until released, but for no more than 300 x 10 ms = 3 seconds, so a test
    // that never releases it cannot block the server for good.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content(R"({"currentDateTime":"2026-01-05T07:00-05:00"})", "application/json");
    });
    // The system picks a free port. Binding before the thread starts means port_ is known before a
    // test builds an address from it.
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([] { server_->listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static void TearDownTestSuite() {
    // The order matters: a waiting slow handler is let go first, then the server stops and its
    // thread is joined, and only then is the server object destroyed, since the thread runs inside
    // it.
    release_ = true;
    server_->stop();
    thread_.join();
    server_.reset();
  }
  void TearDown() override { release_ = true; }
  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Starts the manager with the two addresses and waits for its answers.
  void Fetch(const std::string& probe, const std::string& date, double timeout = 10) {
    // The addresses and the time-out must be set between Build and the first frame, because the
    // manager starts its requests in that frame.
    Build();
    manager->url = probe;
    manager->urlDate = date;
    manager->timeoutSeconds = timeout;
    w.Frames(1);
    ASSERT_TRUE(testing::FramesUntil(w, [&] { return !manager->fetching(); }));
  }

  static inline std::unique_ptr<httplib::Server> server_;
  static inline std::thread thread_;
  static inline int port_ = 0;
  // Atomic because the tests write it while a server thread reads it in the slow route.
  static inline std::atomic<bool> release_{false};
};

TEST_F(CalendarWebTest, AGoodDateOpensDayOne) {
  engine::LogCapture log;
  Fetch(Url("/probe"), Url("/api/json/est/now"));
  // This line speaks for the probe alone; it is also logged when the date request after it fails.
  EXPECT_TRUE(log.Contains("Success Internet"));
  EXPECT_EQ(manager->sDate, "2026-01-05");
  manager->SetAllDays();
  manager->DailyCheck();
  EXPECT_EQ(Open(), std::vector<int>{0});
  EXPECT_EQ(Prefs::GetString("PlayDateOld"), "2026-01-05");
}

TEST_F(CalendarWebTest, OfflineOrUnusableAnswersKeepTheCalendarLocked) {
  struct Case {
    const char* what;
    std::string probe, date;
    double timeout;
    bool probeOk;
  };
  // A loopback service that has stopped: its port refuses.
  app::LoopbackTimeServer stopped;
  ASSERT_TRUE(stopped.Start());
  stopped.Stop();
  const std::string refused = stopped.ProbeUrl();
  // The first three cases pair a failing probe with a good date route, so an empty sDate shows
  // that the date is not used without the probe. In the others the probe succeeds and the date
  // request fails.
  const Case cases[] = {
      {"probe refused", refused, Url("/api/json/est/now"), 10, false},
      {"probe 404 with a body", Url("/missing"), Url("/api/json/est/now"), 10, false},
      {"probe answers empty", Url("/empty"), Url("/api/json/est/now"), 10, false},
      {"date refused", Url("/probe"), refused, 10, true},
      {"date 404 with a body", Url("/probe"), Url("/missing"), 10, true},
      {"date empty", Url("/probe"), Url("/empty"), 10, true},
      {"no marker", Url("/probe"), Url("/nomarker"), 10, true},
      {"short marker", Url("/probe"), Url("/short"), 10, true},
      {"not a date", Url("/probe"), Url("/nondate"), 10, true},
      {"slow answer past the time-out", Url("/probe"), Url("/slow"), 0.3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::DeleteAll();
    days.clear();
    // Each case ends by releasing the slow route, so it has to be armed again for the next one.
    // The 0.3 second time-out then runs out well before the 3 seconds of the route.
    release_ = false;
    engine::LogCapture log;
    Fetch(c.probe, c.date, c.timeout);
    EXPECT_EQ(log.Contains("Success Internet"), c.probeOk);
    EXPECT_EQ(manager->sDate, "");
    manager->SetAllDays();
    manager->DailyCheck();
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(Prefs::HasKey("PlayDateOld"));
    EXPECT_FALSE(Prefs::HasKey("PlayGameCount"));
    release_ = true;
    engine::Web::Shutdown();
  }
}

TEST_F(CalendarWebTest, BeforeASlowAnswerArrivesNothingOpensThenItDoes) {
  Build();
  manager->url = Url("/probe");
  manager->urlDate = Url("/slow");
  w.Frames(1);
  ASSERT_TRUE(testing::FramesUntil(w, [&] { return manager->fetching() && engine::Web::Pending() == 1; }));
  manager->SetAllDays();
  manager->DailyCheck();
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Prefs::HasKey("PlayDateOld"));
  release_ = true;
  // The test does not call SetAllDays or DailyCheck again, so the manager itself has to repeat the
  // check when the date arrives.
  ASSERT_TRUE(testing::FramesUntil(w, [&] { return !manager->fetching(); }));
  EXPECT_EQ(manager->sDate, "2026-01-05");
  // The calendar on screen caught up with the answer.
  EXPECT_EQ(Open(), std::vector<int>{0});
  EXPECT_EQ(Prefs::GetString("PlayDateOld"), "2026-01-05");
}

TEST_F(CalendarWebTest, TheOfflineNoticeShowsOnceTheFetchHasFailedNotWhileItRuns) {
  release_ = false;  // the date never comes: the request runs into its time-out
  Build();
  // The parent of daysParent is the canvas, so the notice sits beside the tiles' node and not
  // among the tiles.
  auto* notice = scenes::Label(w.world(), &manager->daysParent->transform().parent()->gameObject(), "Offline", "", {0, 0, 10, 10});
  notice->gameObject().SetActive(false);
  manager->offlineNotice = &notice->gameObject();
  manager->url = Url("/probe");
  manager->urlDate = Url("/slow");
  manager->timeoutSeconds = 0.3;
  w.Frames(1);
  ASSERT_TRUE(testing::FramesUntil(w, [&] { return manager->fetching() && engine::Web::Pending() == 1; }));
  manager->SetAllDays();
  manager->DailyCheck();  // the calendar opened while the date is on its way: locked, no notice yet
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(notice->gameObject().activeSelf());
  // The notice has to appear from the end of the fetch alone, as the calendar is not opened a
  // second time.
  ASSERT_TRUE(testing::FramesUntil(w, [&] { return !manager->fetching(); }));
  EXPECT_TRUE(notice->gameObject().activeSelf()) << "the calendar on screen says why once the fetch has failed";
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Prefs::HasKey("PlayDateOld"));
}

TEST_F(CalendarWebTest, AManagerDestroyedMidRequestGetsNoAnswer) {
  Build();
  manager->url = Url("/probe");
  manager->urlDate = Url("/slow");
  w.Frames(1);
  w->Destroy(&manager->gameObject());
  w.Frames(1);
  EXPECT_EQ(DailyRewardsManager::Instance(), nullptr);
  release_ = true;
  for (int i = 0; i < 20; ++i) w.Frames(1);  // a late answer must not touch the gone manager
  // Nothing pending shows that the request of the destroyed manager was not left open.
  EXPECT_EQ(engine::Web::Pending(), 0u);
}

}  // namespace
}  // namespace game
