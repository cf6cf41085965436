#pragma once
// Plain values the multiplayer client hands to the game: players, rooms, room options, connection states.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/wire.h"

namespace net {

// Connection states; their names are shown to the player as they are.
enum class ClientState {
  Disconnected,
  ConnectingToMasterServer,
  ConnectedToMasterServer,
  JoiningLobby,
  JoinedLobby,
  Joining,
  Joined,
  Leaving,
  Disconnecting,
};
// "JoinedLobby" and so on.
const char* StateName(ClientState s);

struct Player {
  int actorNumber = 0;
  std::string nickName;
  Properties customProperties;
  bool isLocal = false;
  // The property, or null when absent.
  const Value* Property(const std::string& key) const;
};

// One line of the lobby's room list as the relay last described it.
struct RoomInfo {
  std::string name;
  bool isOpen = true, isVisible = true, removedFromList = false;
  std::uint8_t playerCount = 0, maxPlayers = 0;
  Properties customProperties;  // the lobby-listed ones only
};
// One room-list entry as it stands on the wire (after the list's count).
RoomInfo ReadRoomInfo(Reader& r);

struct RoomOptions {
  int maxPlayers = 2;
  bool isVisible = true, isOpen = true;
  bool cleanupCacheOnLeave = true;        // drop a leaving player's buffered calls
  std::vector<std::string> lobbyProperties;  // names of properties the lobby lists
  Properties customProperties;
};

// The room this client is in.
struct RoomState {
  std::string name;
  bool isOpen = true, isVisible = true;
  int maxPlayers = 0;
  int masterActor = 0;
  Properties customProperties;
  std::vector<Player> players;  // join order
  const Player* Find(int actor) const;
};

// Where the client reaches its relay; read from settings, never from code.
struct ServiceSettings {
  std::string address = "127.0.0.1";
  int port = 27960;
  std::string gameId = "streettuner";
  int version = 1;
  int timeoutMs = 10000;  // a silent relay is given up after this long
  int joinTimeoutMs = 10000;  // and a join or room creation it does not answer
  int httpPort = 27961;   // the game's web side (date and probes), on the relay's host
};

}  // namespace net
