/*
 * Keeps the relay's record of peers, rooms and the lobby, and reaches the network only through the
 * send and kick callbacks. Received charges a packet to its peer's message allowance, then parses
 * and dispatches it; a WireError thrown below ends that message. Handlers read their message to
 * the end before they change state. Room changes gather as names in changedRooms_, and Tick later
 * sends them to the lobby in portions. Connected must come before Received, as packets from
 * unknown peers are ignored.
 */
#include "platform/net/relay_core.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace net {

using engine::Log;


RelayCore::RelayCore(RelaySettings settings, SendFn send, KickFn kick)
    : settings_(std::move(settings)), send_(std::move(send)), kick_(std::move(kick)) {}

namespace {

// Room-list entries packed into as few messages under the packet cap as they fit (one empty list for none).
std::vector<Writer> PackRoomList(const std::vector<std::vector<std::uint8_t>>& entries) {
  std::vector<Writer> parts;
  std::vector<std::uint8_t> body;
  std::size_t count = 0;
  auto close = [&] {
    parts.emplace_back(Op::RoomList);
    parts.back().U16(static_cast<std::uint16_t>(count)).Raw(body);
    body.clear();
    count = 0;
  };
  for (const auto& e : entries) {
    // The 3 is one op byte and two count bytes. Were the cap 100, 60 bytes collected and an entry
    // of 40 would make 103, so the message is closed first. Testing count keeps a single oversized
    // entry from causing an empty message before it.
    if (count > 0 && (3 + body.size() + e.size() > kMaxPacket || count == kMaxRoomsListed)) close();
    body.insert(body.end(), e.begin(), e.end());
    ++count;
  }
  // Closes the last group. With no entries it still makes one message, so a peer joining an empty
  // lobby gets its list.
  if (count > 0 || parts.empty()) close();
  return parts;
}

// One room-list entry, without the message's op or count.
std::vector<std::uint8_t> Entry(const std::string& name, bool open, bool visible, bool removed, std::size_t members,
                                int maxPlayers, const Properties& listed) {
  Writer w(Op::RoomList);
  // ReadRoomInfo reads these fields in this order; change both together.
  w.Str(name).Bool(open).Bool(visible).Bool(removed).U8(static_cast<std::uint8_t>(members))
      .U8(static_cast<std::uint8_t>(maxPlayers)).Props(listed);
  // Cutting off the op byte lets entries be joined behind one shared op and count.
  return {w.bytes().begin() + 1, w.bytes().end()};
}

std::vector<std::uint8_t> RemovedEntry(const std::string& name) { return Entry(name, false, false, true, 0, 0, {}); }

// Drops the room's cached calls that `gone` picks, and their bytes from its count.
template <typename Cached, typename Pred>
void DropCached(std::vector<Cached>& cache, std::size_t& bytes, Pred gone) {
  std::erase_if(cache, [&](const Cached& c) {
    if (!gone(c)) return false;
    // The predicate runs once per entry, so the total stays equal to the sum of the stored sizes.
    bytes -= c.bytes.size();
    return true;
  });
}

}  // namespace

void RelayCore::Connected(PeerId peer, double now) {
  Peer& p = peers_[peer];
  // A reused id starts blank. Its earlier connection must have gone through Disconnected, because
  // room membership is not undone here.
  p = Peer{};
  p.id = peer;
  p.connectedAt = now;
}

void RelayCore::Tick(double now) {
  now_ = now;
  // Ids are gathered first because a kick may lead to Disconnected, which erases from peers_ and
  // would break a loop over it.
  std::vector<PeerId> silent;
  for (const auto& [id, p] : peers_)
    if (!p.greeted && !p.kicked && now - p.connectedAt > settings_.greetSeconds) silent.push_back(id);
  for (PeerId id : silent) {
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Warn("relay: peer {} did not greet within {} s; dropped", id, settings_.greetSeconds);
    Kick(it->second);
  }
  // FlushLobby overwrites sending_, so it waits until the last update has reached everyone.
  // Changes made meanwhile stay in changedRooms_. With an interval of 2 s, a flush at 10 allows
  // the next at 12.
  if (sending_.next >= sending_.to.size() && !changedRooms_.empty() &&
      (settings_.lobbyUpdateSeconds <= 0 || now >= nextLobbyUpdate_)) {
    FlushLobby();
    nextLobbyUpdate_ = now + settings_.lobbyUpdateSeconds;
  }
  SendLobbyUpdate();
}

