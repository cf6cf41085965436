// The relay's bookkeeping, driven message by message.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/net/relay_core.h"
#include "platform/net/types.h"

using net::Op;
using net::Writer;
using Peer = net::RelayCore::PeerId;

namespace {

// Feeds a RelayCore encoded messages and a time in seconds, then checks what it sends back, whom
// it kicks and what its counters say. The two callbacks given to the core file outgoing messages
// under their recipient in `inbox` and kicks in `kicked`, so no socket takes part. Time stands
// still unless a test moves `now`. Ops, Count, FailCode and Listed empty the peer's inbox as they
// read it, so each check sees only what came since the one before, and setup noise has to be
// drained before the step under test.
class RelayCoreTest : public ::testing::Test {
 protected:
  RelayCoreTest()
      : core(net::RelaySettings{}, [this](Peer to, std::vector<std::uint8_t> b, bool) { inbox[to].push_back(std::move(b)); },
             [this](Peer p) { kicked.push_back(p); }) {}

  // The Welcome must be the only answer, and reading it leaves the inbox empty for the test. A
  // failed check is reported but the id is still returned.
  Peer Greeted(const std::string& nick) {
    const Peer p = next++;
    core.Connected(p);
    Send(p, Writer(Op::Hello).Str("streettuner").I32(1).Str(nick).Props({}));
    EXPECT_EQ(Ops(p), std::vector<Op>{Op::Welcome});
    return p;
  }
  void Send(Peer p, const Writer& w) { core.Received(p, w.bytes(), now); }
  void Create(Peer p, const std::string& room, int maxPlayers = 2) {
    // The player limit travels as one byte. The zero before the properties means no string follows
    // it; other tests send 1 there and then "scene".
    Send(p, Writer(Op::CreateRoom).Str(room).U8(static_cast<std::uint8_t>(maxPlayers)).Bool(true).Bool(true).Bool(true).U8(0).Props({}));
  }
  void Join(Peer p, const std::string& room) { Send(p, Writer(Op::JoinRoom).Str(room)); }
  void Rpc(Peer p, int view, const std::string& name, bool buffered, int key = 0) {
    // The byte after the name is the call's target, and the last one says no argument follows. A
    // buffered call is cached for later joiners, where a nonzero `key` lets a repeat replace the
    // earlier entry.
    Send(p, Writer(Op::Rpc).I32(view).Str(name).U8(0).Bool(buffered).I32(key).U8(0));
  }
  // The rooms `p` knows of after applying every room list it got since the last call (kept across calls).
  std::map<std::string, net::RoomInfo>& Listed(Peer p) {
    auto& known = lists[p];
    for (auto& m : inbox[p]) {
      // Checked before the op filter, so the cap is tested on every message in the inbox, not just
      // on room lists.
      EXPECT_LE(m.size(), net::kMaxPacket);
      net::Reader r(m);
      if (r.op() != Op::RoomList) continue;
      ++listMessages[p];
      for (std::size_t n = r.U16(); n > 0; --n) {
        net::RoomInfo info = net::ReadRoomInfo(r);
        // Lists are applied as changes: a removed room is erased, anything else overwrites.
        // Erasing an unknown name does nothing, so a room that came and went between two updates
        // is harmless.
        if (info.removedFromList) known.erase(info.name);
        else known[info.name] = info;
      }
      r.End();
    }
    inbox[p].clear();
    return known;
  }
  // Ops received by `p` since the last call.
  std::vector<Op> Ops(Peer p) {
    std::vector<Op> out;
    // The op is the first byte; reading it relies on the core sending no empty message.
    for (auto& m : inbox[p]) out.push_back(static_cast<Op>(m[0]));
    inbox[p].clear();
    return out;
  }
  int Count(Peer p, Op op) {
    // Ops drains everything, so a second Count on the same peer for another op would find nothing.
    auto ops = Ops(p);
    return static_cast<int>(std::count(ops.begin(), ops.end(), op));
  }
  // The failure code of the last JoinFailed `p` got, or 0.
  int FailCode(Peer p) {
    int code = 0;
    // The code is the byte after the op. The inbox is emptied even when no failure is in it.
    for (auto& m : inbox[p])
      if (static_cast<Op>(m[0]) == Op::JoinFailed) code = m[1];
    inbox[p].clear();
    return code;
  }

