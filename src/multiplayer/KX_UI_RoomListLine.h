#pragma once
// One open room in the lobby's list: its name, its map, and a join button that reads "Join" or "Full".
#include <string>

#include "platform/engine/component.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace game {

class KX_UI_RoomListLine : public engine::Component {
 public:
  engine::Ref<ui::Text> RoomNameText, MapNameText;
  engine::Ref<ui::Button> JoinRoomButton;  // one child label: "Join" or "Full"

  void Initialize(const std::string& name, const std::string& mapName, int currentPlayers, int maxPlayers);
  const std::string& roomName() const { return roomName_; }
  // The join button: leaves the lobby, then asks to join the remembered room.
  void Join();

 protected:
  void Start() override;

 private:
  std::string roomName_;
};

}  // namespace game