void RelayCore::SendLobbyUpdate() {
  // The position outlives the call: with 100 recipients and a cap of 40, three ticks send 40, 40
  // and 20. Skipped peers do not count towards the cap, and a cap of 0 means no limit.
  for (std::size_t sent = 0; sending_.next < sending_.to.size(); ++sending_.next) {
    if (settings_.lobbySendsPerTick > 0 && sent == settings_.lobbySendsPerTick) return;
    const auto [id, visit] = sending_.to[sending_.next];
    auto it = peers_.find(id);
    // One who left, or came back and got the whole list since, does not need this one.
    if (it == peers_.end() || !it->second.inLobby || it->second.lobbyVisit != visit) continue;
    for (const Writer& part : sending_.parts) Send(id, part);
    ++sent;
  }
}

void RelayCore::Kick(Peer& p) {
  p.kicked = true;
  // The callback may call Disconnected and so destroy p; callers must not touch p after Kick.
  if (kick_) kick_(p.id);
}

bool RelayCore::MayLog() {
  // A token bucket that holds two seconds' worth of lines. At a rate of 5 it starts with 10
  // tokens, each line costs one, and 0.2 s brings one back. The rate must be at least 0.5, or the
  // bucket never reaches the one token a line needs.
  const double rate = settings_.logLinesPerSecond;
  if (logTokens_ < 0) logTokens_ = 2 * rate;
  // A clock that runs backwards adds nothing, rather than taking tokens away.
  logTokens_ = std::min(2 * rate, logTokens_ + std::max(0.0, now_ - logRefill_) * rate);
  logRefill_ = now_;
  if (logTokens_ < 1) {
    ++logSkipped_;
    return false;
  }
  logTokens_ -= 1;
  return true;
}

void RelayCore::WriteWarning(const std::string& text) {
  if (logSkipped_ > 0) {
    Log::Warning("relay: {} warning(s) not written (too many at once)", logSkipped_);
    logSkipped_ = 0;
  }
  Log::Warning("{}", text);
}

void RelayCore::Disconnected(PeerId peer) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  // Leave needs the record to find the room, and must take the id out of the members before the
  // record goes: peers_.at would throw on a stale member.
  Leave(it->second, false);
  peers_.erase(it);
}

bool RelayCore::Admit(Peer& p, double now) {
  // A negative time marks the first message, which finds a full allowance. Later, at 10
  // messages/s, half a second adds 5 tokens, up to the burst.
  if (p.lastRefill < 0) {
    p.tokens = settings_.messageBurst;
  } else {
    p.tokens = std::min(settings_.messageBurst, p.tokens + (now - p.lastRefill) * settings_.messagesPerSecond);
  }
  p.lastRefill = now;
  if (p.tokens < 1) {
    // One warning per run of drops; the next admitted message arms it again.
    if (!p.warnedRate) Warn("relay: peer {} sends faster than {} messages/s; dropping", p.id, settings_.messagesPerSecond);
    p.warnedRate = true;
    return false;
  }
  p.tokens -= 1;
  p.warnedRate = false;
  return true;
}

void RelayCore::Received(PeerId peer, std::span<const std::uint8_t> packet, double now) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  Peer& p = it->second;
  now_ = now;
  if (p.kicked) return;
  // Charged before parsing, so malformed packets use up the allowance too.
  if (!Admit(p, now)) {
    ++dropped_;
    return;
  }
  // The one place a malformed message ends: logged and dropped, the peer stays.
  try {
    Reader r(packet);
    // The other handlers can therefore rely on a greeted peer.
    if (!p.greeted && r.op() != Op::Hello) throw WireError("message before the greeting");
    // A handler may kick the peer and so erase p; after this call only the id may be used.
    Dispatch(p, r);
  } catch (const WireError& e) {
    ++dropped_;
    Warn("relay: peer {} sent a bad message: {}", peer, e.what());
  }
}

