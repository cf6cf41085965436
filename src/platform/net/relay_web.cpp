#include "platform/net/relay_web.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/engine/log.h"

namespace net {

struct WebSide::Impl {
  httplib::Server server;
  std::thread thread;
};

WebSide::WebSide(std::function<std::string()> now) : impl_(std::make_unique<Impl>()) {
  httplib::Server& s = impl_->server;
  // Answers are a few hundred bytes and take no time: a few threads, short waits, no request bodies.
  s.new_task_queue = [] { return new httplib::ThreadPool(4); };
  s.set_read_timeout(2, 0);
  s.set_write_timeout(2, 0);
  s.set_keep_alive_max_count(1);  // one request a connection: a kept-open connection would hold a thread
  s.set_payload_max_length(1024);
  s.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>Street Tuner server</html>", "text/html");
  });
  // The game's own pages its follow rewards and store link open in the player's browser.
  for (const char* page : {"/photos", "/videos", "/store"})
    s.Get(page, [page](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("<html>Street Tuner ") + (page + 1) + "</html>", "text/html");
    });
  s.Get("/api/json/est/now", [now = std::move(now)](const httplib::Request&, httplib::Response& res) {
    const std::string t = now();
    res.set_content(R"({"$id":"1","currentDateTime":")" + t + R"(","utcOffset":")" + (t.size() >= 6 ? t.substr(t.size() - 6) : "") +
                        R"("})",
                    "application/json");
  });
}

WebSide::~WebSide() { Stop(); }

bool WebSide::Start(const std::string& address, int port) {
  if (impl_->thread.joinable()) return true;
  httplib::Server& s = impl_->server;
  port_ = port == 0 ? s.bind_to_any_port(address) : (s.bind_to_port(address, port) ? port : -1);
  if (port_ <= 0) {
    engine::Log::Error("web: cannot listen on {}:{}", address, port);
    port_ = 0;
    return false;
  }
  impl_->thread = std::thread([&s] { s.listen_after_bind(); });
  // A stop before the loop runs would be lost, and the loop would run on.
  while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void WebSide::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

std::string LocalIsoNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string s = buf;  // "+0100" -> "+01:00"
  if (s.size() >= 5) s.insert(s.size() - 2, ":");
  return s;
}

}  // namespace net
