#include "app/time_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"

namespace app {

namespace {

// Longest request head read; a scenario's requests are a few hundred bytes.
constexpr std::size_t kMaxRequestBytes = 8192;
// How long one connection may take to send its request.
constexpr int kRequestTimeoutMs = 2000;

// The path of "GET /path HTTP/1.x", without its query; empty when the head is no GET.
std::string RequestPath(const std::string& head) {
  if (head.rfind("GET ", 0) != 0) return {};
  const std::size_t end = head.find(' ', 4);
  if (end == std::string::npos) return {};
  std::string target = head.substr(4, end - 4);
  if (const std::size_t q = target.find_first_of("?#"); q != std::string::npos) target.erase(q);
  return target;
}

void SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string Answer(int status, const char* reason, const char* type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// One thread answers one connection at a time; the other end of `wake` stops it.
struct LoopbackTimeServer::Impl {
  std::thread thread;
  std::mutex mutex;
  std::string now = "1970-01-01T00:00-05:00";
  int listener = -1;
  int wake[2] = {-1, -1};
  int port = 0;
  bool running = false;

  ~Impl() {
    for (int fd : {listener, wake[0], wake[1]})
      if (fd >= 0) ::close(fd);
  }

  bool Listen() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || ::pipe2(wake, O_CLOEXEC) != 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return false;
    port = ntohs(addr.sin_port);
    return true;
  }

  // Accepts and answers until the wake pipe is written.
  void Serve() {
    for (;;) {
      pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Reply(client);
      ::close(client);
    }
  }

  void Reply(int client) {
    std::string head;
    char buf[1024];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestTimeoutMs);
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd fd{client, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return;
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      head.append(buf, static_cast<std::size_t>(n));
    }
    const std::string path = RequestPath(head);
    if (path == "/") {
      SendAll(client, Answer(200, "OK", "text/html", "<html>ok</html>"));
    } else if (path == "/api/json/est/now") {
      std::string date;
      {
        std::lock_guard<std::mutex> lock(mutex);
        date = now;
      }
      SendAll(client, Answer(200, "OK", "application/json",
                             R"({"$id":"1","currentDateTime":")" + date + R"(","utcOffset":"-05:00"})"));
    } else if (path.empty()) {
      SendAll(client, Answer(400, "Bad Request", "text/plain", "bad request"));
    } else {
      SendAll(client, Answer(404, "Not Found", "text/plain", "not found"));
    }
  }
};

LoopbackTimeServer::LoopbackTimeServer() : impl_(std::make_unique<Impl>()) {}

LoopbackTimeServer::~LoopbackTimeServer() { Stop(); }

bool LoopbackTimeServer::Start() {
  if (impl_->running) return true;
  if (impl_->port != 0) impl_ = std::make_unique<Impl>();  // a stopped server does not listen again
  Impl& s = *impl_;
  if (!s.Listen()) {
    engine::Log::Error("time server: no loopback port to listen on: {}", std::strerror(errno));
    return false;
  }
  s.thread = std::thread([&s] { s.Serve(); });
  s.running = true;
  return true;
}

void LoopbackTimeServer::Stop() {
  if (!impl_->thread.joinable()) return;
  const char stop = 1;
  (void)!::write(impl_->wake[1], &stop, 1);
  impl_->thread.join();
  ::close(impl_->listener);  // its port refuses from here on
  impl_->listener = -1;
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