void RelayCore::Dispatch(Peer& p, Reader& r) {
  switch (r.op()) {
    case Op::Hello: return Hello(p, r);
    case Op::JoinLobby: {
      r.End();
      if (!p.room.empty()) throw WireError("lobby join while in a room");
      p.inLobby = true;
      // The new number makes an update still being sent skip this peer. Otherwise its older
      // entries could arrive after the full list below and undo newer ones.
      p.lobbyVisit = ++lobbyVisits_;
      Send(p.id, Writer(Op::LobbyJoined));
      std::vector<std::vector<std::uint8_t>> entries;
      for (const auto& [name, room] : rooms_) {
        entries.push_back(EntryBytes(room));
        // A room told here counts as announced, so its removal will be told even if it goes before
        // the next flush.
        announced_.insert(name);
      }
      for (const Writer& part : PackRoomList(entries)) Send(p.id, part);
      return;
    }
    case Op::LeaveLobby:
      r.End();
      if (p.inLobby) Send(p.id, Writer(Op::LobbyLeft));
      p.inLobby = false;
      return;
    case Op::CreateRoom: return CreateRoom(p, r);
    case Op::JoinRoom: {
      std::string name = r.Str();
      r.End();
      return JoinRoom(p, name);
    }
    case Op::JoinRandom: r.End(); return JoinRandom(p);
    case Op::LeaveRoom: r.End(); return Leave(p, true);
    case Op::SetPlayerProps: {
      Properties changed = r.Props();
      r.End();
      // Merging into a copy leaves the stored table untouched when a cap is exceeded. The caps
      // apply to the merged result: 3 stored keys and 2 sent, one of them new, make 4.
      Properties merged = p.props;
      for (auto& [k, v] : changed) merged[k] = v;
      if (merged.size() > kMaxProperties) throw WireError("player property table full");
      if (PropsBytes(merged) > kMaxPlayerPropsBytes) throw WireError("player properties over the size cap");
      p.props = std::move(merged);
      // Only the changed keys go out. The 0 excludes nobody, so the sender gets them back too; no
      // peer may have the id 0.
      if (Room* room = RoomOf(p)) ToRoom(*room, Writer(Op::PlayerProps).I32(p.actor).Props(changed).bytes(), 0);
      return;
    }
    case Op::SetRoomProps: return SetRoomProps(p, r);
    case Op::Rpc: return Rpc(p, r);
    case Op::Create: return Create(p, r);
    case Op::Stream: return Stream(p, r);
    case Op::LoadScene: return LoadScene(p, r);
    default: throw WireError("unknown op " + std::to_string(static_cast<int>(r.op())));
  }
}

void RelayCore::Hello(Peer& p, Reader& r) {
  const std::string game = r.Str();
  const int version = r.I32();
  std::string nick = r.Str();
  Properties props = r.Props();
  r.End();
  if (p.greeted) throw WireError("second greeting");
  if (game != settings_.gameId || version != settings_.version) {
    Warn("relay: peer {} speaks '{}' version {}; refused", p.id, game, version);
    // Must be sent before the kick, which may close the link and lose the reason.
    Send(p.id, Writer(Op::Refused).Str("game or version mismatch"));
    return Kick(p);
  }
  if (PropsBytes(props) > kMaxPlayerPropsBytes) {
    Warn("relay: peer {} greets with {} bytes of properties; refused", p.id, PropsBytes(props));
    Send(p.id, Writer(Op::Refused).Str("player properties too large"));
    return Kick(p);
  }
  p.greeted = true;
  p.nickname = std::move(nick);
  p.props = std::move(props);
  Send(p.id, Writer(Op::Welcome));
}

RelayCore::Room* RelayCore::RoomOf(const Peer& p) {
  // The pointer must not be kept past a Leave, which erases the room with its last member.
  if (p.room.empty()) return nullptr;
  auto it = rooms_.find(p.room);
  return it == rooms_.end() ? nullptr : &it->second;
}

void RelayCore::Refuse(Peer& p, JoinError e, const std::string& why) {
  Send(p.id, Writer(Op::JoinFailed).U8(static_cast<std::uint8_t>(e)).Str(why));
}

