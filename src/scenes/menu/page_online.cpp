// The online page: the room lobby with its nine panels, the kick confirmation and the two line templates.
#include <string>

#include "frontend/KX_MainMenuHandler.h"
#include "multiplayer/KX_NetLobbyManager.h"
#include "multiplayer/KX_UI_PlayerListLine.h"
#include "multiplayer/KX_UI_RoomListLine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using game::KX_NetLobbyManager;

const Color kCard{0.06f, 0.08f, 0.14f, 0.96f};
const Color kRow{0.1f, 0.12f, 0.2f, 0.95f};
const Color kGold{1.0f, 0.8f, 0.2f, 1};
const Color kGreen{0.1f, 0.6f, 0.25f, 1};
const Color kRed{0.75f, 0.18f, 0.18f, 1};
const Color kDim{0.7f, 0.72f, 0.78f, 1};
// Heights count up from the bottom of the list, so lines fill downwards: line n sits at 470 - 96 *
// n, giving 470 for the first, 374 for the second and 278 for the third.
constexpr float kLineHeight = 96, kListTop = 470;

// The index the next line takes in `content`: lines already on their way out do not count.
int LiveChildren(const engine::Ref<GameObject>& content) {
  // An empty reference counts as 0, which puts the line in the top slot. Objects marked for
  // destruction can still be listed as children: with three old lines on their way out, counting
  // them would start a fresh list at 470 - 288 = 182 instead of 470.
  int n = 0;
  if (content)
    for (auto* c : content->transform().children()) n += c->gameObject().destroyPending() ? 0 : 1;
  return n;
}

// A card panel of the lobby with its title.
GameObject* Card(engine::World& w, GameObject* page, const std::string& name, const std::string& title) {
  // Boxes given to children of a card are measured from the card's own corner, so 0 to 1200 across
  // spans its full width.
  auto* card = ObjectOf(Panel(w, page, name, {360, 120, 1200, 700}, kCard));
  Label(w, card, name + "Title", title, {0, 610, 1200, 70}, 48, kGold)->bold = true;
  return card;
}

// A card that only says what is happening.
GameObject* Notice(engine::World& w, GameObject* page, const std::string& name, const std::string& title, const std::string& text) {
  auto* card = Card(w, page, name, title);
  Label(w, card, name + "Text", text, {0, 300, 1200, 80}, 40, kDim);
  return card;
}

// The returned builder runs once per line and measures `content` at that moment. It creates the
// row without a parent, so the caller has to put the row under `content` before building the next
// one; otherwise both get the same height.
engine::PrefabBuilder RoomLineTemplate(engine::Ref<GameObject> content) {
  return [content](engine::World& w) {
    const float y = kListTop - kLineHeight * static_cast<float>(LiveChildren(content));
    auto* row = ObjectOf(Panel(w, nullptr, "RoomListLine", {50, y, 1100, 86}, kRow));
    auto* line = row->AddComponent<game::KX_UI_RoomListLine>();
    line->RoomNameText = Label(w, row, "RoomNameText", "", {30, 0, 500, 86}, 36);
    line->RoomNameText->alignment = ui::TextAnchor::MiddleLeft;
    line->MapNameText = Label(w, row, "MapNameText", "", {540, 0, 300, 86}, 32, kDim);
    // The button gets no press handler here; it is handed to the line through its field.
    line->JoinRoomButton = MakeButton(w, row, "JoinRoomButton", "Join", {880, 8, 200, 70}, nullptr, kGreen);
    return row;
  };
}

