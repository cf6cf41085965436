/*
 * Takes the player from login to the start of a two-player race. Button handlers send a request to
 * the network client and often show a waiting panel at once; the client's callbacks choose the
 * next panel when the answer arrives. The usual path is login, lobby, room, both players ready,
 * then the master loads the race scene. Choices such as the scene and bots are kept in the stored
 * preferences, while ready flags travel as player properties.
 */
#include "multiplayer/KX_NetLobbyManager.h"

#include <cmath>

#include "frontend/KX_MainMenuHandler.h"
#include "multiplayer/KX_NetHandler.h"
#include "multiplayer/lobby_text.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;

namespace {
engine::Ref<KX_NetLobbyManager> g_instance;

std::string RandomRoomName() { return "Room_" + std::to_string(engine::Random::Range(0, 10000)); }

std::array<std::uint8_t, 4> ToRgba(engine::Color c) {
  // Clamping comes first because a float outside the byte's range cannot be converted reliably:
  // 0.5 gives 127.5 and rounds to 128, and 1.2 gives 255.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

engine::Color FromRgba(std::array<std::uint8_t, 4> c, std::uint8_t alpha) {
  return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, alpha / 255.f};
}

ui::Image* ImageOf(const engine::Ref<ui::Button>& b) { return b ? b->GetComponent<ui::Image>() : nullptr; }
}  // namespace

KX_NetLobbyManager* KX_NetLobbyManager::Instance() {
  // The search includes inactive objects, since EnableCarSelectionMenu switches the lobby's own
  // object off.
  if (!g_instance) {
    auto* w = engine::World::Current();
    g_instance = w ? w->FindObjectOfType<KX_NetLobbyManager>(true) : nullptr;
  }
  return g_instance.get();
}

void KX_NetLobbyManager::Awake() {
  g_instance = this;
  auto* view = GetComponent<net::NetworkView>();
  if (!view) view = gameObject().AddComponent<net::NetworkView>();
  // Differs from the relay's view id 1, because relay and lobby can exist in the menu together.
  view->viewId = kViewId;
  view->ownerActor = 0;
  view->RegisterRpc("KickPlayerRPC", {net::ArgType::String},
                    [this](const net::RpcCall& c) { KickPlayerRPC(std::get<std::string>(c.args[0]), c.senderActor); });
}

void KX_NetLobbyManager::OnEnable() {
  CallbackComponent::OnEnable();
  // Network mode without a relay (back from a race through the menu button) gets one.
  if (Prefs::GetInt("Multiplayer") == 1) KX_NetHandler::Ensure(world());
  // Connected but in no room matches neither branch, so the panel stays as it is; on the first run
  // Start then picks the selection panel.
  if (!net::Client::IsConnectedAndReady()) {
    SetActivePanel(loginPanel);
  } else if (net::Client::InRoom()) {
    RebuildPlayerList();
    SetActivePanel(playerListPanel);
  }
}

void KX_NetLobbyManager::Start() {
  if (randomizeRoomName && roomNameInput) roomNameInput->SetText(RandomRoomName());
  if (!net::Client::InRoom()) SetActivePanel(net::Client::IsConnectedAndReady() ? selectionPanel : loginPanel);
  // The authored colours must be read before the first Update, which may already dim the buttons;
  // read later, the dimmed alpha would be kept as the normal one.
  if (auto* i = ImageOf(createRoomButton)) createRoomColor_ = ToRgba(i->color);
  if (auto* i = ImageOf(joinRoomButton)) joinRoomColor_ = ToRgba(i->color);
}

void KX_NetLobbyManager::Update() {
  if (connectionStatusText) connectionStatusText->SetText(std::string("Connection Status: ") + net::StateName(net::Client::State()));
  // Checked every frame because joining the lobby finishes some time after the request.
  if (selectionPanel && selectionPanel->activeInHierarchy()) ShowLobbyButtons(net::Client::State() == net::ClientState::JoinedLobby);
}

