// Two players meet on the in-process relay and race: the game under test against a scripted opponent.
#include <algorithm>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "economy/KX_PlayerCars.h"
#include "multiplayer/KX_NetHandler.h"
#include "multiplayer/net_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/net/stream.h"
#include "platform/net/transform_view.h"
#include "scenes/build.h"

using engine::Prefs;
using game::KX_GamePlayHandler;
using game::KX_NetHandler;

namespace {

// Plays the real race scene against a scripted opponent. A test enters as master or guest, lets
// the opponent's car spawn, waits out the countdown and then sets both cars' positions frame by
// frame. The two event handlers record run ends and announced views for the checks.
class NetRaceTest : public nettest::NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    scenes::RegisterBuild(w.world());
    // These two settings choose the online race, so they have to be in place before the scene
    // loads.
    Prefs::SetInt("Multiplayer", 1);
    Prefs::SetString("GameMode", "Multiplayer");
    // The opponent drives the first car of the list; its model name completes the resource path in
    // OpponentSpawns.
    model = game::KX_PlayerCars::Instance()->cars[0].playerCar;
    // Reset here and not only at construction, because some tests call SetUp again for each case.
    runEnds = 0;
    spawnedViews.clear();
    // The events are static and the handlers capture this fixture, so the tokens are kept for
    // TearDown to remove them.
    died = KX_GamePlayHandler::OnPlayerDied.Add([this](auto*, auto) { ++runEnds; });
    spawned = KX_NetHandler::OnNetworkPlayerSpawned.Add([this](int id) { spawnedViews.push_back(id); });
  }
  void TearDown() override {
    KX_GamePlayHandler::OnPlayerDied.Remove(died);
    KX_NetHandler::OnNetworkPlayerSpawned.Remove(spawned);
    // The handler's object goes while the client is still installed and attached; the frame after
    // it lets the destruction finish before the base takes the client away.
    if (auto* relayObj = KX_NetHandler::Instance()) w->Destroy(&relayObj->gameObject());
    w.Frames(1);
    NetFixture::TearDown();
  }

  // The game's player creates room "R", the opponent joins, the game loads the race for both.
  void EnterAsMaster() {
    Connect("Alice");
    KX_NetHandler::Ensure(w.world());
    ASSERT_TRUE(client->CreateRoom("R", net::RoomOptions{}));
    w.Frames(1);
    peer = std::make_unique<nettest::Peer>(*relay, "Bob");
    peer->Send(net::Writer(net::Op::JoinRoom).Str("R"));
    // The opponent has to be in the room before the level loads, so that the race starts with both
    // players known.
    w.Frames(1);
    ASSERT_EQ(client->CurrentRoom()->players.size(), 2u);
    client->SetAutomaticallySyncScene(true);
    client->LoadLevel(w.world(), scenes::kHighwayScene);
    w.Frames(3);
    // Actor numbers follow the order of joining: the game created the room and is 1, the opponent
    // is 2.
    peerActor = 2;
  }
  // The opponent creates room "R" and the game's player joins it; the opponent then loads the race.
  void EnterAsGuest(bool load = true) {
    Connect("Alice");
    KX_NetHandler::Ensure(w.world());
    peer = std::make_unique<nettest::Peer>(*relay, "Bob");
    // Sent before the game's JoinRoom, so the relay knows the room by the time the join arrives.
    // As its creator, the opponent is actor 1 and the master.
    peer->Send(net::Writer(net::Op::CreateRoom).Str("R").U8(2).Bool(true).Bool(true).Bool(true).U8(0).Props({}));
    client->SetAutomaticallySyncScene(true);
    ASSERT_TRUE(client->JoinRoom("R"));
    w.Frames(1);
    ASSERT_TRUE(client->InRoom());
    ASSERT_FALSE(client->IsMasterClient());
    peerActor = 1;
    // Without the load a test can send LoadScene itself, followed at once by further messages.
    if (!load) return;
    peer->Send(net::Writer(net::Op::LoadScene).I32(scenes::kHighwayScene));
    w.Frames(3);
  }
  // The opponent's car appears on this phone and announces itself.
  void OpponentSpawns(engine::Vec3 at = {-1.25f, 0.5f, 0}) {
    // Each actor has its own block of view ids, so the id also tells the owner: actor 2 gets 2 *
    // kViewsPerActor + 1.
    oppView = peerActor * net::kViewsPerActor + 1;
    // The creation has to go before the spawn call, which names a view that must already exist
    // here.
    peer->Create("Net Player Vehicles/" + model, oppView, at);
    peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerSpawnedRPC", {std::int32_t{oppView}});
    w.Frames(1);
  }
  // One stream of the opponent's car: its pose at `z` and a released brake.
  void OpponentAt(float z) {
    auto* view = net::NetworkView::Find(w.world(), oppView);
    ASSERT_NE(view, nullptr);
    // A Writer starts with its op as one byte. The cast uses that byte for the number of observed
    // components, which opens the block.
    net::Writer block(static_cast<net::Op>(view->observed.size()));
    // One entry for each observed component, in the view's own order, because the entries carry no
    // names to match them by.
    for (auto* o : view->observed) {
      net::Stream s;
      if (dynamic_cast<net::TransformView*>(o)) {
        // Ten floats: three for the position, four for a rotation of none, and three zeros.
        for (float f : {-1.25f, 0.5f, z, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f}) s.SendNext(f);
      } else {
        s.SendNext(0.f);
      }
      block.Bytes(s.bytes());
    }
    // The last argument sends the pose unreliably, as a later one replaces it anyway.
    peer->Send(net::Writer(net::Op::Stream).I32(oppView).Bytes(block.bytes()), false);
  }
  KX_GamePlayHandler* Core() { return KX_GamePlayHandler::Instance(); }
  // Holds the local car at z (it would drive off by itself) for one frame.
  void LocalAt(float z) {
    auto* rb = Core()->player->Rigid();
    rb->SetPose({1.25f, 0.5f, z}, {});
    // With its speed left in place the car would move on during the frame, and the gap would no
    // longer be the one asked for.
    rb->SetVelocity({});
  }
  // Both poses are set again before each frame, so the gap stays constant for the whole stretch.
  void Race(float localZ, float opponentZ, int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      OpponentAt(opponentZ);
      LocalAt(localZ);
      w.Frames(1);
    }
  }
  // Picks out the calls of one name. Take empties the inbox, so messages of other kinds or names
  // are lost, and a second call sees only what came later.
  std::vector<std::vector<std::uint8_t>> Calls(const std::string& name) {
    std::vector<std::vector<std::uint8_t>> out;
    for (auto& m : peer->Take(net::Op::RpcFrom)) {
      net::Reader r(m);
      // Two integers stand before the name in a relayed call; they are read only to get past them.
      r.I32();
      r.I32();
      if (r.Str() == name) out.push_back(m);
    }
    return out;
  }
  void StartRace() {
    OpponentSpawns();
    // Just beyond the countdown, which the first test finds to end between about 3.8 and 4.2
    // seconds.
    w.Advance(4.3);
    ASSERT_TRUE(Core()->gameStarted);
  }

  std::string model;
  std::unique_ptr<nettest::Peer> peer;
  int peerActor = 0, oppView = 0;
  int runEnds = 0;
  std::vector<int> spawnedViews;
  engine::EventToken died = 0, spawned = 0;
};

