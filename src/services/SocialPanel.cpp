#include "services/SocialPanel.h"

#include "platform/engine/log.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/button.h"

namespace game {

namespace {
void Open(const std::string& url, const char* what) {
  if (url.empty()) {
    engine::Log::Info("social panel: no address set for the {}; nothing opened", what);
    return;
  }
  engine::Application::OpenURL(url);
}
}  // namespace

void SocialPanel::Update() {
  // A button with nowhere to go must not look as if it went somewhere.
  if (videoButton) videoButton->interactable = !videoPageUrl.empty();
  if (chatButton) chatButton->interactable = !chatInviteUrl.empty();
  if (photoButton) photoButton->interactable = !photoPageUrl.empty();
}

void SocialPanel::VideoPage() { Open(videoPageUrl, "video page"); }
void SocialPanel::ChatInvite() { Open(chatInviteUrl, "chat invitation"); }
void SocialPanel::PhotoPage() { Open(photoPageUrl, "photo page"); }

}  // namespace game
