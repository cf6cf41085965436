// The room lobby on the menu page, against a scripted second player on the in-process relay.
#include <functional>

#include "multiplayer/KX_NetLobbyManager.h"
#include "multiplayer/KX_UI_PlayerListLine.h"
#include "multiplayer/KX_UI_RoomListLine.h"
#include "multiplayer/lobby_text.h"
#include "multiplayer/net_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

using engine::Prefs;
using game::KX_NetLobbyManager;

namespace {

// Runs the real online page against the relay from NetFixture. Tests press the page's buttons
// through `lobby`, let frames pass so that messages travel, and then read the panels and lines.
// The scripted players are created by the tests that need them.
class LobbyTest : public nettest::NetFixture {
 protected:
  void SetUp() override {
    // The base has to come first: it installs the client that the lobby picks up when scene 0
    // loads below.
    NetFixture::SetUp();
    // The builder runs on each load of scene 0, so `lobby` is set again whenever a test reloads
    // the menu.
    w->AddScene(0, "MainMenu", [this](engine::World& world) {
      auto* canvas = scenes::Canvas(world, "Canvas");
      auto* page = scenes::UiNode(world, canvas, "MultiplayerMenu", {0, 0, 1920, 980});
      scenes::MenuPage p{world, canvas, nullptr, nullptr, page};
      ASSERT_TRUE(scenes::BuildOnlinePage(p));
      lobby = page->GetComponent<KX_NetLobbyManager>();
    });
    w->AddScene(2, "HighwaySunny", [](engine::World&) {});
    w->LoadSceneNow(0);
    w.Frames(1);
  }
  // Joins the names of all open panels with "+", so comparing with one name also proves that the
  // others are closed. Two open at once would give "LoginPanel+ConnectingPanel", and none gives an
  // empty string.
  std::string Panel() const {
    std::string shown;
    for (const char* name : {"LoginPanel", "ConnectingPanel", "SelectionPanel", "CreateRoomPanel", "CreatingRoomPanel",
                             "JoinRandomRoomPanel", "JoiningPanel", "RoomListPanel", "PlayerListPanel"})
      if (w.Active(name)) shown += (shown.empty() ? "" : "+") + std::string(name);
    return shown;
  }
  // The name travels through Prefs because the login button takes no argument; the frames let the
  // connection and the lobby join go through.
  void LogIn(const std::string& name = "Alice") {
    Prefs::SetString("Username", name);
    lobby->LoginButton();
    w.Frames(3);
  }
  std::vector<game::KX_UI_RoomListLine*> RoomLines() { return w->FindObjectsOfType<game::KX_UI_RoomListLine>(); }
  std::vector<game::KX_UI_PlayerListLine*> PlayerLines() { return w->FindObjectsOfType<game::KX_UI_PlayerListLine>(); }
  // The fields must stay in wire order: name, room for 2 players, three flags, the number of
  // listed property keys (1), that key, and then the properties themselves.
  static net::Writer CreateRoom(const std::string& name, const std::string& scene = "HighwaySunny") {
    net::Writer m(net::Op::CreateRoom);
    m.Str(name).U8(2).Bool(true).Bool(true).Bool(true).U8(1).Str("scene").Props({{"scene", scene}});
    return m;
  }
  // The lobby's player in a room of the scripted master "Bob".
  void JoinBobsRoom() {
    LogIn();
    bob = std::make_unique<nettest::Peer>(*relay, "Bob");
    bob->Send(CreateRoom("BobsRoom"));
    // The new room has to reach the lobby's client before its list is opened and a line is looked
    // for.
    w.Frames(1);
    lobby->ShowRoomsButton();
    w.Frames(1);
    // An ASSERT in a helper ends only the helper. The calling test runs on, with the failure
    // recorded.
    ASSERT_EQ(RoomLines().size(), 1u);
    RoomLines()[0]->Join();
    w.Frames(2);
    ASSERT_EQ(Panel(), "PlayerListPanel");
  }
  void BobReady(bool ready) {
    bob->Send(net::Writer(net::Op::SetPlayerProps).Props({{"Ready", ready}}));
    w.Frames(1);
  }

  // Points into the loaded menu scene, which owns the component.
  KX_NetLobbyManager* lobby = nullptr;
  std::unique_ptr<nettest::Peer> bob, carol;
};

// A relay that greets and lists rooms but never answers a join or a creation.
class DeafToJoins final : public net::Transport {
 public:
  explicit DeafToJoins(std::unique_ptr<net::Transport> inner) : inner_(std::move(inner)) {}
  // Swallows the three requests without an error, so to the client the send looks normal and it
  // keeps waiting for a reply. Everything else, the greeting and lobby traffic included, passes
  // through.
  void Send(std::vector<std::uint8_t> bytes, bool reliable) override {
    // The first byte of a message is its op. An empty message would throw here, from at().
    const auto op = static_cast<net::Op>(bytes.at(0));
    if (op == net::Op::CreateRoom || op == net::Op::JoinRoom || op == net::Op::JoinRandom) return;
    inner_->Send(std::move(bytes), reliable);
  }
  void Disconnect() override { inner_->Disconnect(); }
  void Poll(std::vector<Event>& out) override { inner_->Poll(out); }

