// The game's own web server: the date the login calendar reads and the probes' page.
#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <regex>

#include "platform/net/relay_web.h"

namespace {

// Runs the web server on a loopback port with a fixed clock string passed in, and asks for each
// page through a real HTTP client, so that the date in the answers can be compared exactly. A
// second test checks the real clock's text for its shape and for today's local date.
TEST(RelayWeb, AnswersTheDateAndTheProbeAndRefusesOnceStopped) {
  net::WebSide web([] { return std::string("2027-01-04T09:30:00+01:00"); });
  // Port 0 lets the system pick a free one, which port() then reports.
  ASSERT_TRUE(web.Start("127.0.0.1", 0));
  ASSERT_GT(web.port(), 0);
  httplib::Client http("127.0.0.1", web.port());
  struct Case {
    const char* path;
    int status;
    const char* contains;
  };
  // A query string must not change the route. The empty text for the 404 is found in any body, so
  // only the status counts there.
  for (const Case& c : {Case{"/", 200, "<html>"}, Case{"/api/json/est/now", 200, R"("currentDateTime":"2027-01-04T09:30:00+01:00")"},
                        Case{"/api/json/est/now?x=1", 200, R"("utcOffset":"+01:00")"}, Case{"/photos", 200, "photos"}, Case{"/store", 200, "store"}, Case{"/nothing", 404, ""}}) {
    SCOPED_TRACE(c.path);
    const auto res = http.Get(c.path);
    // Stops here when there was no answer, before `res` is dereferenced.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_NE(res->body.find(c.contains), std::string::npos) << res->body;
  }
  const auto post = http.Post("/api/json/est/now", std::string(4096, 'x'), "text/plain");
  ASSERT_TRUE(post);
  EXPECT_NE(post->status, 200);
  web.Stop();
  EXPECT_FALSE(httplib::Client("127.0.0.1", web.port()).Get("/")) << "the port refuses once stopped";
}

TEST(RelayWeb, TheServersTimeIsTodayInIso8601WithItsOffset) {
  const std::string now = net::LocalIsoNow();
  EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2})"))) << now;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  EXPECT_EQ(now.substr(0, 10), today);  // the ten characters the calendar takes
}

}  // namespace
