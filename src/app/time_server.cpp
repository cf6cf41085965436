#include "app/time_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"

namespace app {

struct LoopbackTimeServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::string now = "1970-01-01T00:00-05:00";
  int port = 0;
  bool running = false;
};

LoopbackTimeServer::LoopbackTimeServer() : impl_(std::make_unique<Impl>()) {}

LoopbackTimeServer::~LoopbackTimeServer() { Stop(); }

bool LoopbackTimeServer::Start() {
  if (impl_->running) return true;
  if (impl_->port != 0) impl_ = std::make_unique<Impl>();  // a stopped server does not listen again
  Impl& s = *impl_;
  s.server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>ok</html>", "text/html"); });
  s.server.Get("/api/json/est/now", [&s](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(s.mutex);
    res.set_content(R"({"$id":"1","currentDateTime":")" + s.now + R"(","utcOffset":"-05:00"})", "application/json");
  });
  s.port = s.server.bind_to_any_port("127.0.0.1");
  if (s.port <= 0) {
    engine::Log::Error("time server: no loopback port to listen on");
    return false;
  }
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!s.server.is_running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s.running = s.server.is_running();
  return s.running;
}

void LoopbackTimeServer::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
  impl_->running = false;
}

bool LoopbackTimeServer::running() const { return impl_->running; }

void LoopbackTimeServer::SetNow(const engine::DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d-05:00", t.year, t.month, t.day, t.hour, t.minute);
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->now = buf;
}

std::string LoopbackTimeServer::ProbeUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }
std::string LoopbackTimeServer::DateUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/api/json/est/now";
}

}  // namespace app