 private:
  std::unique_ptr<net::Transport> inner_;
};

// Quick match, creation and a join from the list share one rule: the client stays in Joining for
// more than 9 seconds, and by about 10.5 it has given up, with the selection panel and a notice
// showing.
TEST_F(LobbyTest, AJoinTheRelayNeverAnswersIsGivenUpWithAMessage) {
  // The deaf client wraps a link to the same relay that Bob uses, so his room still shows up in
  // the list; only the replies are lacking.
  auto deaf = std::make_shared<net::RoomClient>(
      net::ServiceSettings{}, [this](const net::ServiceSettings& s) { return std::make_unique<DeafToJoins>(relay->Factory()(s)); });
  deaf->Attach(w.world());
  net::Client::Install(deaf);
  w->LoadSceneNow(0);  // the lobby takes the client installed when it starts
  w.Frames(1);
  bob = std::make_unique<nettest::Peer>(*relay, "Bob");
  bob->Send(CreateRoom("BobsRoom"));
  LogIn();
  struct Case {
    const char* what;
    std::function<void()> start;
    const char* waitingPanel;
  };
  // The frames inside the steps matter: a panel or a room line has to be there before the next
  // button is pressed. A join from the list has no waiting panel of its own, so the room list
  // stays open.
  const Case cases[] = {
      {"quick match", [&] { lobby->QuickMatchingButton(); }, "JoinRandomRoomPanel"},
      {"create", [&] { lobby->CreateRoomMenuButton(); w.Frames(1); lobby->CreateRoomButton(); }, "CreatingRoomPanel"},
      {"join from the list", [&] { lobby->ShowRoomsButton(); w.Frames(2); ASSERT_EQ(RoomLines().size(), 1u); RoomLines()[0]->Join(); },
       "RoomListPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings page and client back to the lobby, because the case before ended with a join given
    // up.
    lobby->BackButton();
    lobby->JoinLobby();
    w.Frames(2);
    c.start();
    w.Frames(2);
    EXPECT_EQ(Panel(), c.waitingPanel);
    EXPECT_EQ(deaf->State(), net::ClientState::Joining);
    w.Advance(9);
    EXPECT_EQ(deaf->State(), net::ClientState::Joining) << "not before the time-out";
    w.Advance(1.5);
    EXPECT_EQ(Panel(), "SelectionPanel");
    EXPECT_EQ(w.Text("LobbyNoticeText"), KX_NetLobbyManager::kNoAnswer);
    EXPECT_NE(deaf->State(), net::ClientState::Joining);
    EXPECT_FALSE(deaf->InRoom());
  }
  lobby->CreateRoomMenuButton();
  EXPECT_EQ(w.Text("LobbyNoticeText"), "") << "the notice goes with the panel it was shown on";
  // The fixture's client goes back in before the deaf one is detached, so the installed client is
  // an attached one throughout. TearDown detaches only `client`, which is why `deaf` is detached
  // here.
  net::Client::Install(client);
  deaf->Detach();
}

TEST_F(LobbyTest, LoginNeedsANameAndLandsInTheLobbyWithLiveButtons) {
  EXPECT_EQ(Panel(), "LoginPanel");
  EXPECT_EQ(w.Text("ConnectionStatusText"), "Connection Status: Disconnected");
  // A name of spaces counts as empty, and the client does not even begin to connect.
  for (const char* blank : {"", "   "}) {
    Prefs::SetString("Username", blank);
    lobby->LoginButton();
    w.Frames(2);
    EXPECT_EQ(client->State(), net::ClientState::Disconnected);
    EXPECT_EQ(Panel(), "LoginPanel");
  }
  Prefs::SetString("Username", "Alice");
  lobby->LoginButton();
  // Checked before any frame runs: the panel changes in the press itself, while the connection
  // needs frames.
  EXPECT_EQ(Panel(), "ConnectingPanel");
  w.Frames(2);
  EXPECT_EQ(Panel(), "SelectionPanel");
  w.Frames(2);
  EXPECT_EQ(w.Text("ConnectionStatusText"), "Connection Status: JoinedLobby");
  EXPECT_TRUE(lobby->createRoomButton->interactable);
  EXPECT_EQ(client->NickName(), "Alice");
  lobby->LoginButton();  // a second press while connected changes nothing
  w.Frames(1);
  EXPECT_EQ(client->State(), net::ClientState::JoinedLobby);
  // Out of the lobby the two room buttons grey out.
  lobby->LeaveLobby();
  w.Frames(2);
  EXPECT_FALSE(lobby->createRoomButton->interactable);
  // The greyed look is an alpha of 64 out of 255, about 0.25.
  EXPECT_NEAR(lobby->joinRoomButton->GetComponent<ui::Image>()->color.a, 64 / 255.f, 1e-3);
}

TEST_F(LobbyTest, TheRoomListShowsOpenRoomsWithJoinOrFullAndDropsClosedOnes) {
  LogIn();
  lobby->ShowRoomsButton();
  bob = std::make_unique<nettest::Peer>(*relay, "Bob");
  bob->Send(CreateRoom("BobsRoom"));
  w.Frames(1);
  ASSERT_EQ(RoomLines().size(), 1u);
  // Looks the line up anew at each use, so no pointer is kept across a list update.
  auto line = [&] { return RoomLines().at(0); };
  EXPECT_EQ(line()->RoomNameText->text, "BobsRoom");
  EXPECT_EQ(line()->MapNameText->text, "HighwaySunny");
  EXPECT_EQ(line()->JoinRoomButton->GetComponentInChildren<ui::Text>()->text, "Join");
  EXPECT_TRUE(line()->JoinRoomButton->interactable);

  carol = std::make_unique<nettest::Peer>(*relay, "Carol");
  // The room was created for 2 players, so Carol's join fills it.
  carol->Send(net::Writer(net::Op::JoinRoom).Str("BobsRoom"));
  w.Frames(2);
  ASSERT_EQ(RoomLines().size(), 1u);
  EXPECT_EQ(line()->JoinRoomButton->GetComponentInChildren<ui::Text>()->text, "Full");
  EXPECT_FALSE(line()->JoinRoomButton->interactable);

  // The master closes the room (its race starts): gone at the next update; an emptied room too.
  bob->Send(net::Writer(net::Op::SetRoomProps).Props({}).U8(1));
  w.Frames(2);
  EXPECT_TRUE(RoomLines().empty());
  // The cache is checked apart from the lines: a closed room has to leave both.
  EXPECT_TRUE(lobby->cachedRoomList().empty());
  auto dave = std::make_unique<nettest::Peer>(*relay, "Dave");
  // Builds a scene name of 60 characters, well over the 24 that a line may show.
  dave->Send(CreateRoom("DavesRoom", std::string(100, 'x').substr(0, 60)));
  w.Frames(2);
  ASSERT_EQ(RoomLines().size(), 1u);
  EXPECT_LE(line()->MapNameText->text.size(), 24u) << "a long name from the wire is cut for display";
  dave->Leave();
  w.Frames(2);
  EXPECT_TRUE(RoomLines().empty());
}

// Walks through the conditions for the start button one at a time: a second player, his "Ready"
// and its type, and then a last look at the moment of the press.
TEST_F(LobbyTest, TheMasterStartsOnlyWithTwoReadyPlayers) {
  LogIn();
  lobby->CreateRoomMenuButton();
  lobby->roomNameInput->SetText("   ");
  lobby->CreateRoomButton();
  w.Frames(2);
  ASSERT_EQ(Panel(), "PlayerListPanel");
  // Copied out because the room's name is random here, and Bob needs it to join.
  const std::string name = client->CurrentRoom()->name;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(name.rfind("Room_", 0), 0u) << "a blank name gets a random one";
  EXPECT_FALSE(w.Active("StartGameButton"));
  lobby->ReadyButton();
  w.Frames(1);
  EXPECT_FALSE(w.Active("StartGameButton")) << "alone in the room";
  EXPECT_FALSE(w.Active("ReadyButton"));
  EXPECT_EQ(Prefs::GetString("GameMode"), "Multiplayer");

  bob = std::make_unique<nettest::Peer>(*relay, "Bob");
  bob->Send(net::Writer(net::Op::JoinRoom).Str(name));
  w.Frames(1);
  ASSERT_EQ(PlayerLines().size(), 2u);
  EXPECT_FALSE(w.Active("StartGameButton"));
  // A "Ready" that is no bool is not ready.
  bob->Send(net::Writer(net::Op::SetPlayerProps).Props({{"Ready", std::int32_t{1}}}));
  // Bob has just sent the integer 1, which must not pass for true.
  w.Frames(1);
  EXPECT_FALSE(w.Active("StartGameButton"));
  BobReady(true);
  EXPECT_TRUE(w.Active("StartGameButton"));
  // The master sees one kick button, on Bob's line.
  int kicks = 0;
  for (auto* l : PlayerLines()) kicks += l->kickButton->activeSelf() ? 1 : 0;
  EXPECT_EQ(kicks, 1);

  // Bob changes his mind between the last update and the press: no race.
  bob->Send(net::Writer(net::Op::SetPlayerProps).Props({{"Ready", false}}));
  client->Poll();  // arrives, but the lines are checked again at the press anyway
  lobby->StartGameButton();
  w.Frames(1);
  // Scene 0 is the menu, so the refused press has loaded nothing.
  EXPECT_EQ(w->activeScene().buildIndex, 0);
  BobReady(true);
  // Empties Bob's inbox, so that the count below covers only what this start sends.
  bob->Take();
  lobby->StartGameButton();
  EXPECT_EQ(Panel(), "JoiningPanel");
  w.Frames(2);
  EXPECT_EQ(w->activeScene().name, "HighwaySunny");
  EXPECT_EQ(bob->Take(net::Op::LoadSceneFrom).size(), 1u) << "the other phone loads the race too";
  // Starting closes the room, which also takes it off the other players' lists.
  EXPECT_FALSE(client->CurrentRoom()->isOpen);
}

TEST_F(LobbyTest, AGuestSeesNoStartOrKickAndObeysOnlyTheMastersKick) {
  Prefs::SetString("SelectedScene", "HighwaySunny");
  JoinBobsRoom();
  EXPECT_EQ(Prefs::GetInt("Bots"), 0);
  EXPECT_EQ(Prefs::GetString("SelectedScene"), "HighwaySunny");
  ASSERT_EQ(PlayerLines().size(), 2u);
  // A guest gets no kick button on either line, Bob's or its own.
  for (auto* l : PlayerLines()) EXPECT_FALSE(l->kickButton->activeSelf());
  lobby->ReadyButton();
  BobReady(true);
  // Both players are ready, so being a guest is all that holds the button back.
  EXPECT_FALSE(w.Active("StartGameButton"));
  // The page closed and opened again while in the room: the list comes back from the client's room.
  lobby->gameObject().SetActive(false);
  w.Frames(1);
  lobby->gameObject().SetActive(true);
  w.Frames(1);
  EXPECT_EQ(Panel(), "PlayerListPanel");
  // Still two lines: rebuilding the list on reopening must not add to the old ones.
  EXPECT_EQ(PlayerLines().size(), 2u);
  // Only the master's kick counts, by the player's own name.
  bob->Rpc(KX_NetLobbyManager::kViewId, "KickPlayerRPC", {std::string("Someone")}, false);
  // The call does reach this client, which compares the name with its own and stays.
  w.Frames(2);
  EXPECT_TRUE(client->InRoom());
  bob->Rpc(KX_NetLobbyManager::kViewId, "KickPlayerRPC", {std::string("Alice")}, false);
  w.Frames(3);
  EXPECT_FALSE(client->InRoom());
  EXPECT_EQ(Panel(), "SelectionPanel");
  // "Ready" is cleared on the way out, so it is not carried into the next room.
  EXPECT_FALSE(game::lobby::IsTrue(client->LocalPlayer()->Property("Ready")));
}

TEST_F(LobbyTest, AMasterIgnoresAKickFromTheGuestAndItsOwnKickRemovesTheGuest) {
  LogIn();
  lobby->CreateRoomMenuButton();
  lobby->roomNameInput->SetText("Mine");
  lobby->CreateRoomButton();
  w.Frames(2);
  bob = std::make_unique<nettest::Peer>(*relay, "Bob");
  bob->Send(net::Writer(net::Op::JoinRoom).Str("Mine"));
  w.Frames(1);
  bob->Rpc(KX_NetLobbyManager::kViewId, "KickPlayerRPC", {std::string("Alice")}, false);
  w.Frames(2);
  EXPECT_TRUE(client->InRoom()) << "a forged kick from the guest";
  // Opening the panel stores the name that KickPlayer uses afterwards, so the two calls belong in
  // this order.
  lobby->KickPlayerPanel("Bob");
  EXPECT_TRUE(w.Active("KickPlayerPanel"));
  EXPECT_EQ(w.Text("KickPlayerText"), "Kick Player Bob?");
  bob->Take();
  lobby->KickPlayer();
  EXPECT_FALSE(w.Active("KickPlayerPanel"));
  EXPECT_TRUE(client->InRoom()) << "the master never kicks itself";
  // The inbox was emptied just before the kick, so this one call is the kick itself. The scripted
  // Bob does not act on it, and his leaving is sent by hand below.
  const auto calls = bob->Take(net::Op::RpcFrom);
  ASSERT_EQ(calls.size(), 1u);
  // The guest leaves as its lobby would; the master's list shrinks to one line.
  bob->Send(net::Writer(net::Op::LeaveRoom));
  w.Frames(2);
  EXPECT_EQ(PlayerLines().size(), 1u);
}

}  // namespace
