#pragma once
// The profile page: name, online record with the win rate, owned cars, distance driven, claimed missions.
#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace game {

class Profile_MainMenu : public engine::Component {
 public:
  engine::Ref<ui::Text> username, winRateText, winsText, lossesText, ownedCarText, distance, unlockedTrophies;
  engine::Ref<engine::GameObject> contentMissions;  // the mission tiles; its child count is the number of missions

  // Fills the page from the stored values.
  void Check();

 protected:
  void Start() override;
};

}  // namespace game
