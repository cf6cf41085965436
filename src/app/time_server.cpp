/*
 * Serves a stored date string over a loopback web server, so replies follow SetNow and not the
 * system clock. SetNow writes the string and the server's callback reads it, both under one mutex.
 * Both URLs are built from the server's current port, so ask for them after Start.
 */
#include "app/time_server.h"

#include <cstdio>
#include <mutex>

#include "platform/net/relay_web.h"

namespace app {

// The game's web side on loopback, answering with the scenario clock's date.
struct LoopbackTimeServer::Impl {
  std::mutex mutex;
  std::string now = "1970-01-01T00:00-05:00";
  net::WebSide web{[this] {
    std::lock_guard<std::mutex> lock(mutex);
    return now;
  }};
  bool running = false;
};

LoopbackTimeServer::LoopbackTimeServer() : impl_(std::make_unique<Impl>()) {}

LoopbackTimeServer::~LoopbackTimeServer() { Stop(); }

bool LoopbackTimeServer::Start() {
  if (impl_->running) return true;
  if (impl_->web.port() != 0) {  // a stopped server does not listen again
    std::string now = impl_->now;
    // The callback captures its own Impl, so server and date are replaced together; without the
    // copied date the new one would answer 1970.
    impl_ = std::make_unique<Impl>();
    impl_->now = now;
  }
  // Port 0 lets the system pick a free port, so a restart can change both URLs.
  impl_->running = impl_->web.Start("127.0.0.1", 0);
  return impl_->running;
}

void LoopbackTimeServer::Stop() {
  impl_->web.Stop();
  impl_->running = false;
}

bool LoopbackTimeServer::running() const { return impl_->running; }

void LoopbackTimeServer::SetNow(const engine::DateTime& t) {
  char buf[64];
  // The offset is fixed text and nothing is converted: 7 March 2024, 9:05 gives
  // 2024-03-07T09:05-05:00.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d-05:00", t.year, t.month, t.day, t.hour, t.minute);
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->now = buf;
}

std::string LoopbackTimeServer::ProbeUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->web.port()) + "/"; }
std::string LoopbackTimeServer::DateUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->web.port()) + "/api/json/est/now";
}

}  // namespace app
