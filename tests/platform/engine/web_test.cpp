#include "platform/engine/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Polls until `done` holds or the time runs out; true when it held. Keeps a broken transfer from hanging the run.
template <class Pred>
bool PollUntil(Pred done, std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Web::Poll();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// A port on 127.0.0.1 that nothing listens on: bound for a moment to get a free number, then closed.
int ClosedLocalPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

// Local test server on an ephemeral loopback port, shared by the suite.
class WebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Loopback must never be routed through a proxy from the environment.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    releaseSlow_ = false;
    server_ = std::make_unique<httplib::Server>();
    auto& s = *server_;
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("down", "text/plain");
    });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(Web::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset > Web::kMaxBodyBytes * 2) {
          sink.done();
          return true;
        }
        const std::string chunk(64 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex_);
      slowCv_.wait_for(lock, 3s, [] { return releaseSlow_; });
      res.set_content("late", "text/plain");
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([] { server_->listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!s.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(s.is_running());
  }

  static void TearDownTestSuite() {
    {
      std::lock_guard lock(slowMutex_);
      releaseSlow_ = true;
    }
    slowCv_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }

  void TearDown() override {
    Web::Shutdown();
    EXPECT_EQ(Web::Pending(), 0u);
  }

  LogCapture quiet_;  // failure warnings are expected here

  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  static inline std::unique_ptr<httplib::Server> server_;
  static inline std::thread thread_;
  static inline int port_ = 0;
  static inline std::mutex slowMutex_;
  static inline std::condition_variable slowCv_;
  static inline bool releaseSlow_ = false;
};

TEST_F(WebTest, SuccessfulGetsDeliverBodyAndStatus) {
  struct Case {
    const char* path;
    const char* body;
  };
  const Case cases[] = {{"/ok", "hello"}, {"/hop", "hello"}};  // /hop follows one redirect
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    int calls = 0;
    WebResponse got;
    const WebHandle h = Web::Get(Url(c.path), [&](const WebResponse& r) {
      ++calls;
      got = r;
    });
    ASSERT_TRUE(PollUntil([&] { return calls > 0; }));
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, c.body);
    EXPECT_EQ(got.error, "");
    EXPECT_TRUE(h->Done());
    EXPECT_TRUE(h->Response().ok);
    for (int i = 0; i < 5; ++i) Web::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Web::Pending(), 0u);
  }
}

TEST_F(WebTest, FailuresReachTheCallback) {
  struct Case {
    std::string url;
    double timeout;
    long status;
    const char* body;
    const char* errorPart;
  };
  const Case cases[] = {
      {Url("/missing"), 10, 404, "nope", "404"},
      {Url("/broken"), 10, 503, "down", "503"},
      {Url("/slow"), 0.3, 0, "", "timed out"},
      {Url("/loop"), 10, 302, "", "redirect"},
      {Url("/big"), 10, 200, "", "larger than"},
      {Url("/big-chunked"), 10, 200, "", "larger than"},
      {"http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", 5, 0, "", "onnect"},
      {"ftp://127.0.0.1/file", 10, 0, "", "not allowed"},
      {"file:///etc/hostname", 10, 0, "", "not allowed"},
      {"not a url", 10, 0, "", "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture capture;
    bool called = false;
    WebResponse got;
    got.ok = true;
    Web::Get(c.url, [&](const WebResponse& r) {
      called = true;
      got = r;
    }, c.timeout);
    ASSERT_TRUE(PollUntil([&] { return called; }));
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.body, c.body);
    EXPECT_NE(got.error.find(c.errorPart), std::string::npos) << got.error;
    EXPECT_TRUE(capture.Contains("Web:", LogLevel::Warning));
  }
}

TEST_F(WebTest, CallbacksRunOnlyInsidePoll) {
  bool okCalled = false, badCalled = false;
  const WebHandle ok = Web::Get(Url("/ok"), [&](const WebResponse&) { okCalled = true; });
  const WebHandle bad = Web::Get("gopher://127.0.0.1/", [&](const WebResponse&) { badCalled = true; });
  // A refused URL is known at once, and the server answers quickly, but nothing is delivered without Poll.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(okCalled);
  EXPECT_FALSE(badCalled);
  EXPECT_FALSE(ok->Done());
  EXPECT_FALSE(bad->Done());
  EXPECT_EQ(Web::Pending(), 2u);
  Web::Poll();
  EXPECT_TRUE(badCalled);  // refused requests fail on the very next Poll
  EXPECT_TRUE(bad->Done());
  ASSERT_TRUE(PollUntil([&] { return okCalled; }));
}

