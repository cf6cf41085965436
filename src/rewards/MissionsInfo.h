#pragma once
// One mission tile: a stored int statistic and a target; once the statistic reaches the target the tile's
// collect button opens, and the claim pays the cash or gold reward once.
#include <string>

#include "platform/engine/component.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace game {

class MissionsInfo : public engine::Component {
 public:
  std::string name;  // the statistic's stored key
  int amount = 0;    // the target
  bool money = false, gold = false;
  int rewardAmount = 0;
  engine::Ref<ui::Button> collect;    // the claim button
  engine::Ref<ui::Button> collected;  // the claimed mark
  engine::Ref<engine::GameObject> goldIcon, moneyIcon;
  engine::Ref<ui::Text> goldText, moneyText;  // the reward amount
  engine::Ref<ui::Text> countText;            // "statistic/target"
  engine::Ref<ui::Image> progress;            // statistic / target as a fill
  engine::Ref<ui::Text> goldT, moneyT;        // the balances, refreshed after a claim

  // Refreshes the tile (and the missions' own statistics: cars owned, seasons done).
  void CheckMission();
  // The claim: pays once and marks the tile claimed.
  void Collect();

  // "Mission" + target + statistic: 1 once claimed.
  std::string ClaimKey() const;
  bool Claimed() const;
  int Statistic() const;

 protected:
  void Start() override;
};

}  // namespace game
