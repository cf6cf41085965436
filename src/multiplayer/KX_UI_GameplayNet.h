#pragma once
// The two-player race overlay: the gap bar with its verdict, the wait-for-opponent notice, and the
// opponent's name tag once its car has spawned. It only reads the race core and the relay.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/world.h"

namespace ui {
class Slider;
class Text;
}  // namespace ui

namespace game {

class KX_UI_PlayerNameTag;

class KX_UI_GameplayNet : public engine::Component {
 public:
  engine::Ref<ui::Slider> overtakingSlider;           // the gap bar, -maxDistance .. +maxDistance
  engine::Ref<ui::Text> overtakingText;               // the verdict
  engine::Ref<engine::GameObject> waitingOpponent;    // shown until the opponent's car has spawned
  engine::PrefabBuilder playerNameTag;                // builds one name tag (an object with KX_UI_PlayerNameTag)
  engine::Ref<engine::GameObject> playerNameTagContent;  // parent of the tags
  std::vector<engine::Ref<KX_UI_PlayerNameTag>> nameTags;

  // Handler of the relay's spawned event.
  void KX_NetHandler_OnNetworkPlayerSpawned(int viewID);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Subscription<int> spawned_;
  std::vector<int> taggedViews_;
};

}  // namespace game
