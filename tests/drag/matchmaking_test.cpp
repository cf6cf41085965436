/*
 * Runs quick race matchmaking on the real menu scene: match and opponent draws, the connectivity
 * probe over loopback HTTP, the search panels, and one whole race from scenario files. The stored
 * keys tie the steps together: QuickRaceLevel selects the match, and a draw writes GameMode and
 * QuickRaceAICarName. Draw tests set a table and the shown car's torque, then call Check directly;
 * panel tests click buttons. Simulated time moves with Frames and Advance, while the probe's
 * answer arrives in real time, so those tests wait for it on the steady clock.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/scenario.h"
#include "drag/DragTables.h"
#include "drag/MultiplayerMatchSystem.h"
#include "drag/QuickRaceSettings.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/web.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/build.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::MultiplayerDragRace;
using game::MultiplayerMatchSystem;
using namespace std::chrono_literals;

namespace {

// The connectivity probe's far end on 127.0.0.1: an answer, an error, and an answer held back.
class ProbeServer {
 public:
  // The proxy variables are set before any request, so a client that honours them goes straight to
  // loopback. The wait for the listener ends after 5 s without failing, which is why the test
  // checks running() itself.
  ProbeServer() {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server_.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    // Holds the answer until the destructor releases it or 3 s pass. The case that uses it has a
    // 0.3 s time-out, so the client has given up long before.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, 3s, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    // Binding before the thread starts fixes port_ before Url can read it, and taking any free
    // port avoids clashes with other processes.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  }
  // The release comes before the stop, because a handler still waiting in /slow would otherwise
  // hold up the end for up to 3 s. The join keeps the thread from outliving the members it uses.
  ~ProbeServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool running() { return server_.is_running(); }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  int port_ = 0;
};

// Names carry the index, so "Pool1" in an expectation means the second torque passed in. lo and hi
// bound the ratio of an opponent's torque to that of the player's car.
MultiplayerDragRace Table(int matches, std::vector<float> torques, float lo = 0.8f, float hi = 1.2f) {
  MultiplayerDragRace t;
  for (int i = 0; i < matches; ++i)
    t.matches.push_back({"Road1_400", lo, hi, "", "Racer" + std::to_string(i), "Model" + std::to_string(i)});
  for (size_t i = 0; i < torques.size(); ++i) t.cars.push_back({"Pool" + std::to_string(i), "Car_KestrelHatch", torques[i]});
  return t;
}

class MatchmakingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterBuild(w.world());
    Prefs::SetString("Username", "Tess");
    Prefs::SetInt("CardDay", 15);  // every daily card drawn: no card panel over the menu
  }
  void TearDown() override { engine::Web::Shutdown(); }
  // Loads the menu afresh, so a pointer from an earlier call is stale and the table has to be set
  // again on the new component. It uses EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  MultiplayerMatchSystem* Menu() {
    EXPECT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    auto* m = w->FindObjectOfType<MultiplayerMatchSystem>(true);
    EXPECT_NE(m, nullptr);
    w.Frames(2);
    return m;
  }
  vehicle::VDX_CarController* ShownCar() {
    auto* s = vehicle::VDX_SceneManager::Find(w.world());
    return s ? s->activePlayerVehicle.get() : nullptr;
  }
  // Frames until a panel after the probe shows (the answer comes in real time); false after 5 s.
  bool AwaitProbe() {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!w.Active("QuickRaceSearchingPanel") && !w.Active("QuickRaceNotConnectedPanel")) {
      if (std::chrono::steady_clock::now() > end) return false;
      w.Frames(1);
      // Without the sleep the frames would spin through simulated time while the answer still
      // needs real time.
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  engine::testing::World w;
};

TEST_F(MatchmakingTest, SeriesIsPlayedInOrderThenDrawnAtRandomOnceCompleted) {
  const MultiplayerDragRace table = Table(10, {100, 160, 200});
  // First launch: the level is created as 0 and the first draw plays match 0.
  auto* m = Menu();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(GuardedPrefs::HasKey("QuickRaceLevel"));
  EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), 0);
  m->multiplayerDragRace = &table;
  // The band for 160 is 128 to 192, which leaves out 100 and 200.
  ShownCar()->maxEngineTorque = 160;
  m->Check();
  EXPECT_EQ(m->drawnMatch(), 0);
  EXPECT_EQ(Prefs::GetString("GameMode"), "QuickRace");
  EXPECT_EQ(Prefs::GetString("QuickRaceAICarName"), "Pool1");  // the only car within 0.8..1.2 of 160
  GuardedPrefs::SetInt("QuickRaceLevel", 4);
  m->Check();
  EXPECT_EQ(m->drawnMatch(), 4);
  EXPECT_FALSE(Prefs::HasKey("isMultiplayerMatchCompleted"));

  // The last match won: the next menu start marks the series completed, and draws go random.
  GuardedPrefs::SetInt("QuickRaceLevel", 10);
  // The menu start compares the level with the table before the test can set the pointer on the
  // new component, so the ten-match table must already be in the resources. Level 10 is then one
  // past the last match, 9.
  engine::Resources::Put("MultiplayerDragRace", table);
  m = Menu();
  m->multiplayerDragRace = &table;
  EXPECT_EQ(Prefs::GetInt("isMultiplayerMatchCompleted"), 1);
  std::set<int> seen;
  // With ten equally likely matches, 60 draws giving five or fewer different ones is practically
  // impossible, so the check on seen does not depend on luck.
  for (int i = 0; i < 60; ++i) {
    ShownCar()->maxEngineTorque = 160;
    m->Check();
    ASSERT_GE(m->drawnMatch(), 0);
    ASSERT_LT(m->drawnMatch(), 10);
    EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), m->drawnMatch());
    seen.insert(m->drawnMatch());
  }
  EXPECT_GT(seen.size(), 5u);
  // Drops the table put in above, so that later tests do not get it from the cache.
  engine::Resources::ClearCache();
}

TEST_F(MatchmakingTest, OutOfRangeLevelBecomesARandomStoredMatch) {
  const MultiplayerDragRace table = Table(3, {160});
  auto* m = Menu();
  m->multiplayerDragRace = &table;
  ShownCar()->maxEngineTorque = 160;
  // One value below and one above the valid indices 0 to 2. The level is stored again as the drawn
  // index, so the next read is in range.
  for (int bad : {-2, 7}) {
    SCOPED_TRACE(bad);
    GuardedPrefs::SetInt("QuickRaceLevel", bad);
    m->Check();
    ASSERT_GE(m->drawnMatch(), 0);
    EXPECT_LT(m->drawnMatch(), 3);
    EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), m->drawnMatch());
  }
}

TEST_F(MatchmakingTest, BandIncludesBothEndsAndAnEmptyBandTakesTheNearestCar) {
  auto* m = Menu();
  ShownCar()->maxEngineTorque = 400;
  struct Case {
    std::vector<float> pool;
    std::vector<std::string> candidates;
  };
  // For a torque of 400 the band is 320 to 480, so 319 and 481 miss it by one while both ends
  // count.
  const Case cases[] = {{{319, 320, 400, 480, 481}, {"Pool1", "Pool2", "Pool3"}},
                        // Nothing within 320..480: the nearest ratio (500 / 400 is 0.05 past the top) stands in.
                        {{100, 500, 600}, {"Pool1"}}};
  for (const Case& c : cases) {
    const MultiplayerDragRace table = Table(1, c.pool);
    m->multiplayerDragRace = &table;
    GuardedPrefs::SetInt("QuickRaceLevel", 0);
    m->Check();
    // Each draw starts its own candidate list.
    EXPECT_EQ(m->carPool, c.candidates);
    // Which candidate gets picked is left open; it only has to come from the list.
    EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), m->aiCarName), c.candidates.end());
    EXPECT_EQ(Prefs::GetString("QuickRaceAICarName"), m->aiCarName);
  }
}

TEST_F(MatchmakingTest, ProbeOpensTheSearchOrTheOfflinePanel) {
  ProbeServer server;
  ASSERT_TRUE(server.running());
  struct Case {
    const char* path;
    double timeout;
    bool online;
  };
  // A slow answer within the time-out still counts; past it the device counts as offline.
  // A time-out past what the web layer can wait is held to its longest, not converted out of range.
  for (const Case& c : {Case{"/ok", 10, true}, Case{"/ok", 1e300, true}, Case{"/down", 10, false}, Case{"/slow", 0.3, false}}) {
    SCOPED_TRACE(c.path);
    // An online case stores "QuickRace" here, which would make a following offline case fail its
    // check on the key.
    Prefs::DeleteKey("GameMode");
    auto* m = Menu();
    // Address and time-out have to be set before the clicks, since these start the probe.
    m->probeUrl = server.Url(c.path);
    m->probeTimeoutSeconds = c.timeout;
    ASSERT_TRUE(w.Click("QuickRaceButton"));
    ASSERT_TRUE(w.Click("FindMatchButton"));
    w.Advance(0.9);
    EXPECT_TRUE(w.Active("QuickRaceConnectionPanel"));  // the probe waits 1 s first
    ASSERT_TRUE(AwaitProbe());
    EXPECT_FALSE(w.Active("QuickRaceConnectionPanel"));
    EXPECT_EQ(w.Active("QuickRaceSearchingPanel"), c.online);
    EXPECT_EQ(w.Active("QuickRaceNotConnectedPanel"), !c.online);
    if (!c.online) {
      // The key may exist with another value; only "QuickRace" would mean that a draw took place.
      EXPECT_FALSE(Prefs::HasKey("GameMode") && Prefs::GetString("GameMode") == "QuickRace");
      continue;
    }
    const std::string estimate = w.Text("EstimatedTimeText");
    ASSERT_EQ(estimate.rfind("00:", 0), 0u);
    const int seconds = std::stoi(estimate.substr(3));
    EXPECT_GE(seconds, 10);
    EXPECT_LE(seconds, 19);
    // The estimate shown is ten seconds above the time by which the match must be up: "00:14"
    // means at most 4 s. The extra 0.05 s covers the last frame.
    w.Advance(seconds - 10 + 0.05);
    EXPECT_TRUE(w.Active("QuickRaceMatchPanel"));
    EXPECT_EQ(w.Text("MatchUserNameText"), "Tess");
    const int drawn = GuardedPrefs::GetInt("QuickRaceLevel");
    // No table was set on the component in this test, so the drawn index refers to the shared
    // instance.
    EXPECT_EQ(w.Text("MatchPlayerNameText"), MultiplayerDragRace::Instance()->matches[static_cast<size_t>(drawn)].racerName);
    EXPECT_EQ(Prefs::GetString("GameMode"), "QuickRace");
  }
}

TEST_F(MatchmakingTest, CancelStopsTheSearchAndLeavesTheKeys) {
  ProbeServer server;
  Prefs::SetString("GameMode", "MainMenu");
  auto* m = Menu();
  m->probeUrl = server.Url("/ok");
  ASSERT_TRUE(w.Click("QuickRaceButton"));
  ASSERT_TRUE(w.Click("FindMatchButton"));
  w.Advance(1.1);
  ASSERT_TRUE(AwaitProbe());
  ASSERT_TRUE(w.Click("CancelSearchButton"));
  EXPECT_TRUE(w.Active("QuickRaceConnectionPanel"));
  // Longer than the longest search, which is 19 - 10 = 9 s, so a search still running would have
  // opened the match panel by now.
  w.Advance(12);
  EXPECT_FALSE(w.Active("QuickRaceMatchPanel"));
  // A draw writes both keys, so the old mode and the absent car name show that none happened.
  EXPECT_EQ(Prefs::GetString("GameMode"), "MainMenu");
  EXPECT_FALSE(Prefs::HasKey("QuickRaceAICarName"));
}

TEST(QuickRaceSettings, ShippedAddressIsTheGamesServer) {
  const auto* s = game::QuickRaceSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->connectivityProbeUrl, "http://127.0.0.1:27961/");
  EXPECT_DOUBLE_EQ(s->probeTimeoutSeconds, 10);
}

// A quick race found from the menu against the scenario's loopback server, raced and won: the series moves on.
TEST_F(MatchmakingTest, QuickRaceFromTheMenuIsFoundRacedAndWon) {
  // Both files run in the same world, so the second goes on where the first stopped. Each message
  // of a run becomes a test failure without ending the test.
  auto play = [&](const std::string& file) {
    std::ifstream in(std::string(ST_SOURCE_ASSETS) + "/../tests/scenarios/served/" + file);
    EXPECT_TRUE(in.good()) << file;
    auto r = app::ScenarioPlayer(w.world()).Run(in, file);
    for (const auto& msg : r.messages) ADD_FAILURE() << msg;
  };
  play("quick_race_find.scn");
  ASSERT_TRUE(AwaitProbe());
  play("quick_race_race.scn");
  // The win moves the level on from match 0 to 1.
  EXPECT_EQ(GuardedPrefs::GetInt("QuickRaceLevel"), 1);
  engine::Resources::ClearCache();
}

}  // namespace
