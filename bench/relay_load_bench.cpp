// The relay program under load on loopback: 200 clients in 100 rooms of two, each streaming its car 30
// times a second and sending a reliable call every half second, for 30 s. Reports the relay's CPU share
// (of one core, and per room), its memory per room, the p50/p99 delay of a call, and calls lost.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/enet_transport.h"
#include "platform/net/wire.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 200, kRooms = kClients / 2;

struct Relay {
  pid_t pid = -1;
  int port = 0;
};

// Starts the relay program on a free port and reads the port it prints.
Relay StartRelay() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  Relay r;
  r.pid = fork();
  if (r.pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    execl(ST_RELAY_PATH, ST_RELAY_PATH, "--port", "0", "--max-peers", "400", "--max-rooms", "200", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[256] = {};
  if (out && std::fgets(line, sizeof line, out)) {
    const char* colon = std::strrchr(line, ':');
    if (colon) r.port = std::atoi(colon + 1);
  }
  return r;
}

// CPU seconds (user + system) and resident bytes of a process.
double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), {});
  std::istringstream in(s.substr(s.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; in >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) {
      stime = std::stoll(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long long RssBytes(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/statm");
  long long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

struct Client {
  ENetPeer* peer = nullptr;
  bool connected = false, welcomed = false, inRoom = false;
  int actor = 0;
};

void Send(ENetPeer* p, const net::Writer& w, bool reliable) {
  ENetPacket* pk = enet_packet_create(w.bytes().data(), w.bytes().size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(p, reliable ? 0 : 1, pk) != 0) enet_packet_destroy(pk);
}

void BM_RelayLoad(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  for (auto _ : state) {
    if (!net::EnetReady()) return state.SkipWithError("no ENet");
    Relay relay = StartRelay();
    if (relay.pid <= 0 || relay.port == 0) return state.SkipWithError("the relay did not start");
    usleep(200000);
    const long long idleRss = RssBytes(relay.pid);
    ENetHost* host = enet_host_create(nullptr, kClients, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = static_cast<enet_uint16>(relay.port);
    std::vector<Client> clients(kClients);
    for (int i = 0; i < kClients; ++i) {
      clients[i].peer = enet_host_connect(host, &a, 2, static_cast<enet_uint32>(i));
      clients[i].peer->data = &clients[i];
    }
    const auto start = Clock::now();
    auto micros = [&] { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count(); };
    std::vector<double> delaysMs;
    long long callsSent = 0, callsGot = 0;
    int inRooms = 0;
    // Set-up: greet, pair up (even creates, odd joins), create one car each; bounded by 20 s.
    auto pump = [&](int waitMs) {
      ENetEvent e;
      for (int got = enet_host_service(host, &e, static_cast<enet_uint32>(waitMs)); got > 0; got = enet_host_check_events(host, &e)) {
        auto* c = static_cast<Client*>(e.peer->data);
        const int i = static_cast<int>(c - clients.data());
        if (e.type == ENET_EVENT_TYPE_CONNECT) {
          c->connected = true;
          Send(c->peer, net::Writer(net::Op::Hello).Str("streettuner").I32(1).Str("bot" + std::to_string(i)).Props({}), true);
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
          const auto op = static_cast<net::Op>(e.packet->data[0]);
          if (op == net::Op::Welcome) {
            c->welcomed = true;
            if (i % 2 == 0)
              Send(c->peer, net::Writer(net::Op::CreateRoom).Str("R" + std::to_string(i / 2)).U8(2).Bool(true).Bool(true).Bool(true).U8(0).Props({}), true);
          } else if (op == net::Op::Joined) {
            net::Reader r(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
            r.Str();
            c->actor = r.I32();
            c->inRoom = true;
            ++inRooms;
            Send(c->peer, net::Writer(net::Op::Create).Str("Net Player Vehicles/Car").I32(c->actor * 1000 + 1).Vec({}).Rot({}), true);
            if (i % 2 == 0) Send(clients[i + 1].peer, net::Writer(net::Op::JoinRoom).Str("R" + std::to_string(i / 2)), true);
          } else if (op == net::Op::RpcFrom) {
            net::Reader r(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
            r.I32();
            r.I32();
            r.Str();
            r.U8();
            const auto sentAt = std::get<std::int32_t>(r.Val());
            delaysMs.push_back(static_cast<double>(micros() - sentAt) / 1000.0);
            ++callsGot;
          }
          enet_packet_destroy(e.packet);
        }
      }
    };
    while (inRooms < kClients && micros() < 20'000'000) pump(1);
    if (inRooms < kClients) {
      state.SkipWithError("not every client got into a room");
      break;
    }
    const long long fullRss = RssBytes(relay.pid);
    const double cpu0 = CpuSeconds(relay.pid);
    const auto run0 = Clock::now();
    std::vector<std::uint8_t> pose(1 + 2 + 40 + 2 + 4, 0);
    pose[0] = 2;
    long long tick = 0;
    // Streams at 30/s and one call every 15th tick (2/s) per client, for `seconds`.
    for (auto next = run0; next < run0 + std::chrono::duration<double>(seconds); next += std::chrono::microseconds(33333), ++tick) {
      for (auto& c : clients) {
        Send(c.peer, net::Writer(net::Op::Stream).I32(c.actor * 1000 + 1).Bytes(pose), false);
        if (tick % 15 == static_cast<long long>(&c - clients.data()) % 15) {
          Send(c.peer, net::Writer(net::Op::Rpc).I32(1).Str("Ping").U8(0).Bool(false).I32(0).U8(1).Val(static_cast<std::int32_t>(micros())), true);
          ++callsSent;
        }
      }
      enet_host_flush(host);
      while (Clock::now() < next) pump(0), usleep(200);
    }
    for (auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until && callsGot < callsSent;) pump(5);
    const double wall = std::chrono::duration<double>(Clock::now() - run0).count();
    const double cpu = CpuSeconds(relay.pid) - cpu0;
    std::sort(delaysMs.begin(), delaysMs.end());
    auto pct = [&](double p) { return delaysMs.empty() ? -1 : delaysMs[static_cast<std::size_t>(p * static_cast<double>(delaysMs.size() - 1))]; };
    state.counters["relay_cpu_pct_of_core"] = 100 * cpu / wall;
    state.counters["relay_cpu_pct_per_room"] = 100 * cpu / wall / kRooms;
    state.counters["relay_kib_per_room"] = static_cast<double>(fullRss - idleRss) / 1024.0 / kRooms;
    state.counters["call_p50_ms"] = pct(0.5);
    state.counters["call_p99_ms"] = pct(0.99);
    state.counters["calls_lost"] = static_cast<double>(callsSent - callsGot);
    state.counters["calls_sent"] = static_cast<double>(callsSent);
    enet_host_destroy(host);
    kill(relay.pid, SIGTERM);
    waitpid(relay.pid, nullptr, 0);
  }
}
BENCHMARK(BM_RelayLoad)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
