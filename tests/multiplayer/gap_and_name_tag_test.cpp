// The two-player overlay: the gap bar and its verdict, and the opponent's floating name tag.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "multiplayer/KX_NetHandler.h"
#include "multiplayer/KX_UI_GameplayNet.h"
#include "multiplayer/KX_UI_PlayerNameTag.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/net/client.h"
#include "scenes/authoring.h"

using game::KX_UI_GameplayNet;
using game::KX_UI_PlayerNameTag;

namespace {

// In a room with Bob (actor 2), as far as the overlay asks.
class RoomWithBob : public net::Service {
 public:
  // The actor numbers tie this room to the cars: Alice is 1, the number LocalActorNumber returns,
  // and Bob is 2, the owner that the tests pass to Car.
  RoomWithBob() { room.players = {{1, "Alice", {}, true}, {2, "Bob", {}, false}}; }
  bool IsConnectedAndReady() const override { return true; }
  bool InRoom() const override { return true; }
  bool IsMasterClient() const override { return true; }
  int LocalActorNumber() const override { return 1; }
  engine::GameObject* Instantiate(engine::World&, const std::string&, engine::Vec3, engine::Quat) override { return nullptr; }
  void LeaveRoom(bool) override {}
  const net::RoomState* CurrentRoom() const override { return &room; }
  net::RoomState room;
};

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A race core that never runs: the overlay only reads its two fields.
    auto* coreObj = w->CreateObject("Core");
    // The object goes off before the handler is added, so the component joins an object that is
    // already inactive. The tests then write its fields by hand.
    coreObj->SetActive(false);
    core = coreObj->AddComponent<game::KX_GamePlayHandler>();
    auto* canvas = scenes::Canvas(w.world(), "Canvas");
    auto* o = scenes::UiNode(w.world(), canvas, "Overlay", {0, 0, 1920, 1080});
    net = o->AddComponent<KX_UI_GameplayNet>();
    net->overtakingSlider = scenes::MakeSlider(w.world(), o, "Bar", {0, 0, 600, 30});
    net->overtakingText = scenes::Label(w.world(), o, "Verdict", "", {0, 40, 600, 60});
    net->waitingOpponent = scenes::UiNode(w.world(), o, "Waiting", {0, 0, 10, 10});
    net->playerNameTagContent = scenes::UiNode(w.world(), o, "Tags", {0, 0, 1920, 1080});
    // The tag prefab is a factory that builds the node without a parent. Placing it under
    // playerNameTagContent is left to the overlay, and the spawn test checks that parent.
    net->playerNameTag = [](engine::World& world) {
      auto* t = scenes::UiNode(world, nullptr, "Tag", {0, 0, 200, 40});
      auto* tag = t->AddComponent<KX_UI_PlayerNameTag>();
      tag->cGroup = t->AddComponent<ui::CanvasGroup>();
      tag->playerName = scenes::Label(world, t, "TagName", "", {0, 0, 200, 40});
      return t;
    };
    auto* cam = w->CreateObject("Main Camera");
    // The camera keeps its default pose at the origin, so a car at x 0, y 0 and a positive z is
    // straight ahead and lands on the middle of the 1920 by 1080 canvas, at 960, 540.
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
  }
  // The installed client is global state, so it is cleared here; otherwise RoomWithBob would still
  // be answering in the next test.
  void TearDown() override { net::Client::Install(nullptr); }
  // A car copy on this phone: view id, owner, run counters (never run: only its position is read).
  game::KX_PlayerHandler* Car(int viewId, int owner, engine::Vec3 at) {
    auto* o = w->CreateObject("Car" + std::to_string(viewId));
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* v = o->AddComponent<net::NetworkView>();
    v->viewId = viewId;
    v->ownerActor = owner;
    v->isMine = false;
    return o->AddComponent<game::KX_PlayerHandler>();
  }
  engine::testing::World w;
  game::KX_GamePlayHandler* core = nullptr;
  KX_UI_GameplayNet* net = nullptr;
};

