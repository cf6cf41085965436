#pragma once
// The desktop program's wire: one ENet connection to the relay program. Channel 0 is reliable and
// ordered (calls, properties, creations), channel 1 unreliable and sequenced (streams).
#include <memory>

#include "platform/net/transport.h"

namespace net {

// Opens a connection towards settings.address:settings.port; null (logged) when ENet cannot start.
std::unique_ptr<Transport> OpenEnetTransport(const ServiceSettings& settings);

// Starts ENet once per process; false (logged) when it cannot.
bool EnetReady();

}  // namespace net
