/*
 * Runs the game's side of the relay protocol. A request checks the client's state, sends one
 * message and returns; its answer comes later through Poll, which queues transport events and
 * handles them in order, updating the state and the room before the registered callbacks hear of
 * it. The loop hook ties this to the frame: messages are taken in before the update, streams go
 * out at its end. Once a scene load starts, queued messages wait while holding_ is set. Objects,
 * calls and streams need both a joined room and the world given to Attach.
 */
#include "platform/net/room_client.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/net/stream.h"

namespace net {

using engine::Log;


// The client's place in the frame (see the header).
class RoomClient::LoopHook : public engine::System {
 public:
  explicit LoopHook(RoomClient& c) : c_(c) {}
  void BeforeUpdate(engine::World&) override { c_.Poll(); }
  void FrameEnd(engine::World&) override { c_.SendStreams(); }
  void SceneLoaded(engine::World&) override { c_.SceneLoaded(); }
  // The world is already ending, so only the pointer is dropped; a later Detach then finds no
  // world and does not call into it.
  void WorldEnded(engine::World&) override { c_.world_ = nullptr; }

 private:
  RoomClient& c_;
};

RoomClient::RoomClient(ServiceSettings settings, TransportFactory factory)
    : settings_(std::move(settings)), factory_(std::move(factory)) {
  local_.isLocal = true;
}

// The world was given a raw pointer to the hook, so the hook must be taken out of it before the
// client goes.
RoomClient::~RoomClient() { Detach(); }

void RoomClient::Attach(engine::World& world) {
  // Leaving the former world first lets a second Attach move the client, with one hook registered
  // at a time.
  Detach();
  world_ = &world;
  hook_ = std::make_unique<LoopHook>(*this);
  world.AddSystem(hook_.get());
}

void RoomClient::Detach() {
  if (world_ && hook_) world_->RemoveSystem(hook_.get());
  hook_.reset();
  world_ = nullptr;
}

// True only in the settled states. Joining, Leaving and the other steps in between give false,
// which keeps a second room request from starting while one is unanswered.
bool RoomClient::IsConnectedAndReady() const {
  switch (state_) {
    case ClientState::ConnectedToMasterServer:
    case ClientState::JoinedLobby:
    case ClientState::Joined: return true;
    default: return false;
  }
}

void RoomClient::AddCallbackTarget(ClientCallbacks* c) {
  // A target registered twice is kept once, so it hears each event once and one removal is enough.
  if (std::find(callbacks_.begin(), callbacks_.end(), c) == callbacks_.end()) callbacks_.push_back(c);
}

void RoomClient::RemoveCallbackTarget(ClientCallbacks* c) { std::erase(callbacks_, c); }

template <typename F>
void RoomClient::Each(F&& f) {
  // A snapshot: handlers may register or leave while they run.
  const auto snapshot = callbacks_;
  // Each target is looked up again just before its call, since an earlier handler may have removed
  // and destroyed it. One added meanwhile is not in the snapshot and first hears the next event.
  for (ClientCallbacks* c : snapshot)
    if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) f(*c);
}

void RoomClient::Send(const Writer& w, bool reliable) {
  if (transport_) transport_->Send(w.bytes(), reliable);
}

// ------------------------------------------------------------------ connection

bool RoomClient::ConnectUsingSettings() {
  if (state_ != ClientState::Disconnected) {
    Log::Warning("network: connect asked while {}; ignored", StateName(state_));
    return false;
  }
  // A missing factory and a failed start end alike: the state stays Disconnected, so the caller
  // can try again.
  transport_ = factory_ ? factory_(settings_) : nullptr;
  if (!transport_) {
    Log::Error("network: no connection to the relay at {}:{} could be started", settings_.address, settings_.port);
    return false;
  }
  // This only starts the connection. Poll sends Hello once the transport reports Connected, and
  // the relay's Welcome completes it.
  state_ = ClientState::ConnectingToMasterServer;
  return true;
}

// Only asks for the end. The transport is kept because Poll must still collect its Disconnected
// event, and Lost does the clean-up and tells the callbacks.
void RoomClient::Disconnect() {
  if (!transport_ || state_ == ClientState::Disconnected) return;
  state_ = ClientState::Disconnecting;
  transport_->Disconnect();
}

