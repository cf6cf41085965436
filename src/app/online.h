#pragma once
// The program's side of the online race: where the relay is (settings.json, then the command line),
// the installed client over ENet, and the JSON-lines event log of a networked run.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/event.h"
#include "platform/net/types.h"

namespace engine {
class World;
}
namespace net {
class RoomClient;
}

namespace app {

// Reads "relayAddress" (string), "relayPort" and "httpPort" (1..65535) of DIR/settings.json when present; false
// (logged, naming file and field) on a bad value, leaving `out` as it was.
bool LoadServiceSettings(const std::filesystem::path& dataDir, net::ServiceSettings& out);
// The game's own web server: the relay program's web side, on the relay's host ("http://HOST:PORT").
std::string GameServerUrl(const net::ServiceSettings& s);
// Points the login calendar's probe and date and the quick race's probe at the game's server.
void PointAtGameServer(const net::ServiceSettings& s);
// "HOST:PORT"; false on anything else.
bool ParseRelay(const std::string& text, std::string& host, int& port);

// Installs a client towards the relay for the lifetime of this object, attached to `world`.
class OnlineSession {
 public:
  OnlineSession(engine::World& world, const net::ServiceSettings& settings, const std::filesystem::path& eventLog);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

 private:
  void Write(const std::string& event, const std::string& fieldsJson);
  engine::World& world_;
  std::shared_ptr<net::RoomClient> client_;
  std::ofstream log_;
  engine::EventToken won_ = 0, died_ = 0, started_ = 0, on_ = 0, off_ = 0;
};

}  // namespace app
