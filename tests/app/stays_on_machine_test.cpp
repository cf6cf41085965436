// Scenarios reach nothing off the machine: with every proxy variable pointing at a trap that counts what
// reaches it, a scenario that opens the calendar and searches a quick race sends the trap nothing.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/scenario.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/web.h"
#include "scenes/build.h"

namespace {

// Counts the connections made to a loopback port until it is destroyed.
class Trap {
 public:
  Trap() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 16) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        ++hits;
        ::close(c);  // the transfer fails: nothing is fetched
      }
    });
  }
  ~Trap() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  std::atomic<int> hits{0};

 private:
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ProxyEnv {
 public:
  explicit ProxyEnv(const std::string& proxy) {
    for (const char* v : kVars) ::setenv(v, proxy.c_str(), 1);
    for (const char* v : {"no_proxy", "NO_PROXY"}) ::unsetenv(v);
  }
  ~ProxyEnv() {
    for (const char* v : kVars) ::unsetenv(v);
  }

 private:
  static constexpr const char* kVars[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
};

void AwaitWeb() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine::Web::Pending() > 0 && std::chrono::steady_clock::now() < end) {
    engine::Web::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(StaysOnTheMachine, TheCalendarAndAQuickRaceSearchUseNoAddressOffTheMachine) {
  Trap trap;
  ASSERT_GT(trap.port(), 0);
  ProxyEnv env("http://127.0.0.1:" + std::to_string(trap.port()));
  // The trap works: a request to a name off the machine reaches it.
  for (const char* outside : {"http://streettuner.invalid/", "https://streettuner.invalid/"}) {
    SCOPED_TRACE(outside);
    const int before = trap.hits;
    engine::Web::Get(outside, [](const engine::WebResponse&) {}, 5);
    AwaitWeb();
    EXPECT_GT(trap.hits, before);
  }
  const int before = trap.hits;
  engine::testing::World w;
  scenes::RegisterBuild(w.world());
  std::ifstream in(std::string(ST_SOURCE_ASSETS) + "/../tests/scenarios/calendar_and_find_match.scn");
  ASSERT_TRUE(in.good());
  const app::ScenarioResult r = app::ScenarioPlayer(w.world()).Run(in, "calendar_and_find_match.scn");
  for (const auto& m : r.messages) ADD_FAILURE() << m;
  EXPECT_GT(r.passed, 0);
  EXPECT_EQ(trap.hits, before) << "a request went to an address off the machine";
  engine::Web::Shutdown();
}

}  // namespace
