/*
 * Garage prices and limits are read from JSON into one GarageLooks object, checked, and handed out
 * through a shared resource. The ReadJson overloads copy the fields and Validate then tests how
 * they fit together, reporting the first problem it meets. HeldRanges turns the camber and
 * distance limits into the vehicle package's form, which the suspension editor uses to bound
 * stored values.
 */
#include "garage/appearance/GarageLooks.h"

#include <fmt/format.h>

#include "platform/engine/resources.h"

namespace game {

// Can be null, so callers need a check like the one in HeldRanges.
const GarageLooks* GarageLooks::Instance() { return engine::Resources::Load<GarageLooks>("GarageLooks"); }

// Without a loaded GarageLooks the result is the package's default ranges, the same ones Validate
// uses as outer bounds.
vehicle::VDX_StatRanges GarageLooks::HeldRanges() {
  vehicle::VDX_StatRanges held;
  if (const GarageLooks* g = Instance())
    held = {g->camber.min, g->camber.max, g->suspensionDistance.min, g->suspensionDistance.max};
  return held;
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks::SpoilerOffer& s) {
  r.Field(j, "price", s.price, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "gold", s.gold);
}

// Takes both ends as they come; their order and limits are left to Validate, which knows which
// range it is looking at.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks::Range& s) {
  r.Field(j, "min", s.min);
  r.Field(j, "max", s.max);
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, GarageLooks& g) {
  r.Rows(j, "spoilers", g.spoilers);  // one bad row costs that spoiler alone
  r.Field(j, "paintPrice", g.paintPrice, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "neonPrice", g.neonPrice, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "suspensionPrice", g.suspensionPrice, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "platePrice", g.platePrice, 0, engine::JsonReader::kMaxAmount);
  r.Field(j, "camber", g.camber);
  r.Field(j, "suspensionDistance", g.suspensionDistance);
  r.Field(j, "plateCharacterLimit", g.plateCharacterLimit);
}

// Stops at the first failure, so later checks can rely on earlier ones.
void Validate(engine::JsonReader& r, GarageLooks& g) {
  if (g.paintPrice < 0) return r.FailField("paintPrice", "must not be negative");
  if (g.neonPrice < 0) return r.FailField("neonPrice", "must not be negative");
  if (g.suspensionPrice < 0) return r.FailField("suspensionPrice", "must not be negative");
  if (g.platePrice < 0) return r.FailField("platePrice", "must not be negative");
  // No wider than a wheel can stand: the sliders offer, and the garage sells, every value in between.
  const vehicle::VDX_StatRanges bounds;
  // The range tests are written as !(a >= b) rather than a < b because every comparison with NaN
  // is false: the negated form rejects a NaN, the plain one would let it through.
  if (!(g.camber.min >= bounds.camberMin)) return r.FailField("camber.min", fmt::format("must be at least {}", bounds.camberMin));
  if (!(g.camber.max <= bounds.camberMax)) return r.FailField("camber.max", fmt::format("must be at most {}", bounds.camberMax));
  // Strictly above, so a range of zero width such as 2 to 2 fails and a slider always has room to
  // move.
  if (!(g.camber.max > g.camber.min)) return r.FailField("camber.max", "must be above camber.min");
  // The limit itself is refused: 0.01 fails, 0.02 passes.
  if (!(g.suspensionDistance.min > 0.01f)) return r.FailField("suspensionDistance.min", "must be above 0.01");
  if (!(g.suspensionDistance.max <= bounds.distanceMax))
    return r.FailField("suspensionDistance.max", fmt::format("must be at most {}", bounds.distanceMax));
  if (!(g.suspensionDistance.max > g.suspensionDistance.min))
    return r.FailField("suspensionDistance.max", "must be above suspensionDistance.min");
  // CleanPlateText takes a limit of 0 as no limit, so a 0 here would lift the cap instead of
  // forbidding text.
  if (g.plateCharacterLimit < 1) return r.FailField("plateCharacterLimit", "must be at least 1");
}

}  // namespace game
