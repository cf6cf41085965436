#pragma once
// The multiplayer client proper: a state machine over a Transport, the room and lobby as the relay
// reports them, network creation and views, remote calls and the 30-per-second view streams.
//
// Delivery point: everything received is handled in the world's BeforeUpdate step (frame step 4, after
// the fixed steps and before every Update), so callbacks and remote calls always run on the main thread
// between physics and Update. When a scene load is asked for (by the master or by the relay), whatever
// arrives after the load request is held until the new scene has run its Awake, OnEnable and Start, so a
// call sent after a creation finds the object, and a call sent after the load finds the new scene.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/net/client.h"
#include "platform/net/transport.h"

namespace net {

class RoomClient : public Service {
 public:
  RoomClient(ServiceSettings settings, TransportFactory factory);
  ~RoomClient() override;

  // Hooks the client into a world's loop; call once per world (the program has one).
  void Attach(engine::World& world);
  void Detach();

  // Diagnostics of the two-process test: ("rpc", name, first int argument, argument count) and
  // ("stream", "", view, bytes of one observer's block).
  std::function<void(const std::string& kind, const std::string& name, int viewId, std::size_t bytes)> trace;

  // --- Service
  bool IsConnectedAndReady() const override;
  bool InRoom() const override { return room_ != nullptr; }
  bool IsMasterClient() const override { return room_ && room_->masterActor == actor_; }
  int LocalActorNumber() const override { return room_ ? actor_ : -1; }
  engine::GameObject* Instantiate(engine::World& world, const std::string& resource, engine::Vec3 pos, engine::Quat rot) override;
  void LeaveRoom(bool becomeInactive) override;
  ClientState State() const override { return state_; }
  bool ConnectUsingSettings() override;
  void Disconnect() override;
  void SetNickName(const std::string& name) override { local_.nickName = name; }
  std::string NickName() const override { return local_.nickName; }
  void SetLocalPlayerProperties(const Properties& props) override;
  const Player* LocalPlayer() const override { return &local_; }
  bool InLobby() const override { return state_ == ClientState::JoinedLobby; }
  bool JoinLobby() override;
  bool LeaveLobby() override;
  bool CreateRoom(const std::string& name, const RoomOptions& options) override;
  bool JoinRoom(const std::string& name) override;
  bool JoinRandomRoom() override;
  const RoomState* CurrentRoom() const override { return room_.get(); }
  void SetRoomProperties(const Properties& props) override;
  void SetRoomOpen(bool open) override;
  void SetAutomaticallySyncScene(bool on) override { autoSyncScene_ = on; }
  void SetSendRate(int perSecond) override;
  void SetSerializationRate(int perSecond) override;
  void LoadLevel(engine::World& world, int buildIndex) override;
  void Rpc(NetworkView& view, const std::string& name, Target target, bool buffered, std::vector<Value> args,
           int replaceKey = 0) override;
  void AddCallbackTarget(ClientCallbacks* c) override;
  void RemoveCallbackTarget(ClientCallbacks* c) override;

  // One network step: hands what arrived to the game (the world's BeforeUpdate calls it).
  void Poll();
  // Sends the streams of this phone's views when their period is due (the world's FrameEnd calls it).
  void SendStreams();
  // The scene load asked for has happened; held messages go on after its first frame.
  void SceneLoaded() { holding_ = false; }

 private:
  class LoopHook;
  enum class JoinKind { Create, Join, Random };

  void Send(const Writer& w, bool reliable = true);
  void Handle(const std::vector<std::uint8_t>& packet);
  void HandleMessage(Reader& r);
  void Joined(Reader& r);
  void JoinFailed(Reader& r);
  void StartJoining(JoinKind kind);
  void Failed(int code, const std::string& why);
  void LeftRoom();
  void PlayerLeft(int actor);
  void RpcFrom(Reader& r);
  void Created(Reader& r);
  void StreamFrom(Reader& r);
  void LoadSceneFrom(int index);
  void Lost(const std::string& cause);
  engine::GameObject* Spawn(const std::string& resource, int viewId, int owner, engine::Vec3 pos, engine::Quat rot);
  Player* RoomPlayer(int actor);
  template <typename F>
  void Each(F&& f);

  ServiceSettings settings_;
  TransportFactory factory_;
  std::unique_ptr<Transport> transport_;
  engine::World* world_ = nullptr;
  std::unique_ptr<LoopHook> hook_;
  ClientState state_ = ClientState::Disconnected;
  Player local_;
  int actor_ = 0;
  std::unique_ptr<RoomState> room_;
  bool inLobby_ = false;
  JoinKind joinKind_ = JoinKind::Join;
  double joinDeadline_ = 0;  // world real time after which an unanswered join is given up
  bool autoSyncScene_ = false;
  bool holding_ = false;
  int nextView_ = 1;
  std::vector<int> created_;  // view ids this client created in the current room: the ones it streams
  double streamPeriod_ = 1.0 / 30, nextStreamAt_ = 0;
  std::deque<Transport::Event> inbox_;
  std::vector<ClientCallbacks*> callbacks_;
};

}  // namespace net
