// streettuner-relay: the two-player race's relay on ENet (rooms of two, no game rules) and, with --http-port,
// the game's web side: the login calendar's date and the connectivity probes' page.
#include <CLI/CLI.hpp>

#include <csignal>

#include "platform/net/relay_server.h"

namespace {
// Set by the signal handler and read by the serving loop between rounds, so Ctrl-C or a terminate
// request ends the loop and lets the server drop its peers and close its host.
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Street Tuner relay: lobby and rooms of two for the online race"};
  net::RelayServerSettings s;
  cli.add_option("--address", s.address, "Address to listen on")->capture_default_str();
  cli.add_option("--port", s.port, "UDP port (0: any free one, printed at start)")->capture_default_str()->check(CLI::Range(0, 65535));
  cli.add_option("--http-port", s.httpPort, "TCP port of the web side (0: any free one, printed at start); none when not given")
      ->check(CLI::Range(0, 65535));
  cli.add_option("--timeout-ms", s.timeoutMs, "Drop a peer silent this long")->capture_default_str()->check(CLI::Range(200, 600000));
  cli.add_option("--max-peers", s.maxPeers, "Peers at once")->capture_default_str()->check(CLI::Range(2, 4000));
  cli.add_option("--max-per-address", s.maxPerAddress, "Connections from one address at once")->capture_default_str()->check(CLI::Range(1, 4000));
  cli.add_option("--max-rooms", s.relay.maxRooms, "Rooms at once")->capture_default_str()->check(CLI::Range(1, 100000));
  cli.add_option("--rate", s.relay.messagesPerSecond, "Messages per second a peer may send")->capture_default_str()->check(CLI::Range(1.0, 100000.0));
  // The option counts whole milliseconds, the setting seconds: the default of 3 s is offered as
  // 3000, and a given 500 is turned back into 0.5 s after the parse.
  int greetMs = static_cast<int>(s.relay.greetSeconds * 1000);
  cli.add_option("--greet-ms", greetMs, "Drop a connection that has not finished connecting and greeted this long")
      ->capture_default_str()->check(CLI::Range(200, 600000));
  // Leaves main by itself for --help or a value out of range, so the lines below see only checked
  // settings.
  CLI11_PARSE(cli, argc, argv);
  s.relay.greetSeconds = greetMs / 1000.0;
  // The bucket has no option of its own and follows --rate at two seconds' worth: a rate of 100
  // gives a burst of 200.
  s.relay.messageBurst = s.relay.messagesPerSecond * 2;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return net::RunRelayServer(s, g_stop);
}
