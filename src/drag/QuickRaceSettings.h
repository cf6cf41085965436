#pragma once
// Settings of the quick-race matchmaking, from the data asset "QuickRaceSettings": where the connectivity
// probe goes and how long it may take.
#include <string>

#include "platform/engine/json_reader.h"

namespace game {

struct QuickRaceSettings {
  std::string connectivityProbeUrl;  // an http(s) address of a well-known public site
  double probeTimeoutSeconds = 10;   // = 10 s

  // The loaded asset, or null after a logged error.
  static const QuickRaceSettings* Instance();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, QuickRaceSettings& s);
void Validate(engine::JsonReader& r, QuickRaceSettings& s);

}  // namespace game