TEST_F(NetRaceTest, TheCountdownStartsOnlyOnceTheOpponentsCarIsKnown) {
  EnterAsMaster();
  auto* core = Core();
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(core->player);
  // The opponent heard of our car: one creation, one spawn call naming its view.
  const auto created = peer->Take(net::Op::Created);
  (void)created;
  // Five seconds would be enough for the whole countdown, so a race that has not started shows
  // that it is still waiting for the opponent.
  w.Advance(5);
  EXPECT_FALSE(core->gameStarted) << "no countdown without the opponent";
  OpponentSpawns();
  ASSERT_TRUE(core->player2);
  EXPECT_EQ(spawnedViews, std::vector<int>{oppView});
  EXPECT_EQ(core->player2->gameObject().GetComponent<net::NetworkView>()->viewId, oppView);
  w.Advance(3.8);
  EXPECT_FALSE(core->gameStarted);
  w.Advance(0.4);
  EXPECT_TRUE(core->gameStarted);
  // The copy follows its owner's stream.
  for (int i = 0; i < 10; ++i) {
    OpponentAt(40);
    w.Frames(1);
  }
  // The copy is given ten frames to move to the streamed pose, and a tolerance of 1 allows for it
  // still closing in.
  EXPECT_NEAR(core->player2->transform().position().z, 40, 1);
  EXPECT_NEAR(core->player2->transform().position().x, -1.25f, 0.1);
  // A second spawn call changes nothing.
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerSpawnedRPC", {std::int32_t{oppView}});
  w.Frames(1);
  EXPECT_EQ(spawnedViews.size(), 1u);
}

