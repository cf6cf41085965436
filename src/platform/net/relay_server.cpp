#include "platform/net/relay_server.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/engine/log.h"
#include "platform/net/enet_transport.h"

namespace net {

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
  std::printf("relay listening on %s:%u\n", s.address.c_str(), static_cast<unsigned>(host->address.port));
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

  while (!stop.load()) {
    ENetEvent e;
    int got = enet_host_service(host, &e, 5);
    while (got > 0) {
      switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          const RelayCore::PeerId id = nextId++;
          e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
          enet_peer_timeout(e.peer, 0, timeout, timeout);
          peers[id] = e.peer;
          core.Connected(id);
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
    enet_host_flush(host);
  }
  for (auto& [id, peer] : peers) enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(host);
  return 0;
}

}  // namespace net
