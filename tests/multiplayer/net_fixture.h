#pragma once
// A game world with a real client on the in-process relay, and a scripted second player that speaks the
// wire directly, so a test decides exactly what "the other phone" sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/net/loopback.h"
#include "platform/net/room_client.h"

namespace nettest {

// The other phone, as raw messages.
class Peer {
 public:
  Peer(net::LoopbackRelay& relay, const std::string& nick) : link_(relay.Factory()(net::ServiceSettings{})) {
    Send(net::Writer(net::Op::Hello).Str("streettuner").I32(1).Str(nick).Props({}));
  }
  void Send(const net::Writer& w, bool reliable = true) { link_->Send(w.bytes(), reliable); }
  // Everything received since the last call.
  std::vector<std::vector<std::uint8_t>> Take() {
    std::vector<net::Transport::Event> events;
    link_->Poll(events);
    std::vector<std::vector<std::uint8_t>> out;
    for (auto& e : events)
      if (e.kind == net::Transport::Event::Kind::Received) out.push_back(std::move(e.bytes));
    return out;
  }
  // Received messages of one op.
  std::vector<std::vector<std::uint8_t>> Take(net::Op op) {
    std::vector<std::vector<std::uint8_t>> out;
    for (auto& m : Take())
      if (static_cast<net::Op>(m[0]) == op) out.push_back(std::move(m));
    return out;
  }
  void Rpc(int viewId, const std::string& name, std::vector<net::Value> args, bool buffered = true) {
    net::Writer w(net::Op::Rpc);
    w.I32(viewId).Str(name).U8(0).Bool(buffered).I32(0).U8(static_cast<std::uint8_t>(args.size()));
    for (auto& a : args) w.Val(a);
    Send(w);
  }
  void Create(const std::string& resource, int viewId, engine::Vec3 pos) {
    Send(net::Writer(net::Op::Create).Str(resource).I32(viewId).Vec(pos).Rot({}));
  }
  void Leave() { link_->Disconnect(); }

 private:
  std::unique_ptr<net::Transport> link_;
};

class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    relay = std::make_shared<net::LoopbackRelay>();
    client = std::make_shared<net::RoomClient>(net::ServiceSettings{}, relay->Factory());
    client->Attach(w.world());
    net::Client::Install(client);
  }
  void TearDown() override {
    net::Client::Install(nullptr);
    client->Detach();
  }
  // Connects the game's client under `nick` and waits for the master server.
  void Connect(const std::string& nick = "Alice") {
    engine::Prefs::SetString("Username", nick);
    client->SetNickName(nick);
    ASSERT_TRUE(client->ConnectUsingSettings());
    w.Frames(2);
    ASSERT_EQ(client->State(), net::ClientState::ConnectedToMasterServer);
  }

  engine::testing::World w;
  std::shared_ptr<net::LoopbackRelay> relay;
  std::shared_ptr<net::RoomClient> client;
};

}  // namespace nettest