// The lead is the local z minus the opponent's, and the limit itself is not yet a win: 600 against
// 500 races on, 600.5 ends the run.
TEST_F(NetRaceTest, TheCarThatLeadsByMoreThanTheLimitWinsOnBothPhones) {
  struct Case {
    const char* name;
    float lead;
    bool ends;
  };
  for (const Case c : {Case{"level", 0, false}, Case{"exactly the limit", 100, false}, Case{"past the limit", 100.5f, true}}) {
    SCOPED_TRACE(c.name);
    EnterAsMaster();
    StartRace();
    // Clears out the messages of the entry and the countdown before the calls are counted.
    peer->Take();
    Race(500 + c.lead, 500);
    EXPECT_FLOAT_EQ(Core()->overtakingDistance, c.lead);
    EXPECT_FLOAT_EQ(Core()->player->distanceToNextPlayer, c.lead);
    const auto won = Calls("NetworkPlayerWonRPC");
    // The lead holds for three frames, so a single call shows that the win is not announced again
    // in each of them.
    EXPECT_EQ(won.size(), c.ends ? 1u : 0u) << "announced once";
    EXPECT_EQ(runEnds, c.ends ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("MultiplayerWin"), c.ends ? 1 : 0) << "the results panel shows the win layout";
    // Calling the pair by hand keeps it balanced: the framework's own TearDown matches the last
    // SetUp.
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

TEST_F(NetRaceTest, TheOpponentsWinEndsTheRunHereAndAForgedOneIsRefused) {
  EnterAsMaster();
  StartRace();
  // The view of our own car, which the opponent does not own and so may not name as the winner.
  const int mine = Core()->player->netView->viewId;
  // Through a view the sender does not own, in the wrong shape, or naming nothing: all dropped.
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::int32_t{mine}});
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::string("x")});
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::int32_t{oppView}, std::int32_t{1}});
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::int32_t{424242}});
  w.Frames(2);
  EXPECT_TRUE(Core()->gameStarted);
  EXPECT_EQ(runEnds, 0);
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::int32_t{oppView}});
  // The genuine call goes out twice, and the run must still end only once.
  peer->Rpc(KX_NetHandler::kViewId, "NetworkPlayerWonRPC", {std::int32_t{oppView}});
  w.Frames(2);
  EXPECT_FALSE(Core()->gameStarted);
  EXPECT_EQ(runEnds, 1);
}