// Works like the room line builder and has the same rule: each row must join `content` before the
// next is built.
engine::PrefabBuilder PlayerLineTemplate(engine::Ref<GameObject> content) {
  return [content](engine::World& w) {
    const float y = kListTop - kLineHeight * static_cast<float>(LiveChildren(content));
    auto* row = ObjectOf(Panel(w, nullptr, "PlayerListLine", {50, y, 1100, 86}, kRow));
    auto* line = row->AddComponent<game::KX_UI_PlayerListLine>();
    line->PlayerNameText = Label(w, row, "PlayerNameText", "", {30, 0, 500, 86}, 36);
    line->PlayerNameText->alignment = ui::TextAnchor::MiddleLeft;
    line->checkIcon = ObjectOf(Panel(w, row, "CheckIcon", {560, 23, 40, 40}, kGreen));
    // This text and the NOT READY text below share one box, so only one of them may be shown at a
    // time. Both start active, and the line component holds both so that they can be switched.
    line->PlayerReadyText = Label(w, row, "PlayerReadyText", "READY", {620, 0, 240, 86}, 32, {0.4f, 0.9f, 0.5f, 1});
    line->PlayerNotReadyText = Label(w, row, "PlayerNotReadyText", "NOT READY", {620, 0, 240, 86}, 32, kDim);
    line->kickButton = ObjectOf(MakeButton(w, row, "KickButton", "KICK", {900, 8, 180, 70}, nullptr, kRed));
    // Starts hidden, so a row offers no kick until other code activates the button.
    line->kickButton->SetActive(false);
    return row;
  };
}

}  // namespace

