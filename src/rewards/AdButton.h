#pragma once
// One entry of the daily list of rewarded-ad rewards: up to ten "FreeRewards" ads a day, each paying the
// next entry in order. The day count resets when the device's weekday changes.
#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace game {

class AdButton : public engine::Component {
 public:
  int adIndex = 0;  // 1-based position in the day's order
  bool cash = false, gold = false, key = false;
  int amount = 0;   // paid as is, no season multiplier
  engine::Ref<engine::GameObject> cashImage, goldImage, keyImage;  // marks; the first child is the amount label
  engine::Ref<engine::GameObject> lockedImage;     // not reachable yet
  engine::Ref<engine::GameObject> completedImage;  // paid
  engine::Ref<engine::GameObject> indexImage;      // the notice that no ad is left today
  engine::Ref<ui::Text> indexText, titleText;      // ads left "n/10"; a title cleared at refresh
  engine::Ref<engine::GameObject> adParent;        // the list; its children are all entries
  int index = 10;   // ads left today (copy of "AdSystemIndex")

  // The earned reward of one "FreeRewards" ad, called by the ad hub on the entry Next() names.
  void WatchAdButton();
  // Pays the entry: cash, gold, keys, in that order.
  void Reward();
  // Resets the day's count and pointer on a new weekday.
  void CheckDay();
  // Refreshes this entry's marks and texts.
  void Check();
  // Shows the no-ads-left notice for 3 s.
  void IndexImage();
  // The list's ad button: asks the hub for a "FreeRewards" ad, or shows the notice at once when none is left.
  void AskForAd();

  // The entry the next earned ad pays: child "WatchAdIndex" - 1 of the list, the last one past the end.
  static AdButton* Next(engine::GameObject& adParent);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ShowNotice();
  engine::Ref<ui::Text> rewardText_;  // the amount label in use
  engine::RoutineHandle notice_;
};

}  // namespace game
