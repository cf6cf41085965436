/*
 * Goes through the objects tagged for the ad hub and hands the request to the first active one
 * with an enabled component that handles it.
 */
#include "rewards/RewardedAdRequest.h"

#include "platform/engine/log.h"

namespace game {

namespace {
constexpr const char* kAdHubTag = "AdsManager";
constexpr const char* kRewardedRequest = "ShowRewardedAdsV2";
}  // namespace

bool RequestRewardedAd(engine::World& world, const std::string& placement) {
  for (engine::GameObject* hub : world.FindGameObjectsWithTag(kAdHubTag)) {
    if (!hub->activeInHierarchy()) continue;
    for (auto& c : hub->components()) {
      if (!c->isActiveAndEnabled() || !c->HandlesMessage(kRewardedRequest)) continue;
      engine::SendMessage(*hub, kRewardedRequest, placement);
      // Stops at the first taker, so one call sends one request.
      return true;
    }
  }
  engine::Log::Info("rewards: no active ad hub; the \"{}\" ad is not asked for", placement);
  return false;
}

}  // namespace game
