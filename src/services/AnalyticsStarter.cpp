/*
 * Initialises the analytics SDK in Awake, before the referenced object is activated.
 */
#include "services/AnalyticsStarter.h"

#include "platform/analytics/analytics_sdk.h"

namespace game {

void AnalyticsStarter::Awake() {
  analytics::AnalyticsSdk::Initialize();
  engine::Show(analyticsObject, true);
}

}  // namespace game
