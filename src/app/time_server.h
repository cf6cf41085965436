#pragma once
// The game's web side (the relay program's probe page and date) on 127.0.0.1 for scenarios, answering with the
// date the scenario's clock shows.
#include <memory>
#include <string>

#include "platform/engine/clock.h"

namespace app {

class LoopbackTimeServer {
 public:
  LoopbackTimeServer();
  ~LoopbackTimeServer();
  LoopbackTimeServer(const LoopbackTimeServer&) = delete;
  LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

  // Listens on a free loopback port; false (logged) when it cannot.
  bool Start();
  // Stops answering: requests to its port are refused from then on.
  void Stop();
  bool running() const;
  // The date and time the service answers with from now on.
  void SetNow(const engine::DateTime& now);
  // http://127.0.0.1:PORT/ and the time service's address.
  std::string ProbeUrl() const;
  std::string DateUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
