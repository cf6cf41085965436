#pragma once
// The wire under a RoomClient: ENet to a relay program, or the in-process relay of the tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/types.h"

namespace net {

class Transport {
 public:
  struct Event {
    enum class Kind { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // of a disconnect
  };
  virtual ~Transport() = default;
  // Reliable ordered (calls, properties, creations) or unreliable sequenced (streams).
  virtual void Send(std::vector<std::uint8_t> bytes, bool reliable) = 0;
  // Asks to leave; a Disconnected event follows.
  virtual void Disconnect() = 0;
  // Appends what arrived since the last poll, in arrival order.
  virtual void Poll(std::vector<Event>& out) = 0;
};

// Opens a transport towards the relay the settings name; null (logged) when it cannot start.
using TransportFactory = std::function<std::unique_ptr<Transport>(const ServiceSettings&)>;

}  // namespace net
