#pragma once
// Prices and ranges of the looks garage: the spoiler buttons, the editors' flat cash prices, the
// camber and ride-height slider ranges and the plate field's length.
#include <vector>

#include "platform/engine/json_reader.h"
#include "platform/vehicle/vdx_customization.h"

namespace game {

struct GarageLooks {
  struct SpoilerOffer {
    int price = 500;    // shown on the spoiler's button and charged by it
    bool gold = false;  // sold for gold, else for cash
  };
  struct Range {
    float min = 0, max = 1;
  };
  std::vector<SpoilerOffer> spoilers;  // one per spoiler index; every car carries as many spoilers
  int paintPrice = 0, neonPrice = 0, suspensionPrice = 0, platePrice = 0;
  Range camber{-8, 8};                  // degrees
  Range suspensionDistance{0.05f, 0.3f};  // m
  int plateCharacterLimit = 10;

  // The table loaded by its resource name "GarageLooks" (null after a logged error).
  static const GarageLooks* Instance();
  // The camber and ride-height ranges of the loaded table (the vehicle package's own without one): a stored
  // value outside them is applied at the nearer end.
  static vehicle::VDX_StatRanges HeldRanges();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks::SpoilerOffer& s);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks::Range& s);
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks& g);
void Validate(engine::JsonReader& r, GarageLooks& g);

}  // namespace game
