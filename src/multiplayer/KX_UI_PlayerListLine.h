#pragma once
// One member of the room in the lobby: name, ready marks, and the kick button only the master sees.
#include <string>

#include "platform/engine/component.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace game {

class KX_UI_PlayerListLine : public engine::Component {
 public:
  engine::Ref<ui::Text> PlayerNameText, PlayerReadyText, PlayerNotReadyText;
  engine::Ref<engine::GameObject> checkIcon, kickButton;
  bool isPlayerReady = false;

  // Shows `nickName`; the master gets a kick button on every line but its own (told apart by actor number).
  void Register(const std::string& nickName, int actorNumber);
  // The same for a line known by name only: "its own" is the line of the master's nickname.
  void Register(const std::string& nickName);
  void SetPlayerReady(bool playerReady);
  // The kick button: asks the lobby to confirm.
  void KickPlayer();
  const std::string& playerName() const { return playerName_; }
  int actorNumber() const { return actor_; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  std::string playerName_;
  int actor_ = 0;
};

}  // namespace game
