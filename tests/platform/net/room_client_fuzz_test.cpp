// Whatever the wire brings, the client logs and goes on.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/testing/world.h"
#include "platform/net/room_client.h"

namespace {

// A relay that says whatever the test puts in its mouth.
class Scripted final : public net::Transport {
 public:
  // The feed belongs to the test and must outlive the transport.
  explicit Scripted(std::vector<Event>* feed) : feed_(feed) {}
  void Send(std::vector<std::uint8_t>, bool) override {}
  void Disconnect() override {}
  void Poll(std::vector<Event>& out) override {
    // Events are moved out and the feed cleared, so each is delivered once.
    for (auto& e : *feed_) out.push_back(std::move(e));
    feed_->clear();
  }

 private:
  std::vector<Event>* feed_;
};

TEST(RoomClientFuzz, RandomAndTruncatedMessagesNeverCrashTheClient) {
  engine::testing::World w;
  std::vector<net::Transport::Event> feed;
  // The client makes its transport through this factory. `feed` is declared before `client`, so it
  // is destroyed after it.
  net::RoomClient client({}, [&](const net::ServiceSettings&) { return std::make_unique<Scripted>(&feed); });
  client.Attach(w.world());
  ASSERT_TRUE(client.ConnectUsingSettings());
  auto say = [&](const net::Writer& m) { feed.push_back({net::Transport::Event::Kind::Received, m.bytes(), {}}); };
  feed.push_back({net::Transport::Event::Kind::Connected, {}, {}});
  say(net::Writer(net::Op::Welcome));
  // What was queued is handled only when a frame runs, so each step of the setup queues first and
  // then advances the world.
  w.Frames(1);
  ASSERT_EQ(client.State(), net::ClientState::ConnectedToMasterServer);
  ASSERT_TRUE(client.CreateRoom("R", {}));
  const net::Writer joined = net::Writer(net::Op::Joined).Str("R").I32(1).I32(1).Bool(true).Bool(true).U8(2).Props({}).U8(1).I32(1).Str("me").Props({});
  say(joined);
  w.Frames(1);
  ASSERT_TRUE(client.InRoom());

  const std::vector<net::Writer> valid = {
      net::Writer(net::Op::PlayerEntered).I32(2).Str("you").Props({{"Ready", true}}),
      net::Writer(net::Op::RpcFrom).I32(2).I32(1).Str("x").U8(1).Val(std::int32_t{5}),
      net::Writer(net::Op::Created).I32(2).Str("nothing").I32(2001).Vec({}).Rot({}),
      net::Writer(net::Op::StreamFrom).I32(2001).Bytes(std::vector<std::uint8_t>{1, 4, 0, 0, 0, 0, 0}),
      net::Writer(net::Op::RoomList).U16(1).Str("Q").Bool(true).Bool(true).Bool(false).U8(1).U8(2).Props({}),
      net::Writer(net::Op::LoadSceneFrom).I32(99),
      joined};
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    // A known op with no body at all, for each message kind in the list.
    for (const auto& v : valid)
      say(net::Writer(static_cast<net::Op>(v.bytes()[0])));  // the op alone
    for (const auto& v : valid) {
      std::vector<std::uint8_t> b = v.bytes();
      // Cuts to any length from nothing to the full message, so some go through whole. Empty
      // results are skipped.
      b.resize(rng() % (b.size() + 1));
      if (!b.empty()) feed.push_back({net::Transport::Event::Kind::Received, b, {}});
      // At least one byte, so there is always an op to overwrite; it is drawn from 64 to 83.
      std::vector<std::uint8_t> junk(1 + rng() % 60);
      for (auto& x : junk) x = static_cast<std::uint8_t>(rng());
      // Any relay op but the two whose bare form is a real order to leave.
      do junk[0] = static_cast<std::uint8_t>(64 + rng() % 20);
      while (junk[0] == static_cast<std::uint8_t>(net::Op::Left) || junk[0] == static_cast<std::uint8_t>(net::Op::Refused));
      feed.push_back({net::Transport::Event::Kind::Received, junk, {}});
    }
    // Up to 21 messages, three for each of the seven samples, are handled in this one frame, so a
    // bad one must not spoil those behind it.
    w.Frames(1);
  }
  EXPECT_TRUE(client.InRoom()) << "the room survives the noise";
  client.Detach();
}

}  // namespace