void RelayCore::CreateRoom(Peer& p, Reader& r) {
  // Built locally and moved into rooms_ only after the checks, so a refusal leaves no trace.
  Room room;
  room.name = r.Str();
  room.maxPlayers = r.U8();
  room.visible = r.Bool();
  room.open = r.Bool();
  room.dropCallsOfLeaver = r.Bool();
  const std::size_t listed = r.U8();
  if (listed > kMaxProperties) throw WireError("too many listed properties");
  for (std::size_t i = 0; i < listed; ++i) room.listed.push_back(r.Str());
  room.props = r.Props();
  r.End();
  // From here on a failure is answered with JoinFailed, so the client learns why; a malformed
  // message gets no answer.
  if (!p.room.empty()) return Refuse(p, JoinError::AlreadyInRoom, "already in a room");
  if (room.name.empty()) return Refuse(p, JoinError::BadRequest, "a room needs a name");
  if (PropsBytes(room.props) > kMaxRoomPropsBytes) return Refuse(p, JoinError::BadRequest, "room properties too large");
  if (rooms_.count(room.name)) return Refuse(p, JoinError::NameTaken, "a room of that name exists");
  if (static_cast<int>(rooms_.size()) >= settings_.maxRooms) return Refuse(p, JoinError::Full, "the relay is full");
  // A request for 0 players becomes 1; with a limit of 4, one for 200 becomes 4. The limit itself
  // must be at least 1.
  room.maxPlayers = std::clamp(room.maxPlayers, 1, settings_.maxPlayersPerRoom);
  const std::string name = room.name;
  Enter(p, rooms_.emplace(name, std::move(room)).first->second);
}

void RelayCore::JoinRoom(Peer& p, const std::string& name) {
  if (!p.room.empty()) return Refuse(p, JoinError::AlreadyInRoom, "already in a room");
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return Refuse(p, JoinError::NotFound, "no room of that name");
  Room& room = it->second;
  // Visibility is not tested here: a hidden room can be joined by name, while JoinRandom passes
  // over it.
  if (!room.open) return Refuse(p, JoinError::Closed, "the room is closed");
  if (static_cast<int>(room.members.size()) >= room.maxPlayers) return Refuse(p, JoinError::Full, "the room is full");
  Enter(p, room);
}

void RelayCore::JoinRandom(Peer& p) {
  if (!p.room.empty()) return Refuse(p, JoinError::AlreadyInRoom, "already in a room");
  // The first match in the order of rooms_ is taken; nothing is drawn.
  for (auto& [name, room] : rooms_) {
    if (room.open && room.visible && static_cast<int>(room.members.size()) < room.maxPlayers) return Enter(p, room);
  }
  Refuse(p, JoinError::NoRandomRoom, "no open room");
}

// Callers have already checked that the peer is in no room and that a place is free.
void RelayCore::Enter(Peer& p, Room& room) {
  if (p.inLobby) Send(p.id, Writer(Op::LobbyLeft));
  p.inLobby = false;
  p.room = room.name;
  // Numbers are not reused within a room, so a newcomer's view ids cannot clash with those of
  // someone who left.
  p.actor = room.nextActor++;
  if (room.members.empty()) room.master = p.actor;
  room.members.push_back(p.id);
  // The peer is already a member, so the state it receives includes itself; the others are told
  // next.
  SendRoomState(p, room);
  ToRoom(room, Writer(Op::PlayerEntered).I32(p.actor).Str(p.nickname).Props(p.props).bytes(), p.id);
  RoomListChanged(room);
}

void RelayCore::SendRoomState(Peer& p, const Room& room) {
  Writer w(Op::Joined);
  w.Str(room.name).I32(p.actor).I32(room.master).Bool(room.open).Bool(room.visible).U8(static_cast<std::uint8_t>(room.maxPlayers));
  w.Props(room.props).U8(static_cast<std::uint8_t>(room.members.size()));
  for (PeerId id : room.members) {
    const Peer& m = peers_.at(id);
    w.I32(m.actor).Str(m.nickname).Props(m.props);
  }
  Send(p.id, w);
  // The order matters: room state, scene, then cached messages as they were stored. A kept call
  // thus follows the kept creation of its view. A negative scene means none was loaded.
  if (room.scene >= 0) Send(p.id, Writer(Op::LoadSceneFrom).I32(room.scene));
  for (const Cached& c : room.cache) send_(p.id, c.bytes, true);
}

