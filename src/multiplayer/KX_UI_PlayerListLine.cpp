/*
 * Fills one lobby row and passes a press of its kick button on to KX_NetLobbyManager. Enabling the
 * row hides the button and Register may show it, so Register has to run after each enabling; the
 * name-only Register ends in the full one.
 */
#include "multiplayer/KX_UI_PlayerListLine.h"

#include "multiplayer/KX_NetLobbyManager.h"
#include "multiplayer/lobby_text.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/net/client.h"

namespace game {

void KX_UI_PlayerListLine::OnEnable() {
  if (kickButton) kickButton->SetActive(false);
}

void KX_UI_PlayerListLine::Start() {
  if (auto* b = kickButton ? kickButton->GetComponent<ui::Button>() : nullptr) b->onClick.AddListener([this] { KickPlayer(); });
}

void KX_UI_PlayerListLine::Register(const std::string& nickName, int actorNumber) {
  playerName_ = nickName;
  actor_ = actorNumber;
  if (PlayerNameText) PlayerNameText->SetText(lobby::Shown(nickName));
  SetPlayerReady(false);
  // Told apart by actor number, so a namesake of the master still gets a kick button.
  if (net::Client::IsMasterClient() && actorNumber != net::Client::LocalActorNumber() && kickButton) kickButton->SetActive(true);
}

void KX_UI_PlayerListLine::Register(const std::string& nickName) {
  const bool own = nickName == net::Client::Current().NickName();
  // Another player's row gets 0 for its actor number, which differs from the master's own as long
  // as that is not 0.
  Register(nickName, own ? net::Client::LocalActorNumber() : 0);
}

void KX_UI_PlayerListLine::SetPlayerReady(bool playerReady) {
  isPlayerReady = playerReady;
  if (PlayerReadyText) PlayerReadyText->gameObject().SetActive(playerReady);
  if (checkIcon) checkIcon->SetActive(playerReady);
  if (PlayerNotReadyText) PlayerNotReadyText->gameObject().SetActive(!playerReady);
}

void KX_UI_PlayerListLine::KickPlayer() {
  // The name is passed on as registered, not as the shortened label. A row not yet registered has
  // none and does nothing.
  if (playerName_.empty()) return;
  if (auto* lobby = KX_NetLobbyManager::Instance()) lobby->KickPlayerPanel(playerName_);
}

}  // namespace game
