#pragma once
// Asks the ad hub for a rewarded ad under a placement. The hub lives on the active object tagged
// "AdsManager" and takes the request as the named message "ShowRewardedAdsV2"; when the ad is earned it
// calls the feature that owns the placement.
#include <string>

#include "platform/engine/world.h"

namespace game {

// Sends the request; false (logged) when no active hub takes it, so nothing is waited for.
bool RequestRewardedAd(engine::World& world, const std::string& placement);

}  // namespace game