void RelayCore::Leave(Peer& p, bool notifySelf) {
  Room* room = RoomOf(p);
  if (!room) return;
  // Copied because p.actor is cleared below, while the clean-up and notices still need it.
  const int actor = p.actor;
  std::erase(room->members, p.id);
  // The leaver's creations go in any case, so later joiners do not get its objects; its calls go
  // only if the room was made that way.
  DropCached(room->cache, room->cacheBytes,
             [&](const Cached& c) { return c.actor == actor && (c.creation || room->dropCallsOfLeaver); });
  std::erase_if(room->views, [&](const auto& v) { return v.second == actor; });
  p.room.clear();
  p.actor = 0;
  if (notifySelf) Send(p.id, Writer(Op::Left));
  if (room->members.empty()) {
    RoomListChanged(*room);
    // The key is copied because the room's own name is destroyed by the erase.
    const std::string name = room->name;
    rooms_.erase(name);
    return;
  }
  ToRoom(*room, Writer(Op::PlayerLeft).I32(actor).bytes(), 0);
  if (room->master == actor) {
    // Members stand in joining order, so the longest present takes over: of actors 1, 2 and 3, if
    // master 1 leaves, 2 follows.
    room->master = peers_.at(room->members.front()).actor;
    ToRoom(*room, Writer(Op::MasterSwitched).I32(room->master).bytes(), 0);
  }
  RoomListChanged(*room);
}

void RelayCore::SetRoomProps(Peer& p, Reader& r) {
  Properties changed = r.Props();
  const std::uint8_t flags = r.U8();
  r.End();
  Room* room = RoomOf(p);
  if (!room) throw WireError("room properties outside a room");
  Properties merged = room->props;
  for (auto& [k, v] : changed) merged[k] = v;
  if (merged.size() > kMaxProperties) throw WireError("room property table full");
  if (PropsBytes(merged) > kMaxRoomPropsBytes) throw WireError("room properties over the size cap");
  room->props = std::move(merged);
  // Opening, closing and hiding the room is the master's.
  if ((flags & (kSetOpen | kSetVisible)) && p.actor == room->master) {
    // Each value bit counts only with its set bit; without kSetOpen the room keeps its state.
    if (flags & kSetOpen) room->open = flags & kOpen;
    if (flags & kSetVisible) room->visible = flags & kVisible;
  }
  // The current flags go out even if the sender's were ignored, so every member ends up with the
  // relay's values.
  ToRoom(*room, Writer(Op::RoomProps).Props(changed).Bool(room->open).Bool(room->visible).bytes(), 0);
  RoomListChanged(*room);
}

void RelayCore::Rpc(Peer& p, Reader& r) {
  const int viewId = r.I32();
  std::string name = r.Str();
  const auto target = r.U8();
  const bool buffered = r.Bool();
  const int cacheKey = r.I32();
  const std::size_t n = r.U8();
  if (n > kMaxArgs) throw WireError("too many call arguments");
  std::vector<Value> args;
  for (std::size_t i = 0; i < n; ++i) args.push_back(r.Val());
  r.End();
  if (target > 1) throw WireError("unknown call target");
  Room* room = RoomOf(p);
  if (!room) throw WireError("call outside a room");
  // Ids below kViewsPerActor are scene views, which the relay does not track, so they pass without
  // a lookup. Higher ids need an earlier creation in this room.
  if (viewId <= 0 || (viewId >= kViewsPerActor && !room->views.count(viewId))) throw WireError("call through an unknown view");
  Writer w(Op::RpcFrom);
  w.I32(p.actor).I32(viewId).Str(name).U8(static_cast<std::uint8_t>(n));
  for (const Value& v : args) w.Val(v);
  // Stored for later joiners; present members get it from the next line. The sender is left out
  // whatever the target.
  if (buffered) Cache(*room, {p.actor, false, cacheKey, w.bytes()});
  ToRoom(*room, w.bytes(), p.id);
}

void RelayCore::Create(Peer& p, Reader& r) {
  std::string resource = r.Str(kMaxResource);
  // Must lie in the sender's range: were ranges 1000 wide, actor 3 could use 3001 to 3999, while
  // 3000 fails the remainder test.
  const int viewId = r.I32();
  const engine::Vec3 pos = r.Vec();
  const engine::Quat rot = r.Rot();
  r.End();
  Room* room = RoomOf(p);
  if (!room) throw WireError("creation outside a room");
  // A peer names ids of its own range only; the relay holds the owner.
  if (viewId / kViewsPerActor != p.actor || viewId % kViewsPerActor == 0) throw WireError("view id outside the sender's range");
  if (room->views.count(viewId)) throw WireError("view id in use");
  room->views[viewId] = p.actor;
  Writer w(Op::Created);
  w.I32(p.actor).Str(resource).I32(viewId).Vec(pos).Rot(rot);
  // Key 0, as creations are not replaced by later entries.
  Cache(*room, {p.actor, true, 0, w.bytes()});
  ToRoom(*room, w.bytes(), p.id);
}

