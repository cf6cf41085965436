/*
 * Loads the quick-race settings and reports an unusable probe address or time-out.
 */
#include "drag/QuickRaceSettings.h"

#include "platform/engine/resources.h"
#include "platform/engine/web.h"

namespace game {

const QuickRaceSettings* QuickRaceSettings::Instance() {
  return engine::Resources::Load<QuickRaceSettings>("QuickRaceSettings");
}

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, QuickRaceSettings& s) {
  r.Field(j, "connectivityProbeUrl", s.connectivityProbeUrl);
  r.Field(j, "probeTimeoutSeconds", s.probeTimeoutSeconds, 0, engine::Web::kMaxTimeoutSeconds);
}

void Validate(engine::JsonReader& r, QuickRaceSettings& s) {
  const std::string& u = s.connectivityProbeUrl;
  // rfind with position 0 matches only at the start, so this is a case-sensitive prefix test that
  // also refuses an empty address.
  if (u.rfind("http://", 0) != 0 && u.rfind("https://", 0) != 0)
    r.FailField("connectivityProbeUrl", "must be an http or https address");
  // The negated form refuses NaN as well as 0.
  if (!(s.probeTimeoutSeconds > 0)) r.FailField("probeTimeoutSeconds", "must be above 0");
}

}  // namespace game