void KX_NetLobbyManager::ShowLobbyButtons(bool live) {
  for (auto [button, color] : {std::pair{&createRoomButton, createRoomColor_}, std::pair{&joinRoomButton, joinRoomColor_}}) {
    if (!*button) continue;
    (*button)->interactable = live;
    // Only alpha changes: 64 of 255 is about a quarter opacity, and the authored alpha returns
    // once the lobby is joined.
    if (auto* i = ImageOf(*button)) i->color = FromRgba(color, live ? color[3] : 64);
  }
}

// Hides all nine before showing one, so a null panel leaves none visible. The kick panel is not in
// the list and keeps its state.
void KX_NetLobbyManager::SetActivePanel(const engine::Ref<engine::GameObject>& panel) {
  for (auto* p : {&connectingPanel, &loginPanel, &selectionPanel, &createRoomPanel, &creatingRoomPanel, &joinRandomRoomPanel,
                  &joiningPanel, &roomListPanel, &playerListPanel})
    if (*p) (*p)->SetActive(false);
  if (panel) panel->SetActive(true);
  // The notice outlives a return to the selection panel and goes when another panel opens, so
  // OnCreateRoomFailed can set it there.
  if (noticeText && panel != selectionPanel) noticeText->SetText("");
}

// ------------------------------------------------------------------ buttons

void KX_NetLobbyManager::LoginButton() {
  auto& client = net::Client::Current();
  // A second tap while a connection is being made or already stands does nothing.
  if (client.State() != net::ClientState::Disconnected) return;
  std::string name = Prefs::GetString("Username");
  if (name.find_first_not_of(" \t") == std::string::npos) {
    engine::Log::Error("Player Name is invalid.");
    return;
  }
  client.SetLocalPlayerProperties({{"Ready", false}});
  // Lets the other phone follow when the master calls LoadLevel.
  client.SetAutomaticallySyncScene(true);
  client.SetNickName(name);
  if (!client.ConnectUsingSettings()) return;
  client.SetSendRate(30);
  client.SetSerializationRate(30);
  SetActivePanel(connectingPanel);
}

void KX_NetLobbyManager::JoinLobby() {
  if (!net::Client::Current().InLobby()) net::Client::Current().JoinLobby();
}

void KX_NetLobbyManager::LeaveLobby() {
  if (net::Client::Current().InLobby()) net::Client::Current().LeaveLobby();
  ClearRoomCache();
}

void KX_NetLobbyManager::QuickMatchingButton() {
  JoinLobby();
  SetActivePanel(joinRandomRoomPanel);
  // When no room can be joined, OnJoinRandomFailed goes on to create one.
  net::Client::Current().JoinRandomRoom();
}

void KX_NetLobbyManager::CreateRoomMenuButton() {
  JoinLobby();
  SetActivePanel(createRoomPanel);
}

void KX_NetLobbyManager::CreateRoomButton() {
  SetActivePanel(creatingRoomPanel);
  targetGameplaySceneName_ = Prefs::GetString("SelectedScene");
  std::string name = roomNameInput ? roomNameInput->text() : "";
  // A name of only spaces and tabs counts as empty and gets a random one.
  if (name.find_first_not_of(" \t") == std::string::npos) name = RandomRoomName();
  net::RoomOptions o;
  o.maxPlayers = 2;
  o.cleanupCacheOnLeave = true;
  o.isVisible = o.isOpen = true;
  // Makes the scene readable in the room list, where OnRoomListUpdate takes it for the line; the
  // value itself is set in the custom properties below.
  o.lobbyProperties = {"scene"};
  o.customProperties = {{"scene", targetGameplaySceneName_}};
  // A request refused on the spot returns to the selection panel here; a later failure comes
  // through OnCreateRoomFailed.
  if (!net::Client::Current().CreateRoom(name, o)) SetActivePanel(selectionPanel);
}

void KX_NetLobbyManager::ShowRoomsButton() {
  JoinLobby();
  SetActivePanel(roomListPanel);
}

void KX_NetLobbyManager::BackButton() { SetActivePanel(selectionPanel); }

void KX_NetLobbyManager::LeaveRoom() {
  if (net::Client::InRoom()) net::Client::LeaveRoom(false);
}

void KX_NetLobbyManager::DisconnectButton() { net::Client::Current().Disconnect(); }

