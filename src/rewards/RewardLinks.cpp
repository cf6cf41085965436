/*
 * Loads the outside addresses from the "RewardLinks" asset, reads them field by field from JSON
 * and checks their form.
 */
#include "rewards/RewardLinks.h"

#include "platform/engine/resources.h"

namespace game {

const RewardLinks* RewardLinks::Instance() { return engine::Resources::Load<RewardLinks>("RewardLinks"); }

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, RewardLinks& t) {
  r.Field(j, "url", t.url);
  r.Field(j, "urlDate", t.urlDate);
  r.Field(j, "instagram", t.instagram);
  r.Field(j, "youtube", t.youtube);
  r.Field(j, "store", t.store);
}

void Validate(engine::JsonReader& r, RewardLinks& t) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"url", &t.url}, {"urlDate", &t.urlDate}, {"instagram", &t.instagram}, {"youtube", &t.youtube}, {"store", &t.store}};
  for (const auto& [name, value] : fields) {
    const bool web = value->rfind("http://", 0) == 0 || value->rfind("https://", 0) == 0;
    // An empty address passes as not set. The first bad field ends the check.
    if (!value->empty() && !web) return r.FailField(name, "must be an http or https address");
  }
}

}  // namespace game
