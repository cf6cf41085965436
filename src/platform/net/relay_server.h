#pragma once
// The relay program's loop: an ENet host in front of RelayCore. It has no game rules.
#include <atomic>
#include <string>

#include "platform/net/relay_core.h"

namespace net {

struct RelayServerSettings {
  std::string address = "127.0.0.1";
  int port = 27960;         // 0: any free port (printed at start)
  int maxPeers = 512;
  int timeoutMs = 10000;    // a peer silent this long is dropped (dead-peer time-out)
  RelaySettings relay;
};

// Serves until `stop` turns true; prints "relay listening on ADDRESS:PORT" once bound. 0 on a clean stop.
int RunRelayServer(const RelayServerSettings& settings, const std::atomic<bool>& stop);

}  // namespace net