// Everything is reset before the callbacks run, so a handler may connect again from
// OnDisconnected. Clearing holding_ matters too: a hold left over from this connection would stall
// the messages of the next.
void RoomClient::Lost(const std::string& cause) {
  transport_.reset();
  room_.reset();
  inLobby_ = false;
  holding_ = false;
  state_ = ClientState::Disconnected;
  Log::Info("network: disconnected ({})", cause);
  Each([&](ClientCallbacks& c) { c.OnDisconnected(cause); });
}

// ------------------------------------------------------------------ lobby and rooms

bool RoomClient::JoinLobby() {
  if (state_ != ClientState::ConnectedToMasterServer) return false;
  state_ = ClientState::JoiningLobby;
  Send(Writer(Op::JoinLobby));
  return true;
}

bool RoomClient::LeaveLobby() {
  // The state stays JoinedLobby until the relay answers with LobbyLeft.
  if (state_ != ClientState::JoinedLobby) return false;
  Send(Writer(Op::LeaveLobby));
  return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& o) {
  if (!IsConnectedAndReady() || room_ || name.empty() || name.size() > kMaxString) {
    Log::Warning("network: room '{}' cannot be created while {}", name, StateName(state_));
    return false;
  }
  Writer w(Op::CreateRoom);
  // The order of these fields is the wire format. The clamp keeps a large player count from
  // wrapping in its byte: 300 is sent as 255, not 44.
  w.Str(name).U8(static_cast<std::uint8_t>(std::clamp(o.maxPlayers, 0, 255))).Bool(o.isVisible).Bool(o.isOpen).Bool(o.cleanupCacheOnLeave);
  // The count and the loop below share one cap; were they to differ, the reader would take names
  // for properties or the reverse.
  w.U8(static_cast<std::uint8_t>(std::min<std::size_t>(o.lobbyProperties.size(), kMaxProperties)));
  for (std::size_t i = 0; i < o.lobbyProperties.size() && i < kMaxProperties; ++i) w.Str(o.lobbyProperties[i]);
  w.Props(o.customProperties);
  StartJoining(JoinKind::Create);
  Send(w);
  return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
  if (!IsConnectedAndReady() || room_ || name.size() > kMaxString) return false;
  StartJoining(JoinKind::Join);
  Send(Writer(Op::JoinRoom).Str(name));
  return true;
}

bool RoomClient::JoinRandomRoom() {
  if (!IsConnectedAndReady() || room_) return false;
  StartJoining(JoinKind::Random);
  Send(Writer(Op::JoinRandom));
  return true;
}

// The relay's failure message does not say which request it answers, so the kind is kept here for
// Failed to pick the callback. The state must be Joining before an answer is handled, or the
// answer is turned away.
void RoomClient::StartJoining(JoinKind kind) {
  joinKind_ = kind;
  state_ = ClientState::Joining;
  // With a time-out of 5000 ms, a join asked at 12.0 s is given up by the first Poll after 17.0 s.
  joinDeadline_ = (world_ ? world_->time().realtimeSinceStartup : 0) + settings_.joinTimeoutMs / 1000.0;
}

// The room is kept until the relay's Left arrives, but new objects and streams stop at once
// because both require the state Joined.
void RoomClient::LeaveRoom(bool) {
  if (!room_ || state_ != ClientState::Joined) return;
  state_ = ClientState::Leaving;
  Send(Writer(Op::LeaveRoom));
}

// The given keys are merged over the present ones and only they are sent. The player's entry in
// the room's list is a second copy and is brought into step here, without waiting for the relay.
void RoomClient::SetLocalPlayerProperties(const Properties& props) {
  for (const auto& [k, v] : props) local_.customProperties[k] = v;
  if (!room_) return;
  if (Player* me = RoomPlayer(actor_)) me->customProperties = local_.customProperties;
  Send(Writer(Op::SetPlayerProps).Props(props));
}

// Nothing changes locally: the room's copy is updated when a RoomProps message brings the new
// values. The closing 0 carries no change to the open flag.
void RoomClient::SetRoomProperties(const Properties& props) {
  if (!room_) return;
  Send(Writer(Op::SetRoomProps).Props(props).U8(0));
}

