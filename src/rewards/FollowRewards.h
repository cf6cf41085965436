#pragma once
// The follow and rating panel: two one-time follow rewards (10000 cash each, paid on the press) and a
// one-time five-star rating dialog whose four or five stars open the store page. The one-time flags
// are shared by every panel of this kind.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace game {

class FollowRewards : public engine::Component {
 public:
  engine::Ref<ui::Button> instagram;     // the photo-service follow button
  engine::Ref<ui::Button> youtube;       // the video-service follow button
  engine::Ref<ui::Button> rateUsButton;  // opens the rating dialog
  engine::Ref<ui::Text> moneyText;       // the cash balance
  engine::Ref<engine::GameObject> panel;            // the rating dialog
  engine::Ref<engine::GameObject> ratingBarParent;  // its first five children are the stars
  engine::Color ratingBarColor{1, 0.8f, 0.1f, 1};   // tint of a chosen star
  engine::Ref<ui::Button> submit;
  std::string instagramUrl, youtubeUrl, storeUrl;   // the pages; settings of the build

  // The photo-service follow: pays once, opens the page.
  void Instagram();
  // The video-service follow: pays once, opens the page.
  void Youtube();
  // Opens the rating dialog; submit waits for a star.
  void RateUs();
  // A star pressed: the first `count` stars are tinted.
  void RatingBar(int count);
  // Submits the rating: four or five stars open the store page.
  void Submit();
  // Disables the buttons whose one-time action is done.
  void CheckFreeRewards();

  int ratingBarCount() const { return ratingBarCount_; }

 protected:
  void Start() override;

 private:
  void Follow(const char* key, const engine::Ref<ui::Button>& button, const std::string& url);
  int ratingBarCount_ = 0;
};

}  // namespace game
