/*
 * Shows one room and joins it on a press. Start wires the button once and Join reads roomName_ at
 * the moment of the press, so Initialize may fill the row again without touching the listener.
 */
#include "multiplayer/KX_UI_RoomListLine.h"

#include <cstdint>

#include "multiplayer/lobby_text.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/net/client.h"

namespace game {

void KX_UI_RoomListLine::Start() {
  if (JoinRoomButton) JoinRoomButton->onClick.AddListener([this] { Join(); });
}

void KX_UI_RoomListLine::Initialize(const std::string& name, const std::string& mapName, int currentPlayers, int maxPlayers) {
  // Kept whole for the join request, as the label below may be shortened.
  roomName_ = name;
  if (RoomNameText) RoomNameText->SetText(lobby::Shown(name));
  if (MapNameText) MapNameText->SetText(lobby::Shown(mapName));
  // Compared as the service counts them: one byte each.
  const bool room = static_cast<std::uint8_t>(currentPlayers) < static_cast<std::uint8_t>(maxPlayers);
  // With 1 of 2 players the button works and reads "Join"; with 2 of 2 it is disabled and reads
  // "Full".
  if (auto* b = JoinRoomButton.get()) {
    b->interactable = room;
    if (auto* caption = b->gameObject().GetComponentInChildren<ui::Text>(true)) caption->SetText(room ? "Join" : "Full");
  }
}

void KX_UI_RoomListLine::Join() {
  auto& client = net::Client::Current();
  if (client.InLobby()) client.LeaveLobby();
  client.JoinRoom(roomName_);
}

}  // namespace game
