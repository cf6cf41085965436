#pragma once
// What the client tells the game. Every callback arrives on the main thread at the network step of the
// frame (see RoomClient); the callback base registers a component while it is enabled.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/net/types.h"

namespace net {

class ClientCallbacks {
 public:
  virtual ~ClientCallbacks() = default;
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(const std::string& /*cause*/) {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const Player&) {}
  virtual void OnPlayerLeftRoom(const Player&) {}
  virtual void OnRoomPropertiesUpdate(const Properties&) {}
  virtual void OnPlayerPropertiesUpdate(const Player&, const Properties&) {}
  virtual void OnMasterClientSwitched(const Player&) {}
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>&) {}
};

// A component that receives the client's callbacks while it is enabled.
class CallbackComponent : public engine::Component, public ClientCallbacks {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace net
