#pragma once
// An in-process relay for tests: the real relay bookkeeping behind transports that hand packets over in
// memory. Delivery is immediate into each peer's inbox, read at that client's next network step, so a
// test decides the order of frames on either side. Streams are kept too: there is no loss in memory.
#include <map>
#include <memory>
#include <vector>

#include "platform/net/relay_core.h"
#include "platform/net/transport.h"

namespace net {

class LoopbackRelay : public std::enable_shared_from_this<LoopbackRelay> {
 public:
  // Room-list changes go out at each network step: the tests' clock stands still unless they move it.
  static RelaySettings InProcess() {
    RelaySettings s;
    s.lobbyUpdateSeconds = 0;
    s.lobbySendsPerTick = 0;
    return s;
  }
  explicit LoopbackRelay(RelaySettings settings = InProcess());

  // A factory for RoomClient: each call opens one new peer.
  TransportFactory Factory();
  // Cuts a peer off as the dead-peer time-out would; its client sees a disconnect.
  void Drop(RelayCore::PeerId peer);
  // Every peer opened so far, in order.
  std::vector<RelayCore::PeerId> Peers() const;
  RelayCore& core() { return core_; }
  // The clock the rate caps see, in seconds; tests move it.
  double now = 0;

 private:
  class Link;
  struct Inbox {
    std::vector<Transport::Event> events;
    bool open = true;
  };
  RelayCore core_;
  std::map<RelayCore::PeerId, Inbox> inboxes_;
  RelayCore::PeerId next_ = 1;
};

}  // namespace net
