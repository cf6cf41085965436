#pragma once
// The menu's buttons to the maker's pages on a video, a chat and a photo service. Nothing is paid or
// stored here (the one-time follow rewards are a feature of their own).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
}

namespace game {

class SocialPanel : public engine::Component {
 public:
  std::string videoPageUrl;   // = ""; the maker's channel on the video service
  std::string chatInviteUrl;  // = ""; the invitation to the maker's chat server
  std::string photoPageUrl;   // = ""; the maker's page on the photo service
  // The page buttons: each looks unavailable (not interactable) while its address is not set.
  engine::Ref<ui::Button> videoButton, chatButton, photoButton;

  // Each opens its page; without an address the info pop-up says the page is not available.
  void VideoPage();
  void ChatInvite();
  void PhotoPage();
  // Kept for its button; does nothing.
  void ShortVideo() {}

 protected:
  // The buttons follow the addresses, whenever these are set.
  void Update() override;
};

}  // namespace game