void RoomClient::SetRoomOpen(bool open) {
  if (!room_) return;
  room_->isOpen = open;
  // kSetOpen says that the open flag is being set and kOpen gives its value, so closing a room
  // sends kSetOpen alone.
  Send(Writer(Op::SetRoomProps).Props({}).U8(static_cast<std::uint8_t>(kSetOpen | (open ? kOpen : 0))));
}

void RoomClient::SetSendRate(int perSecond) {
  if (perSecond <= 0) Log::Warning("network: send rate {} refused", perSecond);
}

// Accepts 1 to 120 a second; a refused value leaves the former period in force. A rate of 20 gives
// a period of 0.05 s.
void RoomClient::SetSerializationRate(int perSecond) {
  if (perSecond <= 0 || perSecond > 120) {
    Log::Warning("network: serialisation rate {} refused", perSecond);
    return;
  }
  streamPeriod_ = 1.0 / perSecond;
}

void RoomClient::LoadLevel(engine::World& world, int buildIndex) {
  if (room_ && !IsMasterClient()) {
    Log::Warning("network: only the room's master loads the room's scene");
    return;
  }
  // A load that does not start is not announced, so the other player is not sent to a scene the
  // master failed to enter. After a started one, incoming messages wait in the inbox and do not
  // act on the outgoing scene.
  if (!world.LoadScene(buildIndex)) return;
  holding_ = true;
  if (room_ && autoSyncScene_) Send(Writer(Op::LoadScene).I32(buildIndex));
}

