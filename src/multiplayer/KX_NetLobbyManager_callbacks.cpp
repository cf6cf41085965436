// The lobby's answers to the client: panels, the room list and the player list.
#include "multiplayer/KX_NetLobbyManager.h"
#include "multiplayer/KX_UI_PlayerListLine.h"
#include "multiplayer/KX_UI_RoomListLine.h"
#include "multiplayer/lobby_text.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;

namespace {
// A line made from a template under `parent` at local scale 1.
template <typename T>
T* MakeLine(engine::World& w, const engine::PrefabBuilder& templ, const engine::Ref<engine::GameObject>& parent) {
  // Null means no line could be made, for want of a template, an object or the component; callers
  // skip that entry and go on.
  if (!templ) return nullptr;
  engine::GameObject* obj = w.Instantiate(templ, {}, {}, parent ? &parent->transform() : nullptr);
  if (!obj) return nullptr;
  obj->transform().SetLocalScale({1, 1, 1});
  auto* line = obj->GetComponent<T>();
  if (!line) {
    engine::Log::Error("lobby: a line template lacks its line component");
    // Destroyed so that no empty line stays in the list; the null result is still returned.
    w.Destroy(obj);
  }
  return line;
}
}  // namespace

void KX_NetLobbyManager::OnConnectedToMaster() {
  // The join is only requested here, so the selection panel opens with its create and join buttons
  // dimmed until the lobby is reached.
  JoinLobby();
  SetActivePanel(selectionPanel);
}

void KX_NetLobbyManager::OnDisconnected(const std::string&) {
  // Rooms and members known from the lost connection no longer hold, and a new login fills both
  // lists again.
  ClearRoomCache();
  ClearPlayerList();
  SetActivePanel(loginPanel);
}

void KX_NetLobbyManager::OnLeftLobby() { ClearRoomCache(); }

namespace {
bool NoAnswer(int code) { return code == static_cast<int>(net::JoinError::TimedOut); }
}  // namespace

void KX_NetLobbyManager::OnCreateRoomFailed(int code, const std::string&) {
  SetActivePanel(selectionPanel);
  // Only a timeout gets a text. It survives because SetActivePanel does not clear the notice when
  // showing the selection panel.
  if (NoAnswer(code) && noticeText) noticeText->SetText(kNoAnswer);
}
void KX_NetLobbyManager::OnJoinRoomFailed(int code, const std::string& why) { OnCreateRoomFailed(code, why); }
// A relay that did not answer the random join would not answer a creation either.
void KX_NetLobbyManager::OnJoinRandomFailed(int code, const std::string& why) {
  if (NoAnswer(code)) return OnCreateRoomFailed(code, why);
  // Any other failure, such as no open room, turns this player into the host of a new room with
  // the stored scene.
  CreateRoomButton();
}

void KX_NetLobbyManager::OnJoinedRoom() {
  ClearRoomCache();
  Prefs::SetInt("Bots", 0);
  // Clears a flag left from an earlier room, which would otherwise count this player as ready on
  // entry.
  net::Client::Current().SetLocalPlayerProperties({{"Ready", false}});
  SetActivePanel(playerListPanel);
  RebuildPlayerList();
  // Only a race scene of this build becomes the scene to load; anything else keeps the stored one.
  const net::RoomState* room = net::Client::CurrentRoom();
  auto it = room ? room->customProperties.find("scene") : net::Properties::const_iterator{};
  // Testing room first matters: without a room the iterator is a default one and must not be
  // compared or read.
  const std::string scene = room && it != room->customProperties.end() ? lobby::AsString(&it->second) : "";
  // Above 0, not just found: index 0 is the menu scene that KX_NetHandler::BackToMenu loads, and a
  // negative index is a scene this build lacks.
  if (!scene.empty() && world().SceneIndex(scene) > 0) Prefs::SetString("SelectedScene", scene);
  else if (room && !scene.empty()) engine::Log::Warning("lobby: the room's scene '{}' is no race scene of this build; kept the stored one", lobby::Shown(scene));
}

void KX_NetLobbyManager::OnLeftRoom() {
  net::Client::Current().SetLocalPlayerProperties({{"Ready", false}});
  ClearPlayerList();
  SetActivePanel(selectionPanel);
}

void KX_NetLobbyManager::OnPlayerEnteredRoom(const net::Player&) { RebuildPlayerList(); }
void KX_NetLobbyManager::OnPlayerLeftRoom(const net::Player&) { RebuildPlayerList(); }
void KX_NetLobbyManager::OnRoomPropertiesUpdate(const net::Properties&) { CheckButtonsInRoom(); }