void RelayCore::Stream(Peer& p, Reader& r) {
  const int viewId = r.I32();
  std::vector<std::uint8_t> payload = r.Bytes(kMaxStreamBytes);
  r.End();
  Room* room = RoomOf(p);
  if (!room) throw WireError("stream outside a room");
  auto it = room->views.find(viewId);
  // Scene views are not in this table, so they cannot be streamed.
  if (it == room->views.end() || it->second != p.actor) throw WireError("stream of a view the sender does not own");
  // Sent unreliably and not cached, so a later joiner starts with the next stream message.
  ToRoom(*room, Writer(Op::StreamFrom).I32(viewId).Bytes(payload).bytes(), p.id, false);
}

void RelayCore::LoadScene(Peer& p, Reader& r) {
  const int index = r.I32();
  r.End();
  Room* room = RoomOf(p);
  if (!room || room->master != p.actor) throw WireError("scene load by a peer that is not the master");
  if (index < 0 || index > 255) throw WireError("scene index out of range");
  // Kept so that SendRoomState can pass it to later joiners.
  room->scene = index;
  ToRoom(*room, Writer(Op::LoadSceneFrom).I32(index).bytes(), p.id);
}

void RelayCore::Cache(Room& room, Cached entry) {
  // Replacement is per actor, so two actors may use the same key. It comes before the caps are
  // tested: with 100 of 100 entries held, it frees the place the new call takes.
  if (entry.key != 0) {
    DropCached(room.cache, room.cacheBytes,
               [&](const Cached& c) { return !c.creation && c.actor == entry.actor && c.key == entry.key; });
  }
  // Only the storing is refused: callers still send the message to present members, but later
  // joiners will not get it.
  if (room.cache.size() >= settings_.maxCachedPerRoom || room.cacheBytes + entry.bytes.size() > settings_.maxCachedBytesPerRoom) {
    Warn("relay: room '{}' holds {} cached messages ({} bytes); no more are kept", room.name, room.cache.size(), room.cacheBytes);
    return;
  }
  room.cacheBytes += entry.bytes.size();
  room.cache.push_back(std::move(entry));
}

// send_ must not lead back into Disconnected, since erasing a member would break this loop.
void RelayCore::ToRoom(const Room& room, const std::vector<std::uint8_t>& bytes, PeerId except, bool reliable) {
  for (PeerId id : room.members)
    if (id != except) send_(id, bytes, reliable);
}

std::vector<std::uint8_t> RelayCore::EntryBytes(const Room& room) {
  // Holds only the properties chosen at creation that are set now; one without a value is left
  // out.
  Properties listed;
  for (const auto& k : room.listed)
    if (auto it = room.props.find(k); it != room.props.end()) listed[k] = it->second;
  return Entry(room.name, room.open, room.visible, false, room.members.size(), room.maxPlayers, listed);
}

// The name is stored, not the room, which may be gone by the flush. Repeated changes collapse into
// one.
void RelayCore::RoomListChanged(const Room& room) { changedRooms_.insert(room.name); }

void RelayCore::FlushLobby() {
  // One update for everything that changed since the last: a room made and gone in between is never told.
  std::vector<std::vector<std::uint8_t>> entries;
  for (const std::string& name : changedRooms_) {
    if (auto it = rooms_.find(name); it != rooms_.end()) {
      entries.push_back(EntryBytes(it->second));
      announced_.insert(name);
    } else if (announced_.erase(name)) {
      // Erasing from announced_ succeeds once, so a removal is told once.
      entries.push_back(RemovedEntry(name));
    }
  }
  changedRooms_.clear();
  if (entries.empty()) return;
  sending_ = LobbyUpdate{PackRoomList(entries), {}, 0};
  // Recipients are fixed here with their visit numbers; anyone who joins the lobby later gets the
  // full list instead.
  for (auto& [id, peer] : peers_)
    if (peer.inLobby) sending_.to.emplace_back(id, peer.lobbyVisit);
}

}  // namespace net
