/*
 * Holds the one network service behind the static Client calls and starts with an offline one that
 * reports no connection and no room. Client::Install swaps the shared slot and Client::Current
 * reads it afresh on each call, so callers get a usable service without a null check. The other
 * functions register callback components with that service, name client states, read a room-list
 * entry from the wire and look up properties and players.
 */
#include "platform/net/client.h"

#include "platform/engine/log.h"

namespace net {
namespace {

class Offline final : public Service {
 public:
  bool IsConnectedAndReady() const override { return false; }
  bool InRoom() const override { return false; }
  bool IsMasterClient() const override { return false; }
  int LocalActorNumber() const override { return -1; }
  engine::GameObject* Instantiate(engine::World&, const std::string& resource, engine::Vec3, engine::Quat) override {
    engine::Log::Warning("not in a room: '{}' not created", resource);
    return nullptr;
  }
  void LeaveRoom(bool) override {}
  bool ConnectUsingSettings() override {
    engine::Log::Warning("network: no multiplayer service is set up in this run");
    return false;
  }
};

std::shared_ptr<Service>& Slot() {
  static std::shared_ptr<Service> s = std::make_shared<Offline>();
  return s;
}

}  // namespace

// Null becomes a fresh Offline, which keeps the slot non-null for Current. A reference taken from
// Current must not be held across an Install, which may destroy the old service.
void Client::Install(std::shared_ptr<Service> service) { Slot() = service ? std::move(service) : std::make_shared<Offline>(); }
Service& Client::Current() { return *Slot(); }

// Registration goes to the service installed at this moment and is not carried over to a later
// one.
void CallbackComponent::OnEnable() { Client::Current().AddCallbackTarget(this); }
void CallbackComponent::OnDisable() { Client::Current().RemoveCallbackTarget(this); }

const char* StateName(ClientState s) {
  switch (s) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::ConnectingToMasterServer: return "ConnectingToMasterServer";
    case ClientState::ConnectedToMasterServer: return "ConnectedToMasterServer";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
  }
  return "Unknown";
}

RoomInfo ReadRoomInfo(Reader& r) {
  RoomInfo info;
  // The read order must match the relay's list entry: name, three flags, two one-byte counts, then
  // properties.
  info.name = r.Str();
  info.isOpen = r.Bool();
  info.isVisible = r.Bool();
  info.removedFromList = r.Bool();
  info.playerCount = r.U8();
  info.maxPlayers = r.U8();
  info.customProperties = r.Props();
  return info;
}

const Value* Player::Property(const std::string& key) const {
  auto it = customProperties.find(key);
  return it == customProperties.end() ? nullptr : &it->second;
}

const Player* RoomState::Find(int actor) const {
  for (const auto& p : players)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

}  // namespace net