void KX_NetLobbyManager::OnPlayerPropertiesUpdate(const net::Player&, const net::Properties&) {
  // Updates the marks in place instead of rebuilding the lines. This precedes CheckButtonsInRoom,
  // which reads readiness from the lines.
  if (const net::RoomState* room = net::Client::CurrentRoom()) {
    for (const auto& p : room->players) {
      auto it = playerListEntries_.find(p.actorNumber);
      if (it != playerListEntries_.end() && it->second) it->second->SetPlayerReady(lobby::IsTrue(p.Property("Ready")));
    }
  }
  CheckButtonsInRoom();
}

void KX_NetLobbyManager::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
  ClearRoomListView();
  for (const auto& info : rooms) {
    // The update is merged into the cache and does not replace it. With A and B cached, an update
    // holding a closed B and an open C leaves A and C.
    if (info.isOpen && info.isVisible && !info.removedFromList) cachedRoomList_[info.name] = info;
    else cachedRoomList_.erase(info.name);
  }
  // Lines are made from the whole cache, so rooms the update did not mention stay listed, in name
  // order because the map is sorted.
  for (const auto& [name, info] : cachedRoomList_) {
    auto* line = MakeLine<KX_UI_RoomListLine>(world(), roomListEntryTemplate, roomListContent);
    if (!line) continue;
    auto scene = info.customProperties.find("scene");
    // A room that does not publish a scene is still listed, with an empty scene name.
    line->Initialize(name, scene == info.customProperties.end() ? "" : lobby::AsString(&scene->second), info.playerCount,
                     info.maxPlayers);
    roomListEntries_[name] = &line->gameObject();
  }
}

void KX_NetLobbyManager::ClearRoomListView() {
  for (auto& [name, obj] : roomListEntries_)
    if (obj) world().Destroy(obj.get());
  roomListEntries_.clear();
}

void KX_NetLobbyManager::ClearRoomCache() {
  // Removes the lines along with the rooms; OnRoomListUpdate calls only the view part, since it
  // still needs the cached rooms.
  ClearRoomListView();
  cachedRoomList_.clear();
}

void KX_NetLobbyManager::ClearPlayerList() {
  for (auto& [actor, line] : playerListEntries_)
    if (line) world().Destroy(&line->gameObject());
  playerListEntries_.clear();
  playersInRoom.clear();
}

void KX_NetLobbyManager::RebuildPlayerList() {
  // Clearing first avoids double lines when a member enters or leaves; without a room the list
  // simply stays empty.
  ClearPlayerList();
  const net::RoomState* room = net::Client::CurrentRoom();
  if (!room) return;
  playersInRoom = room->players;
  for (const auto& p : playersInRoom) {
    auto* line = MakeLine<KX_UI_PlayerListLine>(world(), playerListEntryTemplate, playerListContent);
    if (!line) continue;
    line->Register(p.nickName, p.actorNumber);
    line->SetPlayerReady(lobby::IsTrue(p.Property("Ready")));
    // Keyed by actor number, so that OnPlayerPropertiesUpdate finds the right line even when two
    // players share a nickname.
    playerListEntries_[p.actorNumber] = line;
  }
  // Last, because the start button depends on the ready marks just put on the new lines.
  CheckButtonsInRoom();
}

void KX_NetLobbyManager::CheckButtonsInRoom() {
  const net::RoomState* room = net::Client::CurrentRoom();
  if (net::Client::IsMasterClient()) {
    // Starts true and is lowered by any real member's line that is not ready; placeholder lines do
    // not count. The size test is needed as well: a ready master alone gives allReady = true, but
    // one player keeps the button hidden.
    bool allReady = true;
    for (auto& [actor, line] : playerListEntries_)
      if (line && !(line->PlayerNameText && line->PlayerNameText->text == "Waiting Player...")) allReady = allReady && line->isPlayerReady;
    if (startGameButton) startGameButton->SetActive(allReady && room && room->players.size() > 1);
  } else if (startGameButton) {
    startGameButton->SetActive(false);
  }
  const net::Player* me = net::Client::Current().LocalPlayer();
  // Hidden once this player is ready; with no local player known it stays visible.
  if (readyButton) readyButton->SetActive(!(me && lobby::IsTrue(me->Property("Ready"))));
}

}  // namespace game
