#include "platform/net/relay_server.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/net/enet_transport.h"
#include "platform/net/relay_web.h"

namespace net {

namespace {

bool Handshaking(const ENetPeer& p) {
  return p.state != ENET_PEER_STATE_DISCONNECTED && p.state != ENET_PEER_STATE_CONNECTED &&
         p.state != ENET_PEER_STATE_DISCONNECT_LATER;
}

}  // namespace

int RunRelayServer(const RelayServerSettings& s, const std::atomic<bool>& stop) {
  if (!EnetReady()) return 2;
  ENetAddress address{};
  if (enet_address_set_host(&address, s.address.c_str()) != 0) {
    engine::Log::Error("relay: address '{}' does not resolve", s.address);
    return 2;
  }
  address.port = static_cast<enet_uint16>(s.port);
  ENetHost* host = enet_host_create(&address, static_cast<size_t>(s.maxPeers), 2, 0, 0);
  if (!host) {
    engine::Log::Error("relay: cannot listen on {}:{}", s.address, s.port);
    return 2;
  }
  // No message is larger than the cap, so nothing larger is ever reassembled or queued.
  host->maximumPacketSize = kMaxPacket;
  host->maximumWaitingData = 64 * kMaxPacket;
  host->duplicatePeers = static_cast<size_t>(std::max(1, s.maxPerAddress));
  // Thousands of players send in bursts; ENet's 256 KiB socket buffers drop them (the system may cap this lower).
  enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 8 << 20);
  enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 8 << 20);
  WebSide web(LocalIsoNow);
  if (s.httpPort >= 0 && !web.Start(s.address, s.httpPort)) {
    enet_host_destroy(host);
    return 2;
  }
  std::printf("relay listening on %s:%u\n", s.address.c_str(), static_cast<unsigned>(host->address.port));
  if (s.httpPort >= 0) std::printf("web listening on %s:%d\n", s.address.c_str(), web.port());
  std::fflush(stdout);

  std::map<RelayCore::PeerId, ENetPeer*> peers;
  RelayCore::PeerId nextId = 1;
  RelayCore core(
      s.relay,
      [&](RelayCore::PeerId to, std::vector<std::uint8_t> bytes, bool reliable) {
        auto it = peers.find(to);
        if (it == peers.end()) return;
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(it->second, reliable ? 0 : 1, p) != 0) enet_packet_destroy(p);
      },
      [&](RelayCore::PeerId who) {
        if (auto it = peers.find(who); it != peers.end()) enet_peer_disconnect_later(it->second, 0);
      });
  const auto start = std::chrono::steady_clock::now();
  auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const auto timeout = static_cast<enet_uint32>(std::max(200, s.timeoutMs));
  // When each slot was first seen part-way through the handshake (0: not), so a connect that is never
  // finished frees its slot after the greeting time rather than after ENet's own half-minute.
  std::vector<double> handshakeSince(host->peerCount, 0);
  double nextSweep = 0;

  while (!stop.load()) {
    ENetEvent e;
    int got = enet_host_service(host, &e, 5);
    int handled = 0;
    for (; got > 0; ++handled) {
      switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          const RelayCore::PeerId id = nextId++;
          e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
          enet_peer_timeout(e.peer, 0, timeout, timeout);
          peers[id] = e.peer;
          core.Connected(id, now());
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          const auto id = static_cast<RelayCore::PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
          if (peers.count(id)) core.Received(id, std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength), now());
          enet_packet_destroy(e.packet);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
          const auto id = static_cast<RelayCore::PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
          if (peers.erase(id)) core.Disconnected(id);
          e.peer->data = nullptr;
          break;
        }
        default: break;
      }
      got = enet_host_check_events(host, &e);
    }
    if (const double t = now(); t >= nextSweep) {
      nextSweep = t + 0.01;
      core.Tick(t);
      for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer& p = host->peers[i];
        if (!Handshaking(p) || p.data) {
          handshakeSince[i] = 0;
        } else if (handshakeSince[i] == 0) {
          handshakeSince[i] = t;
        } else if (t - handshakeSince[i] > s.relay.greetSeconds) {
          enet_peer_disconnect_now(&p, 0);  // a real client that got this far learns it must try again
          handshakeSince[i] = 0;
        }
      }
    }
    enet_host_flush(host);
    // Every service call and flush walks all peer slots: under a steady trickle, let a few packets gather first
    // (a quarter of a millisecond) rather than walking them for each one.
    if (handled > 0 && handled < 32) std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  for (auto& [id, peer] : peers) enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(host);
  return 0;
}

}  // namespace net
