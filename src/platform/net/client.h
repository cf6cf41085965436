#pragma once
// The room-based multiplayer client as the game sees it. Offline (the default) it is never connected and
// never in a room; the online race installs a RoomClient (relay over ENet, or the in-process relay of the
// tests) behind the same calls.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/net/callbacks.h"
#include "platform/net/network_view.h"
#include "platform/net/types.h"

namespace net {

// What a multiplayer service offers the game; one is installed at a time. The defaults are the offline ones.
class Service {
 public:
  virtual ~Service() = default;
  virtual bool IsConnectedAndReady() const = 0;
  virtual bool InRoom() const = 0;
  virtual bool IsMasterClient() const = 0;
  virtual int LocalActorNumber() const = 0;
  // Creates a registered model for every player of the room; null when not in a room.
  virtual engine::GameObject* Instantiate(engine::World& world, const std::string& resource, engine::Vec3 pos, engine::Quat rot) = 0;
  virtual void LeaveRoom(bool becomeInactive) = 0;

  virtual ClientState State() const { return ClientState::Disconnected; }
  // Starts connecting with the configured settings; false when it cannot start.
  virtual bool ConnectUsingSettings() { return false; }
  virtual void Disconnect() {}
  virtual void SetNickName(const std::string&) {}
  virtual std::string NickName() const { return ""; }
  // Merges into the local player's properties and sends them when in a room.
  virtual void SetLocalPlayerProperties(const Properties&) {}
  virtual const Player* LocalPlayer() const { return nullptr; }
  virtual bool InLobby() const { return false; }
  virtual bool JoinLobby() { return false; }
  virtual bool LeaveLobby() { return false; }
  virtual bool CreateRoom(const std::string&, const RoomOptions&) { return false; }
  virtual bool JoinRoom(const std::string&) { return false; }
  virtual bool JoinRandomRoom() { return false; }
  virtual const RoomState* CurrentRoom() const { return nullptr; }
  // Merges into the room's properties (sent to the room).
  virtual void SetRoomProperties(const Properties&) {}
  // Opens or closes the room to joiners (the master's).
  virtual void SetRoomOpen(bool) {}
  virtual void SetAutomaticallySyncScene(bool) {}
  virtual void SetSendRate(int) {}
  virtual void SetSerializationRate(int) {}
  // The master loads a scene for the whole room.
  virtual void LoadLevel(engine::World& world, int buildIndex) { world.LoadScene(buildIndex); }
  // Sends a remote call through `view`; Target::All runs it here at once as well.
  // A buffered call with a `replaceKey` other than 0 replaces the room's earlier buffered call of that key.
  virtual void Rpc(NetworkView&, const std::string&, Target, bool /*buffered*/, std::vector<Value>, int /*replaceKey*/ = 0) {}
  virtual void AddCallbackTarget(ClientCallbacks*) {}
  virtual void RemoveCallbackTarget(ClientCallbacks*) {}
};

class Client {
 public:
  static bool IsConnectedAndReady() { return Current().IsConnectedAndReady(); }
  static bool InRoom() { return Current().InRoom(); }
  static bool IsMasterClient() { return Current().IsMasterClient(); }
  static int LocalActorNumber() { return Current().LocalActorNumber(); }
  static engine::GameObject* Instantiate(engine::World& w, const std::string& resource, engine::Vec3 pos, engine::Quat rot) {
    return Current().Instantiate(w, resource, pos, rot);
  }
  static void LeaveRoom(bool becomeInactive) { Current().LeaveRoom(becomeInactive); }
  static ClientState State() { return Current().State(); }
  static const RoomState* CurrentRoom() { return Current().CurrentRoom(); }

  // Installs a service (null: back to offline).
  static void Install(std::shared_ptr<Service> service);
  static Service& Current();
};

}  // namespace net
