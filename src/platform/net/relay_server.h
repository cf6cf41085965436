#pragma once
// The relay program's loop: an ENet host in front of RelayCore, and the game's web side beside it. No game rules.
#include <atomic>
#include <string>

#include "platform/net/relay_core.h"

namespace net {

struct RelayServerSettings {
  std::string address = "127.0.0.1";
  int port = 27960;         // 0: any free port (printed at start)
  int httpPort = -1;        // the web side's TCP port; 0: any free one (printed), below 0: none
  int maxPeers = 2048;
  int maxPerAddress = 256;  // connections from one address at once (games on one machine share one)
  int timeoutMs = 10000;    // a peer silent this long is dropped (dead-peer time-out)
  RelaySettings relay;      // relay.greetSeconds also bounds an unfinished handshake
};

// Serves until `stop` turns true; prints "relay listening on ADDRESS:PORT" once bound (and "web listening on
// ADDRESS:PORT" for the web side). 0 on a clean stop.
int RunRelayServer(const RelayServerSettings& settings, const std::atomic<bool>& stop);

}  // namespace net