// Builds every panel as a child of the page and stores it in a field of the lobby component, which
// the buttons then call. The handlers keep a plain pointer to that component; it lives on the page
// the buttons hang under.
bool BuildOnlinePage(MenuPage& p) {
  auto& w = p.world;
  GameObject* page = p.page;
  auto* lobby = page->AddComponent<KX_NetLobbyManager>();
  if (p.handler) p.handler->multiplayerMenu = page;  // known here: the showroom need not search the scene for it
  Label(w, page, "OnlineTitle", "ONLINE RACE", {0, 860, 1920, 90}, 60, kGold)->bold = true;
  lobby->connectionStatusText = Label(w, page, "ConnectionStatusText", "Connection Status: Disconnected", {0, 40, 1920, 50}, 30, kDim);
  // Shared by the login card's BACK and the lobby card's GARAGE: both leave the online page, while
  // the BACK buttons of the room cards call the lobby's own BackButton().
  auto back = [lobby] { lobby->EnableCarSelectionMenu(); };

  auto* login = Card(w, page, "LoginPanel", "RACE A FRIEND");
  lobby->loginPanel = login;
  Label(w, login, "LoginHint", "Two players, one highway: pull 100 m ahead to win.", {0, 420, 1200, 60}, 34, kDim);
  MakeButton(w, login, "LoginButton", "LOG IN", {450, 230, 300, 100}, [lobby] { lobby->LoginButton(); }, kGreen);
  MakeButton(w, login, "LoginBackButton", "BACK", {450, 80, 300, 90}, back, kRow);

  // These four cards hold no button, so the player cannot leave them by a press; moving on is up
  // to the lobby.
  lobby->connectingPanel = Notice(w, page, "ConnectingPanel", "CONNECTING", "Reaching the race service...");
  lobby->creatingRoomPanel = Notice(w, page, "CreatingRoomPanel", "CREATING ROOM", "Opening your room...");
  lobby->joinRandomRoomPanel = Notice(w, page, "JoinRandomRoomPanel", "QUICK MATCH", "Looking for an open room...");
  lobby->joiningPanel = Notice(w, page, "JoiningPanel", "STARTING", "Loading the race...");

  auto* selection = Card(w, page, "SelectionPanel", "ONLINE LOBBY");
  lobby->selectionPanel = selection;
  MakeButton(w, selection, "QuickMatchButton", "QUICK MATCH", {100, 400, 300, 110}, [lobby] { lobby->QuickMatchingButton(); }, kGreen);
  lobby->createRoomButton = MakeButton(w, selection, "CreateRoomMenuButton", "CREATE ROOM", {450, 400, 300, 110},
                                       [lobby] { lobby->CreateRoomMenuButton(); });
  lobby->joinRoomButton = MakeButton(w, selection, "ShowRoomsButton", "JOIN ROOM", {800, 400, 300, 110},
                                     [lobby] { lobby->ShowRoomsButton(); });
  lobby->noticeText = Label(w, selection, "LobbyNoticeText", "", {0, 560, 1200, 50}, 30, kDim);
  MakeButton(w, selection, "DisconnectButton", "DISCONNECT", {270, 120, 300, 90}, [lobby] { lobby->DisconnectButton(); }, kRed);
  MakeButton(w, selection, "SelectionBackButton", "GARAGE", {630, 120, 300, 90}, back, kRow);

  auto* create = Card(w, page, "CreateRoomPanel", "CREATE ROOM");
  lobby->createRoomPanel = create;
  // The input field needs three parts: an image for the box, the InputField itself, and a child
  // label it writes the typed text to. The label is inset by 20 on both sides, 20 + 660 + 20 =
  // 700.
  auto* field = UiNode(w, create, "RoomNameInput", {250, 380, 700, 100});
  field->AddComponent<ui::Image>()->color = {0.03f, 0.04f, 0.07f, 1};
  auto* input = field->AddComponent<ui::InputField>();
  input->characterLimit = 20;
  input->textComponent = Label(w, field, "RoomNameInputText", "", {20, 0, 660, 100}, 40);
  lobby->roomNameInput = input;
  MakeButton(w, create, "CreateRoomButton", "CREATE", {250, 150, 320, 100}, [lobby] { lobby->CreateRoomButton(); }, kGreen);
  MakeButton(w, create, "CreateBackButton", "BACK", {630, 150, 320, 100}, [lobby] { lobby->BackButton(); }, kRow);

  auto* rooms = Card(w, page, "RoomListPanel", "OPEN ROOMS");
  lobby->roomListPanel = rooms;
  // The content node must exist before the template is made, because the builder captures this
  // reference and counts its children. Its height of 600 keeps it below the title, which starts at
  // 610.
  lobby->roomListContent = UiNode(w, rooms, "RoomListContent", {0, 0, 1200, 600});
  lobby->roomListEntryTemplate = RoomLineTemplate(lobby->roomListContent);
  MakeButton(w, rooms, "RoomsBackButton", "BACK", {450, 30, 300, 80}, [lobby] { lobby->BackButton(); }, kRow);

  auto* players = Card(w, page, "PlayerListPanel", "ROOM");
  lobby->playerListPanel = players;
  lobby->playerListContent = UiNode(w, players, "PlayerListContent", {0, 0, 1200, 600});
  lobby->playerListEntryTemplate = PlayerLineTemplate(lobby->playerListContent);
  lobby->readyButton = ObjectOf(MakeButton(w, players, "ReadyButton", "READY", {130, 30, 300, 90}, [lobby] { lobby->ReadyButton(); }, kGreen));
  lobby->startGameButton = ObjectOf(MakeButton(w, players, "StartGameButton", "START RACE", {450, 30, 300, 90},
                                               [lobby] { lobby->StartGameButton(); }, {0.9f, 0.5f, 0.08f, 1}));
  // Hidden from the start, unlike the ready button, so a player entering a room does not see it
  // until other code shows it.
  lobby->startGameButton->SetActive(false);
  MakeButton(w, players, "LeaveRoomButton", "LEAVE", {770, 30, 300, 90}, [lobby] { lobby->LeaveRoom(); }, kRed);

  // A child of the page and not of the player list, so it has its own active state and must be
  // hidden separately.
  auto* kick = ObjectOf(Panel(w, page, "KickPlayerPanel", {560, 330, 800, 320}, {0.02f, 0.02f, 0.04f, 0.98f}));
  lobby->kickPlayerPanel = kick;
  Label(w, kick, "KickPlayerText", "", {0, 200, 800, 80}, 40);
  MakeButton(w, kick, "KickConfirmButton", "KICK", {100, 50, 280, 90}, [lobby] { lobby->KickPlayer(); }, kRed);
  // Cancelling only hides the panel and tells the lobby nothing. Whatever player the lobby has
  // noted for the kick stays noted.
  MakeButton(w, kick, "KickCancelButton", "CANCEL", {420, 50, 280, 90}, [kick] { kick->SetActive(false); }, kRow);
  kick->SetActive(false);

  // Comes last, when every panel field has been filled, so the lobby chooses the first panel from
  // a complete set.
  lobby->SetActivePanel(lobby->loginPanel);
  return true;
}

}  // namespace scenes
