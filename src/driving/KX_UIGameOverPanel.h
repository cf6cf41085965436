#pragma once
// The end-of-run panel: one second of real time after the run ends it shows the run's distance, near
// misses, high-speed and oncoming time and the total of the four score parts, and starts the rows'
// slide-in and count-up. In the two-player race the winner event switches it to the win or lose layout.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace ui {
class Text;
class RectTransform;
}  // namespace ui
namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class KX_PlayerHandler;

class KX_UIGameOverPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;                // hidden until the results are shown
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;    // = none: the scene's own is looked up
  engine::Ref<ui::Text> totalMoney, totalDistance, totalNearMiss, totalOverspeed, totalOppositeDirection;  // each optional
  engine::Ref<engine::GameObject> winText, loseText;      // the career's titles
  engine::Ref<engine::GameObject> cashImage, x2RewardButton, buttonPanel, levelImage;
  engine::Ref<engine::GameObject> multiplayerWin, multiplayerLose;  // two-player banners
  engine::Ref<engine::GameObject> mainMenuButton;
  engine::Ref<ui::RectTransform> distance, score, overtake, highspeed;  // the four result rows

  // The end of the run: the results follow 1 s of real time later (also while the game is paused).
  void KX_PlayerHandler_OnPlayerDied(KX_PlayerHandler* player, std::array<int, 4> scores);
  // The two-player winner: `viewID` names the network view of the winning car.
  void KX_GamePlayHandler_OnNetworkPlayerWon(int viewID);
  // The timed routine behind the end of the run: waits, shows the panel over the hidden car, fills it, animates it.
  engine::Routine DisplayResults(engine::Ref<KX_PlayerHandler> player, std::array<int, 4> scores);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription<KX_PlayerHandler*, std::array<int, 4>> died_;  // also removed on destruction
  engine::Subscription<int> won_;                                     // the online relay's winner
  bool shown_ = false;  // once per run
};

}  // namespace game
