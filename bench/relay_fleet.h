#pragma once
// Bench-side pieces for the relay program on loopback: starting it, reading its CPU time and memory, and
// fleets of bot clients that speak the wire directly, each fleet on its own ENet host and local address.
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/enet_transport.h"
#include "platform/net/wire.h"

namespace relaybench {

using Clock = std::chrono::steady_clock;
inline const Clock::time_point kStart = Clock::now();
inline std::int32_t Micros() {
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kStart).count());
}

struct Relay {
  pid_t pid = -1;
  int port = 0;
  ~Relay() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Starts the relay program on a free port with `args` and reads the port it prints.
inline bool StartRelay(Relay& r, std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  r.pid = fork();
  if (r.pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    std::vector<char*> argv{const_cast<char*>(ST_RELAY_PATH), const_cast<char*>("--port"), const_cast<char*>("0")};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(ST_RELAY_PATH, argv.data());
    _exit(127);
  }
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[256] = {};
  if (out && std::fgets(line, sizeof line, out)) {
    if (const char* colon = std::strrchr(line, ':')) r.port = std::atoi(colon + 1);
  }
  if (out) std::fclose(out);
  return r.port > 0;
}

// CPU seconds (user + system) and resident bytes of a process.
inline double CpuSeconds(pid_t pid) {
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

inline long long RssBytes(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/statm");
  long long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

inline void Send(ENetPeer* p, const net::Writer& w, bool reliable) {
  ENetPacket* pk = enet_packet_create(w.bytes().data(), w.bytes().size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(p, reliable ? 0 : 1, pk) != 0) enet_packet_destroy(pk);
}

inline net::Writer Hello(const std::string& nick) {
  return std::move(net::Writer(net::Op::Hello).Str("streettuner").I32(1).Str(nick).Props({}));
}

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Bot {
  ENetPeer* peer = nullptr;
  bool connected = false, welcomed = false, inRoom = false;
  int actor = 0;
  std::int32_t connectAt = 0, welcomedAt = 0;
};

// Bots on one ENet host bound to a local address (127.0.0.x), so the relay sees them as one machine.
class Fleet {
 public:
  Fleet(const char* localIp, int relayPort, int bots) : bots_(static_cast<std::size_t>(bots)) {
    ENetAddress self{};
    enet_address_set_host(&self, localIp);
    host_ = enet_host_create(&self, static_cast<size_t>(std::max(1, bots)), 2, 0, 0);
    if (host_ && bots > 50) {  // one host stands for many machines: give it their buffers
      enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 8 << 20);
      enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, 8 << 20);
    }
    enet_address_set_host(&relay_, "127.0.0.1");
    relay_.port = static_cast<enet_uint16>(relayPort);
  }
  ~Fleet() {
    if (host_) enet_host_destroy(host_);
  }
  bool ok() const { return host_ != nullptr; }
  ENetHost* host() { return host_; }
  std::vector<Bot>& bots() { return bots_; }
  void Connect(std::size_t i) {
    bots_[i] = Bot{};
    bots_[i].peer = enet_host_connect(host_, &relay_, 2, static_cast<enet_uint32>(i));
    bots_[i].connectAt = Micros();
    if (bots_[i].peer) bots_[i].peer->data = &bots_[i];
  }
  void ConnectAll() {
    for (std::size_t i = 0; i < bots_.size(); ++i) Connect(i);
  }
  // Services the host; `on` sees each event with its bot's index (the packet is destroyed after).
  void Pump(int waitMs, const std::function<void(std::size_t, const ENetEvent&)>& on) {
    ENetEvent e;
    for (int got = enet_host_service(host_, &e, static_cast<enet_uint32>(waitMs)); got > 0; got = enet_host_check_events(host_, &e)) {
      auto* b = static_cast<Bot*>(e.peer->data);
      if (b) {
        const std::size_t i = static_cast<std::size_t>(b - bots_.data());
        if (e.type == ENET_EVENT_TYPE_CONNECT) b->connected = true;
        if (e.type == ENET_EVENT_TYPE_DISCONNECT) b->connected = b->welcomed = b->inRoom = false;
        if (e.type == ENET_EVENT_TYPE_RECEIVE && static_cast<net::Op>(e.packet->data[0]) == net::Op::Welcome) {
          b->welcomed = true;
          b->welcomedAt = Micros();
        }
        on(i, e);
      }
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
  }

 private:
  std::vector<Bot> bots_;
  ENetHost* host_ = nullptr;
  ENetAddress relay_{};
};

// Pairs racing: bot 2k creates room PREFIX+k, bot 2k+1 joins it, each creates its car; then every bot streams
// its car 30 times a second and sends a reliable call every `callEvery` ticks, carrying its send time.
class Racers {
 public:
  Racers(const char* localIp, int relayPort, int bots, std::string prefix, int callEvery)
      : fleet_(localIp, relayPort, bots), prefix_(std::move(prefix)), callEvery_(callEvery) {}
  Fleet& fleet() { return fleet_; }
  std::vector<double> delaysMs;
  long long sent = 0, got = 0;
  int inRooms = 0;

  // Greets, pairs up and creates the cars; false when not all are in a room by `deadlineMicros`.
  bool SetUp(std::int32_t deadlineMicros) {
    // Players arrive over a moment rather than in one burst that overflows the sockets' buffers.
    for (std::size_t i = 0; i < fleet_.bots().size(); ++i) {
      fleet_.Connect(i);
      if (i % 25 == 24) Pump(20);
    }
    while (inRooms < static_cast<int>(fleet_.bots().size()) && Micros() < deadlineMicros) Pump(1);
    if (inRooms == static_cast<int>(fleet_.bots().size())) return true;
    int connected = 0, welcomed = 0;
    for (const Bot& b : fleet_.bots()) connected += b.connected, welcomed += b.welcomed;
    std::fprintf(stderr, "%s: %d connected, %d welcomed, %d in rooms of %zu\n", prefix_.c_str(), connected, welcomed, inRooms,
                 fleet_.bots().size());
    return false;
  }
  // The sends of bots [from, to) in one 30 Hz tick: each bot has its own moment in the tick, as players do.
  void Tick(long long tick, std::size_t from, std::size_t to) {
    auto& bots = fleet_.bots();
    std::vector<std::uint8_t> pose(1 + 2 + 40 + 2 + 4, 0);
    pose[0] = 2;
    for (std::size_t i = from; i < to; ++i) {
      Bot& b = bots[i];
      if (!b.inRoom) continue;
      Send(b.peer, net::Writer(net::Op::Stream).I32(b.actor * 1000 + 1).Bytes(pose), false);
      if (tick % callEvery_ == static_cast<long long>(i) % callEvery_) {
        Send(b.peer, net::Writer(net::Op::Rpc).I32(1).Str("Ping").U8(0).Bool(false).I32(0).U8(1).Val(Micros()), true);
        ++sent;
      }
    }
    enet_host_flush(fleet_.host());
  }
  void Pump(int waitMs) {
    fleet_.Pump(waitMs, [this](std::size_t i, const ENetEvent& e) {
      auto& bots = fleet_.bots();
      Bot& b = bots[i];
      if (e.type == ENET_EVENT_TYPE_CONNECT) Send(b.peer, Hello("bot" + std::to_string(i)), true);
      if (e.type == ENET_EVENT_TYPE_DISCONNECT && b.actor == 0) fleet_.Connect(i);  // not in a room yet: try again
      if (e.type != ENET_EVENT_TYPE_RECEIVE) return;
      const auto op = static_cast<net::Op>(e.packet->data[0]);
      net::Reader r(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
      // The guest joins once both it has been welcomed and its host is in the room.
      auto join = [&](std::size_t guest) {
        Send(bots[guest].peer, net::Writer(net::Op::JoinRoom).Str(prefix_ + std::to_string(guest / 2)), true);
      };
      if (op == net::Op::Welcome && i % 2 == 0) {
        Send(b.peer, net::Writer(net::Op::CreateRoom).Str(prefix_ + std::to_string(i / 2)).U8(2).Bool(true).Bool(true).Bool(true).U8(0).Props({}), true);
      } else if (op == net::Op::Welcome) {
        if (bots[i - 1].inRoom) join(i);
      } else if (op == net::Op::Joined) {
        r.Str();
        b.actor = r.I32();
        b.inRoom = true;
        ++inRooms;
        Send(b.peer, net::Writer(net::Op::Create).Str("Net Player Vehicles/Car").I32(b.actor * 1000 + 1).Vec({}).Rot({}), true);
        if (i % 2 == 0 && i + 1 < bots.size() && bots[i + 1].welcomed) join(i + 1);
      } else if (op == net::Op::RpcFrom) {
        r.I32();
        r.I32();
        r.Str();
        r.U8();
        delaysMs.push_back(static_cast<double>(Micros() - std::get<std::int32_t>(r.Val())) / 1000.0);
        ++got;
      }
    });
  }
  // Streams for `seconds` (or until `stop`), then waits up to 2 s for calls still on their way.
  template <typename Stop>
  void Race(double seconds, Stop stop, const std::function<void()>& between = {}) {
    const auto run0 = Clock::now();
    long long tick = 0;
    const std::size_t n = fleet_.bots().size();
    for (auto begin = run0; begin < run0 + std::chrono::duration<double>(seconds) && !stop(); ++tick) {
      const auto end = begin + std::chrono::microseconds(33333);
      for (std::size_t done = 0; done < n || Clock::now() < end;) {
        const double part = std::chrono::duration<double>(Clock::now() - begin) / std::chrono::duration<double>(end - begin);
        const std::size_t due = std::min(n, static_cast<std::size_t>(std::ceil(std::min(1.0, part) * static_cast<double>(n))));
        if (due > done) Tick(tick, done, due);
        done = std::max(done, due);
        Pump(0);
        if (between) between();
        usleep(200);
      }
      begin = end;
    }
    for (auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until && got < sent;) Pump(5);
  }

 private:
  Fleet fleet_;
  std::string prefix_;
  int callEvery_;
};

}  // namespace relaybench
