#pragma once
// The menu's room lobby: logs in under the stored player name, lists the open rooms, creates or joins
// rooms of two, shows the members with their ready marks, lets the master kick the other member and
// start the race on "HighwaySunny" for both. Exactly one of the nine panels is shown at a time.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/net/client.h"

namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui

namespace game {

class KX_UI_PlayerListLine;

class KX_NetLobbyManager : public net::CallbackComponent {
 public:
  static constexpr int kViewId = 2;  // the lobby's scene view, through which the kick travels
  static constexpr const char* kRaceScene = "HighwaySunny";

  engine::Ref<ui::Text> connectionStatusText;    // "Connection Status: " + state name
  engine::Ref<ui::Text> noticeText;              // on the selection panel: why the last join gave up
  static constexpr const char* kNoAnswer = "The race service did not answer. Try again.";
  engine::Ref<ui::InputField> roomNameInput;     // name of the room to create
  engine::Ref<engine::GameObject> readyButton, startGameButton;
  engine::Ref<ui::Button> createRoomButton, joinRoomButton;  // live only in the lobby
  engine::Ref<engine::GameObject> connectingPanel, loginPanel, selectionPanel, createRoomPanel, creatingRoomPanel,
      joinRandomRoomPanel, joiningPanel, roomListPanel, playerListPanel;
  engine::Ref<engine::GameObject> kickPlayerPanel;  // over the others; holds one label
  engine::Ref<engine::GameObject> roomListContent, playerListContent;
  engine::PrefabBuilder roomListEntryTemplate;      // builds one object with a KX_UI_RoomListLine
  engine::PrefabBuilder playerListEntryTemplate;    // builds one object with a KX_UI_PlayerListLine
  bool randomizeRoomName = true;                    // = true; "Room_" + 0..9999 in the name field
  bool randomizeInputName = true;                   // = true; read by nothing
  std::vector<net::Player> playersInRoom;

  // The scene's lobby, found on first use.
  static KX_NetLobbyManager* Instance();

  // Buttons.
  void LoginButton();
  void QuickMatchingButton();
  void CreateRoomMenuButton();
  void CreateRoomButton();
  void ShowRoomsButton();
  void JoinLobby();
  void LeaveLobby();
  void BackButton();
  void LeaveRoom();
  void DisconnectButton();
  void ReadyButton();
  void StartGameButton();
  void BotButton();
  void KickPlayer();
  void EnableCarSelectionMenu();
  void SetScene(const std::string& sceneName);
  // A player line's kick button.
  void KickPlayerPanel(const std::string& playerName);
  // Receiver of "KickPlayerRPC".
  void KickPlayerRPC(const std::string& playerName, int sender);
  // Shows one of the nine panels and hides the rest.
  void SetActivePanel(const engine::Ref<engine::GameObject>& panel);
  // The ready test: start and ready buttons.
  void CheckButtonsInRoom();

  // Client callbacks.
  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& cause) override;
  void OnLeftLobby() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const net::Player& p) override;
  void OnPlayerLeftRoom(const net::Player& p) override;
  void OnRoomPropertiesUpdate(const net::Properties& changed) override;
  void OnPlayerPropertiesUpdate(const net::Player& p, const net::Properties& changed) override;
  void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;

  const std::map<std::string, net::RoomInfo>& cachedRoomList() const { return cachedRoomList_; }
  const std::string& kickPlayerName() const { return kickPlayerName_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  using Rgba = std::array<std::uint8_t, 4>;
  void ClearRoomListView();
  void ClearRoomCache();
  void RebuildPlayerList();
  void ClearPlayerList();
  void ShowLobbyButtons(bool live);
  bool AllReadyOfTwo() const;

  std::map<std::string, net::RoomInfo> cachedRoomList_;
  std::map<std::string, engine::Ref<engine::GameObject>> roomListEntries_;
  std::map<int, engine::Ref<KX_UI_PlayerListLine>> playerListEntries_;  // by actor number
  std::string targetGameplaySceneName_;
  std::string kickPlayerName_;
  Rgba createRoomColor_{255, 255, 255, 255}, joinRoomColor_{255, 255, 255, 255};
};

}  // namespace game
