#pragma once
// The relay's bookkeeping, free of any transport: peers, the lobby with its room-list deltas, rooms of at
// most two, actor numbers, master hand-over, the ordered room cache, view-id ranges and the scene switch.
// It knows no game rules. Every message a peer sends is checked here; the relay stamps sender and owner
// itself, so no peer can speak for another. The ENet server and the in-process service both drive it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/net/wire.h"

namespace net {

struct RelaySettings {
  std::string gameId = "streettuner";  // a peer of another game is refused
  int version = 1;                      // and so is one of another protocol version
  double messagesPerSecond = 240;       // per peer, refilled continuously
  double messageBurst = 480;            // bucket size
  int maxRooms = 1000;
  int maxPlayersPerRoom = 2;
  std::size_t maxCachedPerRoom = 2048;  // buffered calls and creations a room keeps for late joiners
  std::size_t maxCachedBytesPerRoom = 64 * 1024;  // and their bytes
  double greetSeconds = 3;              // a peer that has not greeted this long after connecting is dropped
  double lobbyUpdateSeconds = 0.2;      // room-list changes go to the lobby at most this often (0: at every Tick)
  std::size_t lobbySendsPerTick = 250;  // lobby members one Tick sends an update to (0: all), so a full lobby is
                                        // served over several Ticks rather than in one burst
  double logLinesPerSecond = 20;        // warnings beyond this rate are counted, not written
};

class RelayCore {
 public:
  using PeerId = std::uint32_t;
  // Sends bytes to a peer on the reliable ordered channel or the unreliable sequenced one.
  using SendFn = std::function<void(PeerId, std::vector<std::uint8_t>, bool reliable)>;
  // Drops a peer (refused greeting).
  using KickFn = std::function<void(PeerId)>;

  RelayCore(RelaySettings settings, SendFn send, KickFn kick);

  void Connected(PeerId peer, double now = 0);
  // One packet of a peer; `now` in seconds drives the rate cap.
  void Received(PeerId peer, std::span<const std::uint8_t> packet, double now);
  // Gone by its own leave or by the dead-peer time-out.
  void Disconnected(PeerId peer);
  // Timed work: drops peers that never greeted and sends the lobby the room-list changes gathered so far.
  void Tick(double now);

  std::size_t RoomCount() const { return rooms_.size(); }
  std::size_t PeerCount() const { return peers_.size(); }
  std::uint64_t Dropped() const { return dropped_; }  // messages refused since start

 private:
  struct Peer {
    PeerId id = 0;
    bool greeted = false;
    bool kicked = false;
    double connectedAt = 0;
    bool inLobby = false;
    std::uint64_t lobbyVisit = 0;  // which stay in the lobby; an update made before this one is not sent
    std::string nickname;
    Properties props;
    std::string room;  // empty: none
    int actor = 0;
    double tokens = 0, lastRefill = -1;
    bool warnedRate = false;
  };
  struct Cached {
    int actor;        // who sent it
    bool creation;    // network creation (always dropped with its owner) or buffered call
    int key;          // a later buffered call of the same sender and key replaces this one (0: none)
    std::vector<std::uint8_t> bytes;
  };
  struct Room {
    std::string name;
    int maxPlayers = 2;
    bool open = true, visible = true, dropCallsOfLeaver = true;
    std::vector<std::string> listed;  // property names the lobby sees
    Properties props;
    std::vector<PeerId> members;      // join order
    int master = 0;                   // actor
    int nextActor = 1;
    int scene = -1;                   // last scene the master loaded
    std::vector<Cached> cache;
    std::size_t cacheBytes = 0;
    std::map<int, int> views;         // created view id -> owner actor
  };

  bool Admit(Peer& p, double now);
  void Dispatch(Peer& p, Reader& r);
  void Hello(Peer& p, Reader& r);
  void CreateRoom(Peer& p, Reader& r);
  void JoinRoom(Peer& p, const std::string& name);
  void JoinRandom(Peer& p);
  void Enter(Peer& p, Room& room);
  void Leave(Peer& p, bool notifySelf);
  void SetRoomProps(Peer& p, Reader& r);
  void Rpc(Peer& p, Reader& r);
  void Create(Peer& p, Reader& r);
  void Stream(Peer& p, Reader& r);
  void LoadScene(Peer& p, Reader& r);

  Room* RoomOf(const Peer& p);
  void Cache(Room& room, Cached entry);
  void ToRoom(const Room& room, const std::vector<std::uint8_t>& bytes, PeerId except, bool reliable = true);
  void SendRoomState(Peer& p, const Room& room);
  void RoomListChanged(const Room& room);
  static std::vector<std::uint8_t> EntryBytes(const Room& room);  // one room-list entry, without op or count
  void FlushLobby();
  void SendLobbyUpdate();
  void Kick(Peer& p);
  void Refuse(Peer& p, JoinError e, const std::string& why);
  void Send(PeerId to, const Writer& w, bool reliable = true) { send_(to, w.bytes(), reliable); }
  // A warning, unless warnings come faster than the log's rate; the skipped ones are counted in the next.
  template <typename... A>
  void Warn(fmt::format_string<A...> f, A&&... a) {
    if (MayLog()) WriteWarning(fmt::format(f, std::forward<A>(a)...));
  }
  bool MayLog();
  void WriteWarning(const std::string& text);

  RelaySettings settings_;
  SendFn send_;
  KickFn kick_;
  std::map<PeerId, Peer> peers_;
  std::map<std::string, Room> rooms_;  // by name; ordered, so the lobby sees a stable list
  std::set<std::string> changedRooms_;  // since the lobby's last update
  std::set<std::string> announced_;     // rooms the lobby has been told of and not yet told gone
  struct LobbyUpdate {
    std::vector<Writer> parts;
    std::vector<std::pair<PeerId, std::uint64_t>> to;  // member and its visit when the update was made
    std::size_t next = 0;
  };
  LobbyUpdate sending_;                 // the update on its way; the next waits until it is out
  std::uint64_t lobbyVisits_ = 0;
  double nextLobbyUpdate_ = 0;
  double now_ = 0;
  double logTokens_ = -1, logRefill_ = 0;
  std::uint64_t logSkipped_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace net