// Each case writes the two core fields, runs one frame and reads the bar. The bar is the gap
// clamped to plus or minus maxDistance: 250 with a limit of 100 shows 100. Only a gap of exactly 0
// reads "Get Ready!" here, as 0.01 already counts as overtaking.
TEST_F(OverlayTest, TheBarFollowsTheGapWithinTheLimitAndTheVerdictFollowsItsSign) {
  struct Case {
    float maxDistance, gap, bar;
    const char* verdict;
  };
  for (const Case c : {Case{100, 0, 0, "Get Ready!"}, Case{100, 30, 30, "Overtaking!"}, Case{100, -30, -30, "Falling Behind!"},
                       Case{100, 250, 100, "Overtaking!"}, Case{100, -250, -100, "Falling Behind!"},
                       Case{50, 0.01f, 0.01f, "Overtaking!"}}) {
    SCOPED_TRACE(c.gap);
    core->maxDistance = c.maxDistance;
    core->overtakingDistance = c.gap;
    w.Frames(1);
    // The slider's range is checked in each case because it has to follow maxDistance while the
    // overlay lives: the last case lowers the limit from 100 to 50.
    EXPECT_EQ(net->overtakingSlider->minValue(), -c.maxDistance);
    EXPECT_EQ(net->overtakingSlider->maxValue(), c.maxDistance);
    EXPECT_FLOAT_EQ(net->overtakingSlider->value(), c.bar);
    EXPECT_EQ(net->overtakingText->text, c.verdict);
  }
}

TEST_F(OverlayTest, TheOpponentsSpawnAddsOneTagWithItsOwnersNameAndHidesTheWaitNotice) {
  net::Client::Install(std::make_shared<RoomWithBob>());
  auto* bob = Car(2001, 2, {0, 0, 20});
  game::KX_NetHandler::OnNetworkPlayerSpawned.Raise(9999);  // no such view here
  EXPECT_TRUE(net->nameTags.empty());
  EXPECT_TRUE(net->waitingOpponent->activeSelf());
  game::KX_NetHandler::OnNetworkPlayerSpawned.Raise(2001);
  game::KX_NetHandler::OnNetworkPlayerSpawned.Raise(2001);
  ASSERT_EQ(net->nameTags.size(), 1u);
  EXPECT_EQ(net->nameTags[0]->player.get(), bob);
  // The name comes by way of the owner: view 2001 has ownerActor 2, and player 2 of the room is
  // Bob.
  EXPECT_EQ(net->nameTags[0]->playerName->text, "Bob");
  EXPECT_EQ(net->nameTags[0]->transform().parent(), &net->playerNameTagContent->transform());
  EXPECT_FALSE(net->waitingOpponent->activeSelf());
}

TEST_F(OverlayTest, TheTagSitsOverTheCarFadesWithDistanceAndHidesBehindTheCamera) {
  auto* car = Car(2001, 2, {});
  game::KX_NetHandler::OnNetworkPlayerSpawned.Raise(2001);
  ASSERT_EQ(net->nameTags.size(), 1u);
  KX_UI_PlayerNameTag* tag = net->nameTags[0].get();
  struct Case {
    float z, alpha;
    bool shown;
  };
  // The tag is opaque up to 40, half faded at 45 and fully transparent at 60, where it still keeps
  // its place on the screen.
  for (const Case c : {Case{30, 1, true}, Case{40, 1, true}, Case{45, 0.5f, true}, Case{60, 0, true}, Case{-10, 1, false}}) {
    SCOPED_TRACE(c.z);
    car->transform().SetPosition({0, 0, c.z});
    w.Frames(1);
    EXPECT_NEAR(tag->cGroup->alpha(), c.alpha, 1e-4);
    const engine::Vec3 at = tag->transform().position();
    if (c.shown) {
      EXPECT_NEAR(at.x, 960, 1e-2) << "straight ahead: the middle of the screen";
      EXPECT_NEAR(at.y, 540, 1e-2);
      EXPECT_NEAR(at.z, c.z, 1e-3);
    } else {
      // Behind the camera the tag is hidden by its position, far below the canvas, and not by its
      // alpha, which stays 1.
      EXPECT_EQ(at.y, -5000);
    }
  }
  // Off to the right and up: right of and above the middle.
  car->transform().SetPosition({5, 3, 20});
  w.Frames(1);
  EXPECT_GT(tag->transform().position().x, 960);
  EXPECT_GT(tag->transform().position().y, 540);
  // Taken before the car is destroyed. The tag outlives its car, so its update has to cope with a
  // player that is gone and leave the position alone.
  const engine::Vec3 last = tag->transform().position();
  w->Destroy(&car->gameObject());
  w.Frames(2);
  EXPECT_EQ(tag->transform().position().x, last.x) << "frozen once the car is gone";
  EXPECT_EQ(tag->transform().position().y, last.y);
}

}  // namespace