TEST_F(WebTest, ThrowingCallbackDoesNotStopOthers) {
  LogCapture capture;
  int delivered = 0;
  Web::Get(Url("/ok"), [&](const WebResponse&) {
    ++delivered;
    throw std::runtime_error("boom");
  });
  Web::Get("ftp://127.0.0.1/", [&](const WebResponse&) {
    ++delivered;
    throw 7;
  });
  bool second = false;
  Web::Get(Url("/ok"), [&](const WebResponse& r) {
    ++delivered;
    second = r.ok;
  });
  ASSERT_TRUE(PollUntil([&] { return delivered == 3; }));
  EXPECT_TRUE(second);
  EXPECT_TRUE(capture.Contains("boom", LogLevel::Error));
  EXPECT_TRUE(capture.Contains("non-standard", LogLevel::Error));
  EXPECT_EQ(Web::Pending(), 0u);
}

TEST_F(WebTest, CallbackMayStartTheNextRequest) {
  std::string chain;
  bool finished = false;
  Web::Get(Url("/ok"), [&](const WebResponse& first) {
    chain += first.body;
    Web::Get(Url("/missing"), [&](const WebResponse& second) {
      chain += "+" + second.body;
      Web::Get("ftp://x/", [&](const WebResponse& third) {
        chain += third.ok ? "+?" : "+refused";
        finished = true;
      });
    });
  });
  ASSERT_TRUE(PollUntil([&] { return finished; }));
  EXPECT_EQ(chain, "hello+nope+refused");
}

TEST_F(WebTest, AbortAndShutdownSuppressCallbacks) {
  int calls = 0;
  const WebHandle slow = Web::Get(Url("/slow"), [&](const WebResponse&) { ++calls; }, 10);
  const WebHandle refused = Web::Get("ftp://127.0.0.1/", [&](const WebResponse&) { ++calls; });
  const WebHandle kept = Web::Get(Url("/ok"), [&](const WebResponse&) { ++calls; });
  Web::Poll();  // refused has now been delivered
  EXPECT_EQ(calls, 1);
  slow->Abort();
  EXPECT_TRUE(slow->Done());
  EXPECT_FALSE(slow->Response().ok);
  slow->Abort();  // twice is harmless
  refused->Abort();  // after delivery: no effect
  EXPECT_EQ(refused->Response().error.find("aborted"), std::string::npos);

  Web::Get(Url("/slow"), [&](const WebResponse&) { ++calls; }, 10);
  Web::Get("ftp://queued/", [&](const WebResponse&) { ++calls; });
  Web::Shutdown();
  EXPECT_EQ(Web::Pending(), 0u);
  for (int i = 0; i < 50; ++i) {
    Web::Poll();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(calls, 1);
  // The service is usable again after a shutdown.
  bool again = false;
  Web::Get(Url("/ok"), [&](const WebResponse& r) { again = r.ok; });
  ASSERT_TRUE(PollUntil([&] { return again; }));
  (void)kept;
}

TEST_F(WebTest, AbortFromAnotherCallbackInTheSamePoll) {
  // Both finish before the one Poll that delivers them; the first cancels the second.
  WebHandle second;
  bool secondCalled = false;
  bool firstCalled = false;
  const WebHandle first = Web::Get("ftp://a/", [&](const WebResponse&) {
    firstCalled = true;
    second->Abort();
  });
  second = Web::Get("ftp://b/", [&](const WebResponse&) { secondCalled = true; });
  Web::Poll();
  EXPECT_TRUE(firstCalled);
  EXPECT_FALSE(secondCalled);
  EXPECT_TRUE(second->Done());
  EXPECT_EQ(Web::Pending(), 0u);
}

}  // namespace
}  // namespace engine