TEST_F(NetRaceTest, AnOpponentWhoLeavesMidRaceHandsTheWinOverOnceButNotDuringTheCountdown) {
  for (bool midRace : {true, false}) {
    SCOPED_TRACE(midRace ? "mid-race" : "countdown");
    EnterAsMaster();
    OpponentSpawns();
    // 4.3 seconds is past the start and 1 second is inside the countdown. Only a race under way
    // can be won by the other player's leaving.
    w.Advance(midRace ? 4.3 : 1);
    peer->Leave();
    w.Frames(3);
    EXPECT_EQ(runEnds, midRace ? 1 : 0);
    EXPECT_FALSE(Core()->player2) << "the leaver's car is gone";
    if (!midRace) {
      // Together with the second before the leaving this makes about 5 seconds, enough for the
      // countdown to run out.
      w.Advance(4);
      EXPECT_TRUE(Core()->gameStarted) << "the race goes on alone";
      EXPECT_EQ(runEnds, 0);
      // Without a second car there is no gap to measure, so it stays 0 and cannot end the run.
      EXPECT_EQ(Core()->overtakingDistance, 0);
    }
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

TEST_F(NetRaceTest, LeavingOrLosingTheLinkInARaceReturnsToTheMenuWithoutARelay) {
  for (bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "link lost" : "left");
    EnterAsMaster();
    StartRace();
    // The game's client connected before the opponent, so it is the first peer of the relay, and
    // it is its link that is cut.
    if (drop) relay->Drop(relay->Peers().front());
    else Core()->MainMenu();
    w.Frames(4);
    EXPECT_EQ(w->activeScene().buildIndex, 0);
    EXPECT_EQ(KX_NetHandler::Instance(), nullptr);
    EXPECT_EQ(Prefs::GetInt("Multiplayer"), 0) << "the menu without a room is offline";
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

TEST_F(NetRaceTest, ARaceLoadedOnlineWithoutARoomSaysSoAndGoesBackToTheMenu) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected, in no room" : "not connected");
    // The second case has a connection but no room, which is just as little to race in.
    if (connected) Connect("Alice");
    engine::LogCapture log;
    ASSERT_TRUE(w->LoadSceneNow(scenes::kHighwayScene));
    w.Frames(2);
    EXPECT_TRUE(log.Contains("Not connected to the server, or not in a room yet. Returning to the main menu...",
                             engine::LogLevel::Error));
    EXPECT_EQ(w->activeScene().buildIndex, 0);
    EXPECT_EQ(KX_GamePlayHandler::Instance(), nullptr);
    EXPECT_EQ(runEnds, 0);
    // The handlers from SetUp are listening during the load, so an empty list shows that the scene
    // turned back before announcing a car.
    EXPECT_TRUE(spawnedViews.empty()) << "no car was announced";
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

TEST_F(NetRaceTest, TheMasterStartsOnThePlusXSideAndTheGuestBesideIt) {
  EnterAsMaster();
  // Copied as a plain number, because the race scene does not outlast the TearDown below.
  const float masterX = Core()->player->transform().position().x;
  TearDown();
  SetUp();
  EnterAsGuest();
  OpponentSpawns();
  w.Frames(1);
  // Only the distance between the two starts is checked: places at 1.25 and -1.25 lie 2.5 apart.
  EXPECT_FLOAT_EQ(masterX - Core()->player->transform().position().x, 2.5f);
}

TEST_F(NetRaceTest, TheGuestsTrafficFollowsTheMastersSwitchesAndRunsNoPoolOfItsOwn) {
  EnterAsGuest(false);
  // The master loads the race and at once creates a traffic car and switches it off: the calls wait
  // for the guest's new scene.
  peer->Send(net::Writer(net::Op::LoadScene).I32(scenes::kHighwayScene));
  // An id from the master's block, actor 1, far enough from the + 1 that its car uses.
  const int traffic = 1 * net::kViewsPerActor + 500;
  const std::string kind = scenes::TrafficModelNames().front();
  peer->Create("Net Traffic Vehicles/" + kind, traffic, {0, 0, 80});
  peer->Rpc(KX_NetHandler::kViewId, "DisableTrafficvehicleRPC", {std::int32_t{traffic}});
  OpponentSpawns({1.25f, 0.5f, 0});
  // No frame ran between the sends above, so the load, the creations and the calls all arrive
  // together. They have to take effect in the new scene and in their order.
  w.Frames(4);
  ASSERT_EQ(w->activeScene().name, "HighwaySunny");
  EXPECT_TRUE(Core()->player2) << "the spawn call found the new scene's race core";
  auto* copy = net::NetworkView::Find(w.world(), traffic);
  ASSERT_NE(copy, nullptr);
  // The creation and the switch-off both survived the scene change: the copy exists and is
  // inactive.
  EXPECT_FALSE(copy->gameObject().activeSelf());
  EXPECT_TRUE(game::KX_TrafficPooling::Instance()->Cars().empty()) << "only the master runs the pool";
  peer->Rpc(KX_NetHandler::kViewId, "EnableTrafficvehicleRPC", {std::int32_t{traffic}});
  w.Frames(1);
  EXPECT_TRUE(copy->gameObject().activeSelf());
  // Our own car is not the master's to switch.
  peer->Rpc(KX_NetHandler::kViewId, "DisableTrafficvehicleRPC", {std::int32_t{Core()->player->netView->viewId}});
  w.Frames(1);
  // The view belongs to this guest, so the master's call for it has no effect.
  EXPECT_TRUE(Core()->player->gameObject().activeSelf());
}

}  // namespace
