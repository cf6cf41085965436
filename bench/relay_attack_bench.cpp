// The relay program under attack on loopback, while an honest pair races through it: connects that never finish
// the handshake (600 a second, each burst from a new address), 2,000 greeted connections held open in the lobby,
// 40 clients sending packets of 16 KiB to 8 MiB, and 4 clients making and leaving rooms as fast as the rate cap
// lets them. A newcomer arrives every 3 s. Reports the pair's call delay and losses, the newcomers' longest wait
// for the greeting, and the relay's peak memory and CPU share.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "relay_fleet.h"

namespace {

using namespace relaybench;

constexpr int kHeld = 2000, kHeldAddresses = 8, kOversized = 40, kChurners = 4, kForgedPerBurst = 600;

// Everything but the honest pair, on one thread until `stop`.
struct Attack {
  int port;
  std::atomic<bool>& stop;
  long long forged = 0, oversizedBytes = 0, churnOps = 0;
  int held = 0;

  void operator()() {
    std::vector<std::unique_ptr<Fleet>> holders;
    for (int a = 0; a < kHeldAddresses; ++a) {
      holders.push_back(std::make_unique<Fleet>(("127.0.1." + std::to_string(a + 1)).c_str(), port, kHeld / kHeldAddresses));
    }
    std::size_t nextHolder = 0;  // connections are opened a few at a time, as many players would
    Fleet big("127.0.2.1", port, kOversized), churn("127.0.2.2", port, kChurners);
    big.ConnectAll();
    churn.ConnectAll();
    std::vector<std::unique_ptr<Fleet>> forgers;  // never serviced: their handshakes stay half done
    auto greet = [](Fleet& f) {
      return [&f](std::size_t i, const ENetEvent& e) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) Send(f.bots()[i].peer, Hello("x"), true);
      };
    };
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double nextForge = 0, nextBig = 1;
    std::vector<bool> inRoom(kChurners, false);
    long long churnTick = 0;
    while (!stop) {
      if (nextHolder < static_cast<std::size_t>(kHeld / kHeldAddresses)) {
        for (auto& h : holders) h->Connect(nextHolder);
        ++nextHolder;
      }
      for (auto& h : holders)
        h->Pump(0, [&h](std::size_t i, const ENetEvent& e) {
          auto& b = h->bots()[i];
          if (e.type == ENET_EVENT_TYPE_CONNECT) Send(b.peer, Hello("idle"), true);
          if (e.type == ENET_EVENT_TYPE_RECEIVE && static_cast<net::Op>(e.packet->data[0]) == net::Op::Welcome)
            Send(b.peer, net::Writer(net::Op::JoinLobby), true);  // a listener of every lobby change
        });
      big.Pump(0, greet(big));
      churn.Pump(0, [&](std::size_t i, const ENetEvent& e) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) Send(churn.bots()[i].peer, Hello("churn"), true);
      });
      const double t = elapsed();
      if (t >= nextForge) {
        nextForge += 1;
        const std::string ip = "127.0.3." + std::to_string(forgers.size() + 1);
        forgers.push_back(std::make_unique<Fleet>(ip.c_str(), port, kForgedPerBurst));
        forgers.back()->ConnectAll();
        enet_host_flush(forgers.back()->host());
        forged += kForgedPerBurst;
      }
      if (t >= nextBig) {
        nextBig += 2;
        for (int i = 0; i < kOversized; ++i) {
          if (!big.bots()[i].connected) continue;
          const std::size_t size = (16u << 10) << (i % 10);  // 16 KiB .. 8 MiB
          std::vector<std::uint8_t> junk(size, 0x55);
          junk[0] = static_cast<std::uint8_t>(net::Op::Rpc);
          ENetPacket* p = enet_packet_create(junk.data(), junk.size(), ENET_PACKET_FLAG_RELIABLE);
          if (enet_peer_send(big.bots()[i].peer, 0, p) != 0) enet_packet_destroy(p);
          oversizedBytes += static_cast<long long>(size);
        }
      }
      // Churn at 200 messages a second each, under the cap of 240.
      if (t * 100 >= static_cast<double>(churnTick)) {
        ++churnTick;
        for (int i = 0; i < kChurners; ++i) {
          Bot& b = churn.bots()[i];
          if (!b.welcomed) continue;
          if (inRoom[i]) Send(b.peer, net::Writer(net::Op::LeaveRoom), true);
          else Send(b.peer, net::Writer(net::Op::CreateRoom).Str("Churn" + std::to_string(i) + "_" + std::to_string(churnTick)).U8(2)
                        .Bool(true).Bool(true).Bool(true).U8(0).Props({}), true);
          inRoom[i] = !inRoom[i];
          ++churnOps;
        }
        enet_host_flush(churn.host());
      }
      usleep(500);
    }
    for (auto& h : holders)
      for (const Bot& b : h->bots()) held += b.welcomed;
  }
};

