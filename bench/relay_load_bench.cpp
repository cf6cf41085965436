// The relay program under load on loopback: N clients in N/2 rooms of two, each streaming its car 30 times a
// second and sending a reliable call every half second. The bots run on several threads (one ENet host each) so
// the bench side keeps up. Reports the relay's CPU share (of one core, and per room), its memory per room, the
// p50/p99 delay of a call, and calls lost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "relay_fleet.h"

namespace {

using namespace relaybench;

void BM_RelayLoad(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const double seconds = static_cast<double>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  const int rooms = clients / 2;
  for (auto _ : state) {
    if (!net::EnetReady()) return state.SkipWithError("no ENet");
    Relay relay;
    if (!StartRelay(relay, {"--max-per-address", "4000", "--max-rooms", std::to_string(rooms + 10)}))
      return state.SkipWithError("the relay did not start");
    usleep(200000);
    const long long idleRss = RssBytes(relay.pid);
    std::vector<std::unique_ptr<Racers>> fleets;
    for (int t = 0; t < threads; ++t)
      fleets.push_back(std::make_unique<Racers>("127.0.0.1", relay.port, clients / threads, "R" + std::to_string(t) + "_", 15));
    std::atomic<int> ready{0}, failed{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<std::thread> workers;
    for (auto& f : fleets) {
      workers.emplace_back([&, racers = f.get()] {
        if (!racers->fleet().ok() || !racers->SetUp(Micros() + 30'000'000)) ++failed;
        ++ready;
        while (!go) racers->Pump(1);
        racers->Race(1e9, [&] { return stop.load(); });
      });
    }
    while (ready < threads) usleep(10000);
    const long long fullRss = RssBytes(relay.pid);
    const double cpu0 = CpuSeconds(relay.pid);
    const auto run0 = Clock::now();
    go = true;
    usleep(static_cast<useconds_t>(seconds * 1e6));
    const double cpu = CpuSeconds(relay.pid) - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - run0).count();
    stop = true;
    for (auto& w : workers) w.join();
    if (failed > 0) {
      state.SkipWithError("not every client got into a room");
      break;
    }
    std::vector<double> delays;
    long long sent = 0, got = 0;
    for (auto& f : fleets) {
      delays.insert(delays.end(), f->delaysMs.begin(), f->delaysMs.end());
      sent += f->sent;
      got += f->got;
    }
    state.counters["relay_cpu_pct_of_core"] = 100 * cpu / wall;
    state.counters["relay_cpu_pct_per_room"] = 100 * cpu / wall / rooms;
    state.counters["relay_kib_per_room"] = static_cast<double>(fullRss - idleRss) / 1024.0 / rooms;
    state.counters["call_p50_ms"] = Percentile(delays, 0.5);
    state.counters["call_p99_ms"] = Percentile(delays, 0.99);
    state.counters["calls_lost"] = static_cast<double>(sent - got);
    state.counters["calls_sent"] = static_cast<double>(sent);
  }
}
// 200 clients for 30 s on one bench thread; 2,000 clients in 1,000 rooms for 20 s on four.
BENCHMARK(BM_RelayLoad)->Args({200, 30, 1})->Args({2000, 20, 4})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
