#pragma once
// The game's own web server, run by the relay program: the login calendar's date ("currentDateTime") and the
// connectivity probes' page. Scenarios run one on loopback with the date of their clock.
#include <functional>
#include <memory>
#include <string>

namespace net {

class WebSide {
 public:
  // `now` gives the date and time answered, ISO 8601 ("2027-01-04T09:30:00+00:00"); it runs on a server thread.
  explicit WebSide(std::function<std::string()> now);
  ~WebSide();
  WebSide(const WebSide&) = delete;
  WebSide& operator=(const WebSide&) = delete;

  // Listens on address:port (0: any free port) on threads of its own; false (logged) when it cannot.
  bool Start(const std::string& address, int port);
  // Stops answering; its port refuses from then on.
  void Stop();
  int port() const { return port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

// This machine's date and time with its zone's offset, ISO 8601.
std::string LocalIsoNow();

}  // namespace net
