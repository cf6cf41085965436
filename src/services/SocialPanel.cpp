/*
 * Three button handlers share one helper that either opens an address or explains its absence,
 * while Update keeps each button's state in step with its address. The handlers check for
 * themselves, so a call that does not come through a button is covered too.
 */
#include "services/SocialPanel.h"

#include "platform/engine/log.h"
#include "platform/engine/render/application.h"
#include "platform/engine/ui/button.h"
#include "platform/template/info_popup.h"

namespace game {

namespace {
void Open(const std::string& url, const char* what, const char* title) {
  if (url.empty()) {
    engine::Log::Info("social panel: no address set for the {}; nothing opened", what);
    // The pop-up may not exist; the log line above is written either way.
    if (auto* popup = tmpl::InfoPopup::Instance())
      popup->ShowInfo(title, "Not available: this copy of the game has no address for it.", tmpl::InfoType::Info);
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

void SocialPanel::VideoPage() { Open(videoPageUrl, "video page", "VIDEO PAGE"); }
void SocialPanel::ChatInvite() { Open(chatInviteUrl, "chat invitation", "CHAT SERVER"); }
void SocialPanel::PhotoPage() { Open(photoPageUrl, "photo page", "PHOTO PAGE"); }

}  // namespace game