  std::map<Peer, std::vector<std::vector<std::uint8_t>>> inbox;
  std::map<Peer, std::map<std::string, net::RoomInfo>> lists;
  // Counted by Listed and added up across its calls until a test clears it.
  std::map<Peer, int> listMessages;
  std::vector<Peer> kicked;
  // Declared after the containers its callbacks write to: members are built in order and destroyed
  // in reverse, so these outlive the core.
  net::RelayCore core;
  Peer next = 1;
  double now = 0;
};

TEST_F(RelayCoreTest, RoomsHoldTwoUnderUniqueNamesAndRefuseWhatTheyCannotTake) {
  const Peer a = Greeted("a"), b = Greeted("b"), c = Greeted("c"), d = Greeted("d");
  Create(a, "R", 5);  // asks for five, gets two
  EXPECT_EQ(Count(a, Op::Joined), 1);
  Create(b, "R");
  EXPECT_EQ(FailCode(b), static_cast<int>(net::JoinError::NameTaken));
  Join(b, "R");
  EXPECT_EQ(Count(b, Op::Joined), 1);
  // A third player is turned away, which shows that the five asked for were cut to two.
  Join(c, "R");
  EXPECT_EQ(FailCode(c), static_cast<int>(net::JoinError::Full));
  Join(c, "nowhere");
  EXPECT_EQ(FailCode(c), static_cast<int>(net::JoinError::NotFound));
  // R is the only room and it is full, so there is nothing to pick.
  Send(c, Writer(Op::JoinRandom));
  EXPECT_EQ(FailCode(c), static_cast<int>(net::JoinError::NoRandomRoom));
  Create(c, "S");
  Send(c, Writer(Op::SetRoomProps).Props({}).U8(1));  // the master closes it
  // S has one player and a free place, so the refusal can only come from its being closed.
  Join(d, "S");
  EXPECT_EQ(FailCode(d), static_cast<int>(net::JoinError::Closed));
  Create(d, "");
  EXPECT_EQ(FailCode(d), static_cast<int>(net::JoinError::BadRequest));
  // Just R and S: none of the refused creations left a room behind.
  EXPECT_EQ(core.RoomCount(), 2u);
}

TEST_F(RelayCoreTest, TheMasterRoleMovesOnAndAnEmptyRoomLeavesTheList) {
  const Peer a = Greeted("a"), b = Greeted("b"), watcher = Greeted("w");
  Send(watcher, Writer(Op::JoinLobby));
  Create(a, "R");
  Join(b, "R");
  // Lets the news of R go out first, so that after the two drains only the effects of a's leaving
  // remain.
  core.Tick(now += 1);
  Ops(b);
  Ops(watcher);
  Send(a, Writer(Op::LeaveRoom));
  EXPECT_EQ(Ops(b), (std::vector<Op>{Op::PlayerLeft, Op::MasterSwitched}));
  Send(b, Writer(Op::LoadScene).I32(2));  // the new master may load the scene
  // Losing the last member's connection ends the room at once; the lobby hears of it on the next
  // tick.
  core.Disconnected(b);
  EXPECT_EQ(core.RoomCount(), 0u);
  core.Tick(now += 1);
  // The watcher's last room-list delta marks the room removed.
  auto& last = inbox[watcher].back();
  net::Reader r(last);
  ASSERT_EQ(r.op(), Op::RoomList);
  ASSERT_EQ(r.U16(), 1);
  EXPECT_EQ(r.Str(), "R");
  // Two flags are read only to reach the third, as the reader moves strictly forward.
  r.Bool();
  r.Bool();
  EXPECT_TRUE(r.Bool()) << "removed";
}

TEST_F(RelayCoreTest, ALateJoinerGetsTheCacheInOrderWithoutTheLeaversOrReplacedEntries) {
  const Peer a = Greeted("a"), b = Greeted("b"), c = Greeted("c");
  Create(a, "R", 2);
  Send(a, Writer(Op::Create).Str("Car").I32(1001).Vec({}).Rot({}));
  Rpc(a, 1, "Spawned", true);
  Rpc(a, 1, "Toggle", true, 1002);
  Rpc(a, 1, "Toggle", true, 1002);  // replaces the one before
  Rpc(a, 1, "NotKept", false);
  Join(b, "R");
  // Of the four calls two are kept: "Spawned" and the second "Toggle". The creation comes before
  // them, in the order it was sent.
  EXPECT_EQ(Ops(b), (std::vector<Op>{Op::Joined, Op::Created, Op::RpcFrom, Op::RpcFrom}));
  // b's own entries leave with b; a's stay for whoever comes next.
  Send(b, Writer(Op::Create).Str("Car").I32(2001).Vec({}).Rot({}));
  // Same name as a's cached call, but with key 0 it must stand beside it. Had it replaced that
  // entry, c would get one RpcFrom fewer once b is gone.
  Rpc(b, 1, "Spawned", true);
  Send(b, Writer(Op::LeaveRoom));
  Join(c, "R");
  EXPECT_EQ(Ops(c), (std::vector<Op>{Op::Joined, Op::Created, Op::RpcFrom, Op::RpcFrom}));
}

TEST_F(RelayCoreTest, NoPeerCanSpeakForAnotherOrOutsideItsPlace) {
  const Peer a = Greeted("a"), b = Greeted("b");
  Create(a, "R");
  Join(b, "R");
  Send(a, Writer(Op::Create).Str("Car").I32(1001).Vec({}).Rot({}));
  net::Properties full;
  // Fills b's table to the limit on entries, so that the last case below is one key too many.
  for (int i = 0; i < static_cast<int>(net::kMaxProperties); ++i) full["p" + std::to_string(i)] = std::int32_t{i};
  Send(b, Writer(Op::SetPlayerProps).Props(full));
  Ops(a);
  Ops(b);
  // Read after the setup, so the difference counts only the cases.
  const std::uint64_t before = core.Dropped();
  struct Case {
    const char* name;
    Writer msg;
  };
  // b is actor 2, whose usable ids start at 2001: 1002 belongs to actor 1, and 2000 is number 0 of
  // b's own range.
  const Case cases[] = {
      {"creation in another actor's range", Writer(Op::Create).Str("Car").I32(1002).Vec({}).Rot({})},
      {"creation of id 0 of its range", Writer(Op::Create).Str("Car").I32(2000).Vec({}).Rot({})},
      {"stream of a car it does not own", Writer(Op::Stream).I32(1001).Bytes(std::vector<std::uint8_t>(4))},
      {"call through a view nobody created", Writer(Op::Rpc).I32(5005).Str("x").U8(0).Bool(false).I32(0).U8(0)},
      {"scene load by the guest", Writer(Op::LoadScene).I32(2)},
      {"unknown call target", Writer(Op::Rpc).I32(1).Str("x").U8(7).Bool(false).I32(0).U8(0)},
      {"trailing bytes", Writer(Op::LeaveLobby).U8(0)},
      {"second greeting", Writer(Op::Hello).Str("streettuner").I32(1).Str("a").Props({})},
      {"a property past the full table", Writer(Op::SetPlayerProps).Props({{"one more", true}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Send(b, c.msg);
    EXPECT_TRUE(Ops(a).empty()) << "nothing reached the other player";
  }
  // Exactly one drop for each case, so none was silently accepted or counted twice.
  EXPECT_EQ(core.Dropped() - before, std::size(cases));
  // The full table is still whole: a change of a known key goes through.
  Send(b, Writer(Op::SetPlayerProps).Props({{"p0", std::int32_t{99}}}));
  EXPECT_EQ(Count(a, Op::PlayerProps), 1);
  // A call names its sender as the relay knows it.
  Rpc(b, 1, "Hi", false);
  // Count emptied the inbox, so the first message is the call. Its first field is the sender's
  // actor number, 2 for b, which b's own message never carried.
  net::Reader r(inbox[a].at(0));
  EXPECT_EQ(r.I32(), 2);
}

TEST_F(RelayCoreTest, AStrangerIsRefusedAndAFloodIsCapped) {
  const Peer p = next++;
  core.Connected(p);
  Send(p, Writer(Op::JoinLobby));
  EXPECT_TRUE(Ops(p).empty()) << "nothing before the greeting";
  Send(p, Writer(Op::Hello).Str("othergame").I32(1).Str("x").Props({}));
  EXPECT_EQ(Ops(p), std::vector<Op>{Op::Refused});
  EXPECT_EQ(kicked, std::vector<Peer>{p});

  const Peer a = Greeted("a"), b = Greeted("b");
  Create(a, "R");
  Join(b, "R");
  Ops(b);
  // All at the same `now`, so nothing refills in between. The calls are unbuffered, which keeps
  // the cache out of it.
  for (int i = 0; i < 2000; ++i) Rpc(a, 1, "spam", false);
  const int through = Count(b, Op::RpcFrom);
  EXPECT_LT(through, 600) << "the burst is capped";
  EXPECT_GT(through, 100);
  now += 1;  // a second later the bucket has refilled
  Rpc(a, 1, "later", false);
  // The flood cost a neither its connection nor its place in the room.
  EXPECT_EQ(Count(b, Op::RpcFrom), 1);
}

TEST_F(RelayCoreTest, RandomAndTruncatedPacketsNeverHurtTheRelay) {
  const Peer a = Greeted("a"), b = Greeted("b");
  Create(a, "R");
  Join(b, "R");
  const std::vector<Writer> valid = {
      Writer(Op::Rpc).I32(1).Str("NetworkPlayerWonRPC").U8(1).Bool(true).I32(0).U8(1).Val(std::int32_t{1001}),
      Writer(Op::Create).Str("Net Player Vehicles/Car").I32(2001).Vec({1, 2, 3}).Rot({}),
      Writer(Op::SetPlayerProps).Props({{"Ready", true}, {"name", std::string("x")}}),
      Writer(Op::Stream).I32(2001).Bytes(std::vector<std::uint8_t>(44, 7)),
      Writer(Op::CreateRoom).Str("Q").U8(2).Bool(true).Bool(true).Bool(true).U8(1).Str("scene").Props({{"scene", std::string("s")}})};
  // A fixed seed gives the same packets on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // Each proper prefix is sent, from the empty packet up to one byte short of the whole message.
  for (const auto& v : valid)
    for (std::size_t cut = 0; cut < v.bytes().size(); ++cut)
      core.Received(b, std::span(v.bytes()).first(cut), now);
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::uint8_t> junk(rng() % 80);
    for (auto& x : junk) x = static_cast<std::uint8_t>(rng());
    // Odd rounds go to a with an op from 1 to 13; even rounds go to b as pure noise. The empty
    // check guards the write to the first byte.
    if (!junk.empty() && i % 2) junk[0] = static_cast<std::uint8_t>(1 + rng() % 13);  // a real op with a bad body
    // Ten milliseconds a packet, 200 seconds in all, gives the flood budget time to refill, so the
    // parser is reached and not just the cap.
    core.Received(i % 2 ? a : b, junk, now += 0.01);
  }
  std::vector<std::uint8_t> huge(net::kMaxPacket + 1, 0);
  core.Received(a, huge, now);
  // An upper bound, since random bytes may happen to form a valid request to leave or create.
  EXPECT_LE(core.RoomCount(), 3u);
  EXPECT_EQ(core.PeerCount(), 2u);
}

// Rooms made before the listener came (the whole list) and while it waits (the changes), under the packet cap.
TEST_F(RelayCoreTest, ARoomListOfAnyLengthReachesTheLobbyInPartsUnderTheCap) {
  for (const int rooms : {60, 1000}) {
    SCOPED_TRACE(rooms);
    lists.clear();
    std::vector<Peer> hosts;
    Peer listener = 0;
    for (int i = 0; i < rooms; ++i) {
      // With 60 rooms, the listener finds 0 to 29 in the first list and hears of 30 to 59 as
      // changes.
      if (i == rooms / 2) {
        listener = Greeted("l");
        Send(listener, Writer(Op::JoinLobby));
        hosts.push_back(listener);
      }
      hosts.push_back(Greeted("h"));
      Send(hosts.back(), Writer(Op::CreateRoom).Str("Room_" + std::to_string(i)).U8(2).Bool(true).Bool(true).Bool(true).U8(1)
                             .Str("scene").Props({{"scene", std::string("HighwaySunny")}}));
    }
    core.Tick(now += 1);
    ASSERT_EQ(Listed(listener).size(), static_cast<std::size_t>(rooms));
    // The inbox is already empty here; Listed returns the table it kept. Room_7 was made before
    // the listener came in both passes, so it arrived in the first list.
    EXPECT_EQ(std::get<std::string>(Listed(listener).at("Room_7").customProperties.at("scene")), "HighwaySunny");
    // The listener is among the hosts. Both passes share one core, so it must be empty before room
    // names are used again.
    for (Peer h : hosts) core.Disconnected(h);
    core.Tick(now += 1);
    EXPECT_EQ(core.RoomCount(), 0u);
  }
}

TEST_F(RelayCoreTest, PropertiesAreCappedAsAWholeSoEveryRoomCanBeEntered) {
  // Two players at the players' cap in a room at the room's cap: the joiner's "Joined" still fits one message.
  // Four entries "kN" of `len` characters: 1 + 4 * (5 + len) bytes.
  auto table = [](std::size_t len) {
    net::Properties p;
    for (int i = 0; i < 4; ++i) p["k" + std::to_string(i)] = std::string(len, 'x');
    return p;
  };
  // By the formula above, 253 bytes for the room and 221 for a player.
  const net::Properties roomFull = table(58), playerFull = table(50);
  ASSERT_EQ(net::PropsBytes(roomFull), net::Writer(Op::Hello).Props(roomFull).bytes().size() - 1);
  // Each table must lie within 4 bytes of its cap, because one more character in all four entries
  // adds 4. If a cap is raised, this stops the test from passing on tables that are no longer
  // full.
  ASSERT_GE(net::PropsBytes(roomFull), net::kMaxRoomPropsBytes - 4);
  ASSERT_GE(net::PropsBytes(playerFull), net::kMaxPlayerPropsBytes - 4);
  const std::string longName(net::kMaxString, 'n');
  // Unlike Greeted, it expects no Welcome, so it also serves for a peer that is to be refused.
  auto hello = [&](const net::Properties& props) {
    const Peer p = next++;
    core.Connected(p);
    Send(p, Writer(Op::Hello).Str("streettuner").I32(1).Str(longName).Props(props));
    return p;
  };
  const Peer a = hello(playerFull), b = hello(playerFull);
  EXPECT_EQ(Ops(a), std::vector<Op>{Op::Welcome});
  Ops(b);
  Send(a, Writer(Op::CreateRoom).Str(longName).U8(2).Bool(true).Bool(true).Bool(true).U8(0).Props(roomFull));
  Ops(a);
  Join(b, longName);
  // One message and no more: the whole "Joined" has to come in one piece.
  ASSERT_EQ(inbox[b].size(), 1u);
  EXPECT_EQ(static_cast<Op>(inbox[b][0][0]), Op::Joined);
  EXPECT_LE(inbox[b][0].size(), net::kMaxPacket);
  Ops(a);
  Ops(b);

  // Past the caps: refused at the door, or the change is dropped and the tables stay as they were.
  net::Properties over = roomFull;
  // The room table was at most 4 bytes under its cap, so 40 more characters exceed it, and the
  // lower player cap as well.
  over["more"] = std::string(40, 'y');
  const Peer c = Greeted("c"), stranger = hello(over);
  EXPECT_EQ(Ops(stranger), std::vector<Op>{Op::Refused});
  EXPECT_EQ(kicked.back(), stranger);
  Send(c, Writer(Op::CreateRoom).Str("Big").U8(2).Bool(true).Bool(true).Bool(true).U8(0).Props(over));
  EXPECT_EQ(FailCode(c), static_cast<int>(net::JoinError::BadRequest));
  const std::uint64_t dropped = core.Dropped();
  // The message itself is small; it is the merged table that would pass the cap.
  Send(a, Writer(Op::SetRoomProps).Props({{"more", std::string(40, 'y')}}).U8(0));
  Send(b, Writer(Op::SetPlayerProps).Props({{"more", std::string(40, 'y')}}));
  EXPECT_EQ(core.Dropped() - dropped, 2u);
  EXPECT_TRUE(Ops(a).empty());
  EXPECT_TRUE(Ops(b).empty());
}

TEST_F(RelayCoreTest, APeerThatNeverGreetsIsDroppedAfterTheGreetingTime) {
  const Peer silent = next++, slow = next++;
  core.Connected(silent, now);
  core.Connected(slow, now);
  const Peer greeted = Greeted("g");
  core.Tick(now += 2);
  EXPECT_TRUE(kicked.empty());
  Send(slow, Writer(Op::Hello).Str("streettuner").I32(1).Str("s").Props({}));
  // 3.5 s after connecting, the silent peer is out, while slow, who greeted at 2 s, stays.
  core.Tick(now += 1.5);
  EXPECT_EQ(kicked, std::vector<Peer>{silent});
  core.Tick(now += 1);
  EXPECT_EQ(kicked, std::vector<Peer>{silent}) << "dropped once";
  Send(silent, Writer(Op::Hello).Str("streettuner").I32(1).Str("late").Props({}));
  EXPECT_TRUE(Ops(silent).empty()) << "nothing more is heard from a dropped peer";
  (void)greeted;
}

TEST_F(RelayCoreTest, LobbyChurnReachesAListenerInABoundedNumberOfMessages) {
  const Peer listener = Greeted("l");
  Send(listener, Writer(Op::JoinLobby));
  // Applies and clears the list that came with joining, so that the count starts at the churn.
  Listed(listener);
  listMessages.clear();
  const Peer stays = Greeted("s");
  Create(stays, "Stays");
  // For 2 s, 20 peers make and leave rooms every 10 ms: 4,000 changes.
  std::vector<Peer> churn;
  for (int i = 0; i < 20; ++i) churn.push_back(Greeted("c"));
  for (int step = 0; step < 200; ++step) {
    for (std::size_t i = 0; i < churn.size(); ++i) {
      Create(churn[i], "C" + std::to_string(i));
      // On even steps everyone leaves; on odd steps only even-numbered peers do. The last step is
      // 199, so C1 stays open and C0 is gone.
      if (step % 2 == 0 || i % 2 == 0) Send(churn[i], Writer(Op::LeaveRoom));
    }
    core.Tick(now += 0.01);
  }
  core.Tick(now += 1);
  // Has to run before listMessages is read, since Listed does the counting.
  const auto& known = Listed(listener);
  // Five updates a second at most, each one message here; the end state is the relay's.
  EXPECT_LE(listMessages[listener], 2 * 5 + 2);
  // Without this, a relay that sent nothing would meet the upper bound too.
  EXPECT_GE(listMessages[listener], 1);
  EXPECT_EQ(known.size(), core.RoomCount());
  EXPECT_TRUE(known.count("Stays"));
  EXPECT_TRUE(known.count("C1") && !known.count("C0"));
}

// A full lobby gets an update over a few steps, each member once; one who came back since has the whole list.
TEST_F(RelayCoreTest, AFullLobbyIsServedOverSeveralStepsEachMemberOnce) {
  std::vector<Peer> lobby;
  for (int i = 0; i < 600; ++i) {
    lobby.push_back(Greeted("l"));
    Send(lobby.back(), Writer(Op::JoinLobby));
    // Drops the list that came with joining, so a filled inbox later means the member got the
    // update.
    Ops(lobby.back());
  }
  const Peer host = Greeted("h");
  Create(host, "R");
  auto served = [&] {
    int n = 0;
    for (Peer p : lobby) n += !inbox[p].empty();
    return n;
  };
  core.Tick(now += 1);
  EXPECT_EQ(served(), 250);
  const Peer back = lobby.back();  // not served yet: leaves and comes back, getting the list with R in it
  Send(back, Writer(Op::LeaveLobby));
  Send(back, Writer(Op::JoinLobby));
  EXPECT_EQ(Listed(back).count("R"), 1u);
  core.Tick(now += 0.01);
  core.Tick(now += 0.01);
  // The three ticks reach 250, 250 and 99 members. The one who came back has an inbox emptied by
  // Listed and gets nothing further.
  EXPECT_EQ(served(), 599);
  for (Peer p : lobby) EXPECT_LE(Count(p, Op::RoomList), 1);
}

}  // namespace
