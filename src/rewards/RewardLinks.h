#pragma once
// The outside addresses of the reward features, settings of the build: the connectivity probe, the time
// service, the maker's photo and video pages and the game's store page.
#include <string>

#include "platform/engine/json_reader.h"

namespace game {

struct RewardLinks {
  std::string url;        // connectivity probe
  std::string urlDate;    // time service answering JSON with "currentDateTime"
  std::string instagram;  // the maker's page on the photo service
  std::string youtube;    // the maker's channel on the video service
  std::string store;      // the game's store page

  // The asset "RewardLinks" (null after a logged error).
  static const RewardLinks* Instance();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardLinks& t);
void Validate(engine::JsonReader& r, RewardLinks& t);

}  // namespace game
