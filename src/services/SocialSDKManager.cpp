#include "services/SocialSDKManager.h"

#include "platform/engine/log.h"
#include "platform/social/social_sdk.h"

namespace game {

namespace {
// One completion for every initialisation.
void InitCallback() {
  if (social::SocialSdk::IsInitialized()) social::SocialSdk::ActivateApp();
  else engine::Log::Error("Failed to Initialize the Social SDK");
}
}  // namespace

void SocialSDKManager::Awake() {
  if (social::SocialSdk::IsInitialized()) {
    social::SocialSdk::ActivateApp();  // the menu is loaded again
    return;
  }
  social::SocialSdk::Init(InitCallback);
}

}  // namespace game
