/*
 * Carries the client's messages over a single ENet connection to a relay. OpenEnetTransport starts
 * ENet, resolves the address, creates a host with one peer and hands both to the transport, which
 * owns them from then on. Poll drives the connection and turns ENet events into transport events;
 * until it has seen the connect event, Send drops its messages. After a disconnect event the peer
 * is forgotten, and the object neither sends nor receives again.
 */
#include "platform/net/enet_transport.h"

#include <enet/enet.h>

#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/net/wire.h"

namespace net {

bool EnetReady() {
  // The static initialiser runs once, so a failed start is remembered and not tried again.
  static const bool ok = [] {
    if (enet_initialize() != 0) {
      engine::Log::Error("network: ENet could not start");
      return false;
    }
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

namespace {

class EnetTransport final : public Transport {
 public:
  EnetTransport(ENetHost* host, ENetPeer* peer) : host_(host), peer_(peer) {}
  ~EnetTransport() override {
    // A reset does not notify the relay; call Disconnect first for an orderly goodbye. The peer
    // lives in the host's memory, so the host goes last.
    if (peer_) enet_peer_reset(peer_);
    enet_host_destroy(host_);
  }
  void Send(std::vector<std::uint8_t> bytes, bool reliable) override {
    if (!peer_ || !connected_) return;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes over the packet only when the send succeeds; otherwise it is still ours to free.
    if (enet_peer_send(peer_, reliable ? 0 : 1, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host_);
  }
  void Disconnect() override {
    if (peer_) enet_peer_disconnect(peer_, 0);
    enet_host_flush(host_);
  }
  void Poll(std::vector<Event>& out) override {
    ENetEvent e;
    // The zero timeout keeps this from blocking. peer_ is tested on each round because the
    // disconnect case clears it.
    while (peer_ && enet_host_service(host_, &e, 0) > 0) {
      switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
          connected_ = true;
          out.push_back({Event::Kind::Connected, {}, {}});
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          out.push_back({Event::Kind::Received, {e.packet->data, e.packet->data + e.packet->dataLength}, {}});
          enet_packet_destroy(e.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          out.push_back({Event::Kind::Disconnected, {}, connected_ ? "the relay is gone" : "no relay answered"});
          peer_ = nullptr;
          connected_ = false;
          break;
        default: break;
      }
    }
  }

 private:
  ENetHost* host_;
  ENetPeer* peer_;
  bool connected_ = false;
};

}  // namespace

std::unique_ptr<Transport> OpenEnetTransport(const ServiceSettings& s) {
  if (!EnetReady()) return nullptr;
  // Checked before the cast to 16 bits, which would turn 65537 into port 1.
  if (s.port <= 0 || s.port > 65535) {
    engine::Log::Error("network: relay port {} is out of range", s.port);
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, s.address.c_str()) != 0) {
    engine::Log::Error("network: relay address '{}' does not resolve", s.address);
    return nullptr;
  }
  address.port = static_cast<enet_uint16>(s.port);
  ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
  if (!host) {
    engine::Log::Error("network: no local ENet host");
    return nullptr;
  }
  // No message of the protocol is larger: a bigger one is refused as its first fragment arrives.
  host->maximumPacketSize = kMaxPacket;
  host->maximumWaitingData = 64 * kMaxPacket;
  ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
  if (!peer) {
    enet_host_destroy(host);
    engine::Log::Error("network: no ENet peer for {}:{}", s.address, s.port);
    return nullptr;
  }
  // A setting of 100 is raised to 500 ms.
  const auto t = static_cast<enet_uint32>(std::max(500, s.timeoutMs));
  enet_peer_timeout(peer, 0, t, t);
  return std::make_unique<EnetTransport>(host, peer);
}

}  // namespace net