void BM_RelayUnderAttack(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  for (auto _ : state) {
    if (!net::EnetReady()) return state.SkipWithError("no ENet");
    Relay relay;
    if (!StartRelay(relay, {"--max-peers", "4000"})) return state.SkipWithError("the relay did not start");
    usleep(200000);
    std::atomic<bool> stop{false};
    Attack attack{relay.port, stop};
    std::thread attacker([&] { attack(); });
    sleep(2);  // the attack is under way before the honest players come

    long long peakRss = RssBytes(relay.pid);
    const double cpu0 = CpuSeconds(relay.pid);
    const auto run0 = Clock::now();
    Racers pair("127.0.0.2", relay.port, 2, "Honest", 3);
    const bool pairReady = pair.SetUp(Micros() + 10'000'000);
    std::vector<std::unique_ptr<Fleet>> newcomers;
    double longestWait = 0;
    int newcomersIn = 0;
    double nextNewcomer = 1, nextSample = 0;
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - run0).count(); };
    auto between = [&] {
      const double t = elapsed();
      if (t >= nextSample) {
        nextSample = t + 0.1;
        peakRss = std::max(peakRss, RssBytes(relay.pid));
      }
      if (t >= nextNewcomer) {
        nextNewcomer += 3;
        newcomers.push_back(std::make_unique<Fleet>("127.0.0.3", relay.port, 1));
        newcomers.back()->ConnectAll();
      }
      for (auto& n : newcomers)
        n->Pump(0, [&n](std::size_t, const ENetEvent& e) {
          if (e.type == ENET_EVENT_TYPE_CONNECT) Send(n->bots()[0].peer, Hello("newcomer"), true);
        });
    };
    if (pairReady) pair.Race(seconds, [] { return false; }, between);
    for (auto& n : newcomers) {
      const Bot& b = n->bots()[0];
      const double wait = b.welcomed ? (b.welcomedAt - b.connectAt) / 1e6 : 1e9;
      longestWait = std::max(longestWait, std::min(wait, elapsed()));
      newcomersIn += b.welcomed;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - run0).count();
    const double cpu = CpuSeconds(relay.pid) - cpu0;
    stop = true;
    attacker.join();
    if (!pairReady) return state.SkipWithError("the honest pair did not get into its room");
    state.counters["pair_call_p50_ms"] = Percentile(pair.delaysMs, 0.5);
    state.counters["pair_call_p99_ms"] = Percentile(pair.delaysMs, 0.99);
    state.counters["pair_calls_lost"] = static_cast<double>(pair.sent - pair.got);
    state.counters["pair_calls_sent"] = static_cast<double>(pair.sent);
    state.counters["newcomer_longest_wait_s"] = longestWait;
    state.counters["newcomers_in"] = newcomersIn;
    state.counters["newcomers"] = static_cast<double>(newcomers.size());
    state.counters["relay_peak_mib"] = static_cast<double>(peakRss) / (1 << 20);
    state.counters["relay_cpu_pct_of_core"] = 100 * cpu / wall;
    state.counters["held_connections_in"] = attack.held;
    state.counters["forged_connects"] = static_cast<double>(attack.forged);
    state.counters["oversized_mib_sent"] = static_cast<double>(attack.oversizedBytes) / (1 << 20);
    state.counters["churn_ops"] = static_cast<double>(attack.churnOps);
  }
}
BENCHMARK(BM_RelayUnderAttack)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