void KX_NetLobbyManager::ReadyButton() {
  net::Client::Current().SetLocalPlayerProperties({{"Ready", true}});
  Prefs::SetString("GameMode", "Multiplayer");
  CheckButtonsInRoom();
}

bool KX_NetLobbyManager::AllReadyOfTwo() const {
  const net::RoomState* room = net::Client::CurrentRoom();
  // Exactly two members are needed, so a player alone who is ready does not pass. The flags come
  // from the room state and not from the displayed lines.
  if (!room || room->players.size() != 2) return false;
  for (const auto& p : room->players)
    if (!lobby::IsTrue(p.Property("Ready"))) return false;
  return true;
}

void KX_NetLobbyManager::StartGameButton() {
  SetActivePanel(joiningPanel);
  if (!net::Client::IsMasterClient()) return;
  // Checked again at the press: the other player may have left or cleared its flag meanwhile.
  const int scene = world().SceneIndex(kRaceScene);
  // A negative index means the race scene is not in this build.
  if (!AllReadyOfTwo() || scene < 0) {
    engine::Log::Warning("lobby: the race needs two ready players");
    SetActivePanel(playerListPanel);
    CheckButtonsInRoom();
    return;
  }
  // Closed before loading, so that nobody can join a race under way; other phones drop closed
  // rooms from their list.
  net::Client::Current().SetRoomOpen(false);
  net::Client::Current().LoadLevel(world(), scene);
}

void KX_NetLobbyManager::BotButton() {
  // Flips the stored value, 0 to 1 and anything else to 0, then tells the room the same state as a
  // bool.
  const int bots = Prefs::GetInt("Bots") == 0 ? 1 : 0;
  Prefs::SetInt("Bots", bots);
  net::Client::Current().SetRoomProperties({{"bots", bots == 1}});
}

void KX_NetLobbyManager::KickPlayerPanel(const std::string& playerName) {
  // Kept as received, because KickPlayerRPC compares it with the nickname; only the label uses the
  // form prepared for display.
  kickPlayerName_ = playerName;
  if (!kickPlayerPanel) return;
  kickPlayerPanel->SetActive(true);
  if (auto* label = kickPlayerPanel->GetComponentInChildren<ui::Text>(true)) label->SetText("Kick Player " + lobby::Shown(playerName) + "?");
}

void KX_NetLobbyManager::KickPlayer() {
  if (auto* view = GetComponent<net::NetworkView>(); view && !kickPlayerName_.empty())
    net::Client::Current().Rpc(*view, "KickPlayerRPC", net::Target::All, false, {net::Value{kickPlayerName_}});
  if (kickPlayerPanel) kickPlayerPanel->SetActive(false);
}

void KX_NetLobbyManager::KickPlayerRPC(const std::string& playerName, int sender) {
  const net::RoomState* room = net::Client::CurrentRoom();
  // Only the room's current master kicks, and never itself.
  if (!room || sender != room->masterActor || net::Client::IsMasterClient()) {
    if (room && sender != room->masterActor) engine::Log::Warning("lobby: kick from actor {}, who is not the master; ignored", sender);
    return;
  }
  if (playerName == net::Client::Current().NickName()) net::Client::LeaveRoom(false);
}

void KX_NetLobbyManager::EnableCarSelectionMenu() {
  if (auto* menu = KX_MainMenuHandler::Instance()) {
    menu->EnableMenu(menu->carSelectionMenu);
    // Out of the online pages the game is offline again; a room, if any, is left with the relay.
    if (net::Client::InRoom()) net::Client::LeaveRoom(false);
    menu->SetMultiplayer(false);
  } else {
    // Without the menu object the offline state is written straight to the preference.
    Prefs::SetInt("Multiplayer", 0);
  }
  gameObject().SetActive(false);
}

void KX_NetLobbyManager::SetScene(const std::string& sceneName) {
  // The menu makes the choice when it exists; otherwise the preference that CreateRoomButton reads
  // is written directly.
  if (auto* menu = KX_MainMenuHandler::Instance()) menu->SelectScene(sceneName);
  else Prefs::SetString("SelectedScene", sceneName);
}

}  // namespace game
