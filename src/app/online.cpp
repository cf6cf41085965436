/*
 * Reads the online service's address and ports, turns them into web links for the game's
 * resources, and runs the session that ties a room client to a world. The same ServiceSettings
 * value feeds both the link rewriting and the session. While a session lives, its client is the
 * installed net::Client, and if a log path was given, game events and network traces are written
 * to it as one JSON object per line.
 */
#include "app/online.h"

#include <nlohmann/json.hpp>

#include "drag/QuickRaceSettings.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "multiplayer/KX_NetHandler.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/net/enet_transport.h"
#include "platform/net/room_client.h"
#include "rewards/RewardLinks.h"

namespace app {

bool LoadServiceSettings(const std::filesystem::path& dataDir, net::ServiceSettings& out) {
  const auto file = dataDir / "settings.json";
  std::string text;
  if (!engine::Resources::ReadFile(file, text)) return true;  // absent: the defaults
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return true;  // the guard-key check reports a broken file
  // Edits go to a copy, so a bad port after a good address leaves the caller's settings untouched.
  // Keys absent from the file keep the values passed in.
  net::ServiceSettings s = out;
  if (j.contains("relayAddress")) {
    if (!j["relayAddress"].is_string() || j["relayAddress"].get<std::string>().empty()) {
      engine::Log::Error("{}: field 'relayAddress' must be a non-empty string", file.string());
      return false;
    }
    s.address = j["relayAddress"].get<std::string>();
  }
  for (auto [name, port] : {std::pair{"relayPort", &s.port}, std::pair{"httpPort", &s.httpPort}}) {
    if (!j.contains(name)) continue;
    if (!j[name].is_number_integer() || j[name].get<int>() < 1 || j[name].get<int>() > 65535) {
      engine::Log::Error("{}: field '{}' must be a whole number from 1 to 65535", file.string(), name);
      return false;
    }
    *port = j[name].get<int>();
  }
  out = s;
  return true;
}

std::string GameServerUrl(const net::ServiceSettings& s) {
  const bool v6 = s.address.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + s.address + "]" : s.address) + ":" + std::to_string(s.httpPort);
}

void PointAtGameServer(const net::ServiceSettings& s) {
  const std::string base = GameServerUrl(s);
  game::RewardLinks links;
  // Starts from the shipped values when present, so fields not replaced below survive the Put.
  if (const auto* shipped = game::RewardLinks::Instance()) links = *shipped;
  links.url = base + "/";
  links.urlDate = base + "/api/json/est/now";
  links.instagram = base + "/photos";
  links.youtube = base + "/videos";
  links.store = base + "/store";
  engine::Resources::Put("RewardLinks", links);
  game::QuickRaceSettings quick;
  if (const auto* shipped = game::QuickRaceSettings::Instance()) quick = *shipped;
  quick.connectivityProbeUrl = base + "/";
  engine::Resources::Put("QuickRaceSettings", quick);
}

bool ParseRelay(const std::string& text, std::string& host, int& port) {
  // The last colon splits the text, so ::1:5055 gives host ::1 and port 5055. Both outputs stay
  // unchanged on failure.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  const std::string p = text.substr(colon + 1);
  // Digits only and at most five of them, so stoi sees no more than 99999 and cannot throw.
  if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  const int v = std::stoi(p);
  if (v < 1 || v > 65535) return false;
  host = text.substr(0, colon);
  port = v;
  return true;
}

OnlineSession::OnlineSession(engine::World& world, const net::ServiceSettings& settings, const std::filesystem::path& eventLog)
    : world_(world), client_(std::make_shared<net::RoomClient>(settings, net::OpenEnetTransport)) {
  client_->Attach(world);
  net::Client::Install(client_);
  // Without a log path the session still plays online, but no trace or game event handlers are
  // hooked up.
  if (eventLog.empty()) return;
  log_.open(eventLog, std::ios::out | std::ios::trunc);
  if (!log_) {
    engine::Log::Error("event log {} cannot be written", eventLog.string());
    return;
  }
  client_->trace = [this](const std::string& kind, const std::string& name, int viewId, std::size_t bytes) {
    // Stream kinds are matched first; among the rest, only the two traffic calls are logged.
    if (kind == "stream") Write("stream", nlohmann::json{{"view", viewId}, {"bytes", bytes}}.dump());
    else if (kind == "stream_sent") Write("stream_sent", nlohmann::json{{"view", viewId}, {"bytes", bytes}}.dump());
    else if (name == "EnableTrafficvehicleRPC" || name == "DisableTrafficvehicleRPC") Write("traffic_received", nlohmann::json{{"call", name}, {"view", viewId}}.dump());
  };
  won_ = game::KX_NetHandler::OnNetworkPlayerWon.Add([this](int viewID) {
    auto* view = net::NetworkView::Find(world_, viewID);
    // A view that is no longer found is logged as not won.
    Write("result", nlohmann::json{{"winner_view", viewID}, {"won", view && view->IsMine()}}.dump());
  });
  died_ = game::KX_GamePlayHandler::OnPlayerDied.Add([this](auto*, auto) { Write("end_of_run", "{}"); });
  started_ = game::KX_GamePlayHandler::OnRaceStarted.Add([this] { Write("race_started", "{}"); });
  auto traffic = [this](const char* what) {
    // Captures the call name by value, because the handler outlives the local traffic lambda.
    return [this, what](engine::GameObject* o) {
      auto* v = o ? o->GetComponent<net::NetworkView>() : nullptr;
      if (v && net::Client::InRoom()) Write("traffic_sent", nlohmann::json{{"call", what}, {"view", v->viewId}}.dump());
    };
  };
  on_ = game::KX_TrafficPooling::OnTrafficVehicleEnabled.Add(traffic("EnableTrafficvehicleRPC"));
  off_ = game::KX_TrafficPooling::OnTrafficVehicleDisabled.Add(traffic("DisableTrafficvehicleRPC"));
}

OnlineSession::~OnlineSession() {
  // The handlers hold this, so they are removed before the session goes away.
  game::KX_NetHandler::OnNetworkPlayerWon.Remove(won_);
  game::KX_GamePlayHandler::OnPlayerDied.Remove(died_);
  game::KX_GamePlayHandler::OnRaceStarted.Remove(started_);
  game::KX_TrafficPooling::OnTrafficVehicleEnabled.Remove(on_);
  game::KX_TrafficPooling::OnTrafficVehicleDisabled.Remove(off_);
  client_->Disconnect();
  net::Client::Install(nullptr);
  client_->Detach();
}

void OnlineSession::Write(const std::string& event, const std::string& fieldsJson) {
  // The fields must be the text of a JSON object, "{}" when there are none; malformed text makes
  // parse throw.
  auto j = nlohmann::json::parse(fieldsJson);
  j["event"] = event;
  j["t"] = world_.time().realtimeSinceStartup;
  j["scene"] = world_.activeScene().name;
  log_ << j.dump() << "\n";
  // Flushing after each line lets the log be followed while the game runs.
  log_.flush();
}

}  // namespace app