// Null when there is no room or no such actor. The pointer leads into the players vector, so it
// must not be kept across an entry or a departure; callbacks are given copies for that reason.
Player* RoomClient::RoomPlayer(int actor) {
  if (!room_) return nullptr;
  for (auto& p : room_->players)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

// ------------------------------------------------------------------ objects, calls, streams

engine::GameObject* RoomClient::Instantiate(engine::World& world, const std::string& resource, engine::Vec3 pos, engine::Quat rot) {
  if (!room_ || state_ != ClientState::Joined) {
    Log::Warning("network: not in a room: '{}' not created", resource);
    return nullptr;
  }
  // The running number stays between 1 and kViewsPerActor - 1, so ids can never spill into the
  // next actor's range.
  if (resource.size() > kMaxResource || nextView_ >= kViewsPerActor) {
    Log::Error("network: '{}' not created (name too long or no view id left)", resource);
    return nullptr;
  }
  if (&world != world_) Log::Warning("network: creation in a world the client is not attached to");
  // Dividing the id by kViewsPerActor gives the owner back, which Created checks on the receiving
  // side. Were the range 1000, actor 2's third object would get 2003.
  const int viewId = actor_ * kViewsPerActor + nextView_;
  // Spawn works on world_, so the caller's world stands in for the attached one during this call
  // only.
  engine::World* saved = world_;
  world_ = &world;
  engine::GameObject* obj = Spawn(resource, viewId, actor_, pos, rot);
  world_ = saved;
  if (!obj) return nullptr;
  // The number is used up only once the object exists; a failed creation leaves it for the next
  // attempt.
  ++nextView_;
  created_.push_back(viewId);
  Send(Writer(Op::Create).Str(resource).I32(viewId).Vec(pos).Rot(rot));
  return obj;
}

// Shared by local creations and those announced by the relay; only the owner passed in decides
// whether the view is ours.
engine::GameObject* RoomClient::Spawn(const std::string& resource, int viewId, int owner, engine::Vec3 pos, engine::Quat rot) {
  if (!world_ || !engine::Resources::HasPrefab(resource)) {
    Log::Error("network: no model '{}' to create for view {}", resource, viewId);
    return nullptr;
  }
  engine::GameObject* obj = nullptr;
  {
    engine::World::Batch batch(*world_);  // the view is set before the model's Awake
    obj = world_->Instantiate(resource, pos, rot);
    if (!obj) return nullptr;
    auto* view = obj->GetComponent<NetworkView>();
    if (!view) view = obj->AddComponent<NetworkView>();
    view->viewId = viewId;
    view->ownerActor = owner;
    view->isMine = owner == actor_;
    // The order of this list is part of the stream format: StreamFrom pairs blocks with observers
    // by position, so both ends must build the object from the same model.
    view->observed = obj->GetComponentsInChildren<StreamObserver>(true);
  }
  return obj;
}

void RoomClient::Rpc(NetworkView& view, const std::string& name, Target target, bool buffered, std::vector<Value> args,
                     int replaceKey) {
  if (!room_) {
    Log::Warning("network: '{}' not sent: not in a room", name);
    return;
  }
  if (name.size() > kMaxString || args.size() > kMaxArgs) {
    Log::Error("network: '{}' not sent: name or arguments over the caps", name);
    return;
  }
  Writer w(Op::Rpc);
  w.I32(view.viewId).Str(name).U8(static_cast<std::uint8_t>(target)).Bool(buffered).I32(replaceKey).U8(static_cast<std::uint8_t>(args.size()));
  for (const Value& v : args) w.Val(v);
  Send(w);
  // For Target::All the caller runs the call at once instead of waiting for the relay. The
  // arguments are moved away here, so this must follow the encoding above.
  if (target == Target::All) view.Dispatch(name, RpcCall{actor_, std::move(args)});
}

void RoomClient::SendStreams() {
  if (!world_ || !room_ || state_ != ClientState::Joined) return;
  const double now = world_->time().realtimeSinceStartup;
  if (now < nextStreamAt_) return;
  // Counting from the due time keeps the average rate: with a period of 0.05 s, a stream due at
  // 1.00 and sent at 1.01 is next due at 1.05. After a stall until 3.00, the due time becomes
  // 3.00, so missed sends are not made up in a burst.
  nextStreamAt_ = std::max(nextStreamAt_ + streamPeriod_, now);
  for (auto* view : world_->FindObjectsOfType<NetworkView>()) {
    // Only objects made by Instantiate in this room are streamed; a view placed in the scene is
    // passed over even if it is marked as ours.
    if (!view->isMine || view->observed.empty() || std::find(created_.begin(), created_.end(), view->viewId) == created_.end())
      continue;
    // One block per observer, so each reads exactly what its owner wrote; the count takes the op byte's place.
    Writer payload(static_cast<Op>(view->observed.size()));
    for (StreamObserver* o : view->observed) {
      net::Stream s;
      o->OnSerializeView(s);
      payload.Bytes(s.bytes());
    }
    const std::vector<std::uint8_t> block = payload.Take();
    // Only this view misses its turn; the others are still sent.
    if (block.size() > kMaxStreamBytes) {
      Log::Warning("network: stream of view {} is {} bytes, over the cap; not sent", view->viewId, block.size());
      continue;
    }
    // Sent unreliably, because the next period's stream replaces a lost one.
    Send(Writer(Op::Stream).I32(view->viewId).Bytes(block), false);
    if (trace) trace("stream_sent", "", view->viewId, block.size());
  }
}

// ------------------------------------------------------------------ receiving

void RoomClient::Poll() {
  // The transport is drained even during a hold, so its events gather in the inbox in their order
  // of arrival.
  if (transport_) {
    std::vector<Transport::Event> events;
    transport_->Poll(events);
    for (auto& e : events) inbox_.push_back(std::move(e));
  }
  // The hold is tested again before each message: one that starts a scene load stops the loop
  // there, and those behind it wait for the new scene.
  while (!inbox_.empty() && !holding_) {
    Transport::Event e = std::move(inbox_.front());
    inbox_.pop_front();
    switch (e.kind) {
      case Transport::Event::Kind::Connected:
        Send(Writer(Op::Hello).Str(settings_.gameId).I32(settings_.version).Str(local_.nickName).Props(local_.customProperties));
        break;
      case Transport::Event::Kind::Disconnected:
        // What is still queued belongs to the dead connection. Lost also frees the transport, so
        // Poll returns at once.
        inbox_.clear();
        Lost(e.reason.empty() ? "the relay closed the connection" : e.reason);
        return;
      case Transport::Event::Kind::Received: Handle(e.bytes); break;
    }
  }
  // The deadline is not judged during a hold, when the answer may already be waiting in the inbox.
  if (state_ == ClientState::Joining && world_ && !holding_ && world_->time().realtimeSinceStartup > joinDeadline_) {
    // Whatever the relay made of the request ends with this leave; a late entry is refused as out of turn.
    Send(Writer(Op::LeaveRoom));
    Log::Warning("network: the relay did not answer the join within {} s; gave up", settings_.joinTimeoutMs / 1000.0);
    Failed(static_cast<int>(JoinError::TimedOut), "the relay did not answer in time");
  }
}

void RoomClient::Handle(const std::vector<std::uint8_t>& packet) {
  // The one place a malformed message from the relay ends.
  try {
    Reader r(packet);
    HandleMessage(r);
  } catch (const WireError& e) {
    Log::Warning("network: bad message from the relay dropped: {}", e.what());
  }
}

// Cases that change the room or a player read the message to its end first, so one that is cut
// short or too long throws before anything is touched. Handle catches the error and the connection
// goes on.
void RoomClient::HandleMessage(Reader& r) {
  switch (r.op()) {
    case Op::Welcome:
      r.End();
      if (state_ != ClientState::ConnectingToMasterServer) throw WireError("greeting out of turn");
      state_ = ClientState::ConnectedToMasterServer;
      Each([](ClientCallbacks& c) { c.OnConnectedToMaster(); });
      return;
    case Op::Refused: {
      const std::string why = r.Str();
      Log::Error("network: the relay refused this game: {}", why);
      // Only asks the transport to close; the state is reset when its Disconnected event reaches
      // Lost.
      if (transport_) transport_->Disconnect();
      return;
    }
    case Op::LobbyJoined:
      r.End();
      if (state_ != ClientState::JoiningLobby) return;
      state_ = ClientState::JoinedLobby;
      inLobby_ = true;
      Each([](ClientCallbacks& c) { c.OnJoinedLobby(); });
      return;
    case Op::LobbyLeft:
      r.End();
      inLobby_ = false;
      // A join may have begun before this answer came; its Joining state must then stand, or the
      // relay's Joined would be turned away.
      if (state_ == ClientState::JoinedLobby) state_ = ClientState::ConnectedToMasterServer;
      Each([](ClientCallbacks& c) { c.OnLeftLobby(); });
      return;
    case Op::RoomList: {
      const std::size_t n = r.U16();
      if (n > kMaxRoomsListed) throw WireError("room list too long");
      std::vector<RoomInfo> list;
      list.reserve(n);
      for (std::size_t i = 0; i < n; ++i) list.push_back(ReadRoomInfo(r));
      r.End();
      if (!inLobby_) return;  // a late list after leaving the lobby
      Each([&](ClientCallbacks& c) { c.OnRoomListUpdate(list); });
      return;
    }
    case Op::Joined: return Joined(r);
    case Op::JoinFailed: return JoinFailed(r);
    case Op::Left: r.End(); return LeftRoom();
    case Op::PlayerEntered: {
      Player p;
      p.actorNumber = r.I32();
      p.nickName = r.Str();
      p.customProperties = r.Props();
      r.End();
      // Refusing an actor number already present keeps numbers unique, which RoomPlayer relies on
      // when it returns the first match.
      if (!room_ || RoomPlayer(p.actorNumber)) throw WireError("player entry out of turn");
      room_->players.push_back(p);
      Each([&](ClientCallbacks& c) { c.OnPlayerEnteredRoom(p); });
      return;
    }
    case Op::PlayerLeft: {
      const int actor = r.I32();
      r.End();
      return PlayerLeft(actor);
    }
    case Op::MasterSwitched: {
      const int actor = r.I32();
      r.End();
      Player* p = RoomPlayer(actor);
      if (!p) throw WireError("master hand-over to an unknown actor");
      room_->masterActor = actor;
      const Player copy = *p;
      Each([&](ClientCallbacks& c) { c.OnMasterClientSwitched(copy); });
      return;
    }
    case Op::PlayerProps: {
      const int actor = r.I32();
      Properties changed = r.Props();
      r.End();
      Player* p = RoomPlayer(actor);
      // Covers the case of no room as well, since RoomPlayer then returns null.
      if (!p) throw WireError("properties of an unknown actor");
      for (auto& [k, v] : changed) p->customProperties[k] = v;
      if (actor == actor_) local_.customProperties = p->customProperties;
      const Player copy = *p;
      Each([&](ClientCallbacks& c) { c.OnPlayerPropertiesUpdate(copy, changed); });
      return;
    }
    case Op::RoomProps: {
      Properties changed = r.Props();
      const bool open = r.Bool(), visible = r.Bool();
      r.End();
      if (!room_) return;
      for (auto& [k, v] : changed) room_->customProperties[k] = v;
      room_->isOpen = open;
      room_->isVisible = visible;
      Each([&](ClientCallbacks& c) { c.OnRoomPropertiesUpdate(changed); });
      return;
    }
    case Op::RpcFrom: return RpcFrom(r);
    case Op::Created: return Created(r);
    case Op::StreamFrom: return StreamFrom(r);
    case Op::LoadSceneFrom: {
      const int index = r.I32();
      r.End();
      return LoadSceneFrom(index);
    }
    default: throw WireError("unknown op " + std::to_string(static_cast<int>(r.op())));
  }
}

// Fills a separate RoomState and installs it only after every check, so a bad message leaves the
// client as it was.
void RoomClient::Joined(Reader& r) {
  auto room = std::make_unique<RoomState>();
  room->name = r.Str();
  const int actor = r.I32();
  room->masterActor = r.I32();
  room->isOpen = r.Bool();
  room->isVisible = r.Bool();
  room->maxPlayers = r.U8();
  room->customProperties = r.Props();
  const std::size_t n = r.U8();
  // A limit of 0 still lets one player through, the one joining; with a limit of 2, a list of 3 is
  // refused.
  if (n > static_cast<std::size_t>(std::max(room->maxPlayers, 1))) throw WireError("more players than the room holds");
  for (std::size_t i = 0; i < n; ++i) {
    Player p;
    p.actorNumber = r.I32();
    p.nickName = r.Str();
    p.customProperties = r.Props();
    p.isLocal = p.actorNumber == actor;
    room->players.push_back(std::move(p));
  }
  r.End();
  // An entry that arrives after the join was given up fails here, as does a list that lacks this
  // client's own actor.
  if (state_ != ClientState::Joining || !room->Find(actor)) throw WireError("room entry out of turn");
  actor_ = actor;
  local_.actorNumber = actor;
  room_ = std::move(room);
  inLobby_ = false;
  // View numbers start again at 1 under the new actor number, and ids from the former room must
  // not be streamed in this one.
  nextView_ = 1;
  created_.clear();
  state_ = ClientState::Joined;
  Each([](ClientCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomClient::JoinFailed(Reader& r) {
  const int code = r.U8();
  const std::string why = r.Str();
  r.End();
  // After a time-out the callbacks have already heard of the failure; a late answer must not
  // report it twice.
  if (state_ != ClientState::Joining) return;
  Log::Info("network: join failed ({}): {}", code, why);
  Failed(code, why);
}

void RoomClient::Failed(int code, const std::string& why) {
  // inLobby_ stays set while a join is pending, so a failed join returns to the lobby it was asked
  // from.
  state_ = inLobby_ ? ClientState::JoinedLobby : ClientState::ConnectedToMasterServer;
  switch (joinKind_) {
    case JoinKind::Create: Each([&](ClientCallbacks& c) { c.OnCreateRoomFailed(code, why); }); break;
    case JoinKind::Join: Each([&](ClientCallbacks& c) { c.OnJoinRoomFailed(code, why); }); break;
    case JoinKind::Random: Each([&](ClientCallbacks& c) { c.OnJoinRandomFailed(code, why); }); break;
  }
}

// The state is set before the callbacks, so a handler of OnLeftRoom may go straight on, for
// example to the lobby. The state is then no longer ConnectedToMasterServer and the second round
// of callbacks is skipped.
void RoomClient::LeftRoom() {
  if (!room_) return;
  room_.reset();
  holding_ = false;
  state_ = ClientState::ConnectedToMasterServer;
  Each([](ClientCallbacks& c) { c.OnLeftRoom(); });
  // Back on the master server, as after a fresh connect.
  if (state_ == ClientState::ConnectedToMasterServer) Each([](ClientCallbacks& c) { c.OnConnectedToMaster(); });
}

void RoomClient::PlayerLeft(int actor) {
  auto it = room_ ? std::find_if(room_->players.begin(), room_->players.end(), [&](const Player& p) { return p.actorNumber == actor; })
                  : std::vector<Player>::iterator{};
  // Without a room the iterator is empty, so that test must come first. Our own departure is
  // announced by Left and is refused here.
  if (!room_ || it == room_->players.end() || actor == actor_) throw WireError("departure of an unknown actor");
  // Copied before the erase, which invalidates the iterator, so the callbacks can still be told
  // who left.
  const Player gone = *it;
  room_->players.erase(it);
  // The leaver's networked objects go with it.
  if (world_) {
    // Ids below kViewsPerActor were not made by Instantiate, so views of the scene itself stay
    // even if the leaver owned them.
    for (auto* view : world_->FindObjectsOfType<NetworkView>(true))
      if (view->viewId >= kViewsPerActor && view->ownerActor == actor) world_->Destroy(&view->gameObject());
  }
  Each([&](ClientCallbacks& c) { c.OnPlayerLeftRoom(gone); });
}

void RoomClient::RpcFrom(Reader& r) {
  RpcCall call;
  call.senderActor = r.I32();
  const int viewId = r.I32();
  const std::string name = r.Str();
  const std::size_t n = r.U8();
  if (n > kMaxArgs) throw WireError("too many call arguments");
  for (std::size_t i = 0; i < n; ++i) call.args.push_back(r.Val());
  r.End();
  if (!room_ || !world_) return;
  if (trace) {
    const auto* first = call.args.empty() ? nullptr : std::get_if<std::int32_t>(&call.args[0]);
    trace("rpc", name, first ? *first : 0, n);
  }
  NetworkView* view = NetworkView::Find(*world_, viewId);
  // Not treated as an error: the object may have been destroyed while the call was on its way.
  if (!view) {
    Log::Info("network: '{}' names view {}, which this phone does not have; ignored", name, viewId);
    return;
  }
  view->Dispatch(name, call);
}

void RoomClient::Created(Reader& r) {
  const int owner = r.I32();
  const std::string resource = r.Str(kMaxResource);
  const int viewId = r.I32();
  const engine::Vec3 pos = r.Vec();
  const engine::Quat rot = r.Rot();
  r.End();
  // The id must lie in its owner's range, so one actor cannot take another's ids. Our own
  // creations are refused because Instantiate has already made them here.
  if (!room_ || !RoomPlayer(owner) || owner == actor_ || viewId / kViewsPerActor != owner) throw WireError("creation out of turn");
  if (!world_) return;
  if (NetworkView::Find(*world_, viewId)) throw WireError("creation of a view id in use");
  Spawn(resource, viewId, owner, pos, rot);
}

void RoomClient::StreamFrom(Reader& r) {
  const int viewId = r.I32();
  const std::vector<std::uint8_t> block = r.Bytes(kMaxStreamBytes);
  r.End();
  if (!room_ || !world_) return;
  NetworkView* view = NetworkView::Find(*world_, viewId);
  if (!view || view->isMine) return;  // gone already, or a stream about our own object
  // The block starts with its observer count where a message has its op byte.
  Reader blocks(block);
  // The counterpart of SendStreams: the first byte, which a Reader takes as the op, is the number
  // of observer blocks.
  const std::size_t n = static_cast<std::uint8_t>(blocks.op());
  // Checked before the first observer reads, since a different count would hand blocks to the
  // wrong observers.
  if (n != view->observed.size()) throw WireError("stream with " + std::to_string(n) + " block(s) for a view of " +
                                                  std::to_string(view->observed.size()) + " observer(s)");
  for (StreamObserver* o : view->observed) {
    const std::vector<std::uint8_t> bytes = blocks.Bytes(kMaxStreamBytes);
    if (trace) trace("stream", "", viewId, bytes.size());
    // A Stream built from bytes is for reading, so the same OnSerializeView that wrote the block
    // on the owner's side now takes its values in.
    net::Stream s(bytes);
    o->OnSerializeView(s);
  }
  blocks.End();
}

void RoomClient::LoadSceneFrom(int index) {
  // With scene syncing off the message is ignored and the game stays in its own scene.
  if (!world_ || !autoSyncScene_) return;
  // The index comes from the network, so it is checked against the build's scene count before it
  // is used.
  if (index < 0 || index >= world_->SceneCountInBuild()) throw WireError("scene index outside the build");
  // Held only if the load began; otherwise the inbox would wait for a scene that is not coming.
  if (world_->LoadScene(index)) holding_ = true;
}

}  // namespace net
