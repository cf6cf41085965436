#pragma once
// Non-blocking HTTP(S) GET. Transfers run on a worker thread of the web service; answers are handed over in
// Web::Poll, which the engine loop calls every frame, and callbacks run only there, so game code never sees
// another thread. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Outcome of one request. ok = transport succeeded AND status is 2xx; otherwise error says why.
struct WebResponse {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

namespace detail {
class WebRegistry;
}

// One request's shared state; the caller may keep the handle to watch or abort it, or drop it.
class WebRequest {
 public:
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // True once the callback has been run (or the request was aborted).
  bool Done() const { return done_; }
  // Final response; meaningful once Done().
  const WebResponse& Response() const { return response_; }
  // Cancels the transfer; the callback will not run. Harmless when already done.
  void Abort();

 private:
  friend class detail::WebRegistry;
  WebRequest(std::string url, std::function<void(const WebResponse&)> callback);

  std::string url_;
  std::string logUrl_;  // scheme://host/path only: queries may carry keys
  std::function<void(const WebResponse&)> callback_;
  WebResponse response_;
  bool done_ = false;
  double timeoutSeconds_ = 0;
  std::uint64_t id_ = 0;  // the transfer's number while in flight
};

using WebHandle = std::shared_ptr<WebRequest>;

class Web {
 public:
  // Largest body accepted; anything bigger fails the request. = 4 MiB
  static constexpr std::size_t kMaxBodyBytes = 4u << 20;
  // Redirects followed before giving up. = 5
  static constexpr long kMaxRedirects = 5;
  // Longest time-out; a longer one asked for is held to it. = 1 day
  static constexpr double kMaxTimeoutSeconds = 86400;

  // Starts a GET of an http/https URL and returns at once; `callback` runs in a later Poll, with ok=false on
  // bad URLs, transport errors, time-outs, status outside 2xx and oversized bodies. Timeout <= 0 means 10 s.
  static WebHandle Get(const std::string& url, std::function<void(const WebResponse&)> callback,
                       double timeoutSeconds = 10.0);
  // Advances transfers without waiting and runs callbacks of finished ones. Call once per frame.
  static void Poll();
  // Requests whose callback has not run yet.
  static std::size_t Pending();
  // Aborts everything without running callbacks (engine exit, test teardown).
  static void Shutdown();
};

}  // namespace engine
