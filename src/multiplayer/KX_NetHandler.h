#pragma once
// The in-race relay: the one object through which the two phones of a two-player race exchange their
// race events (my car spawned, this car won, this traffic car is on or off), and what happens when a
// player leaves or the connection drops. It survives scene loads; one exists at a time.
#include "platform/engine/event.h"
#include "platform/net/client.h"

namespace game {

class KX_NetHandler : public net::CallbackComponent {
 public:
  using onNetworkPlayerSpawned = engine::Event<int>;
  using onNetworkPlayerWon = engine::Event<int>;
  static inline onNetworkPlayerSpawned OnNetworkPlayerSpawned;  // the other player's car view id
  static inline onNetworkPlayerWon OnNetworkPlayerWon;          // the winning car's view id

  static constexpr int kViewId = 1;  // the relay's scene view id, equal on both phones
  static constexpr const char* kResource = "KX_Net Handler";

  // The live relay, or null.
  static KX_NetHandler* Instance();
  // The live relay, created from its resource when there is none (network mode without one).
  static KX_NetHandler* Ensure(engine::World& world);

  // Announces the local car (its view) to the other phone.
  void NetworkPlayerSpawned(net::NetworkView* view);
  // Announces the winner to both phones; runs here at once.
  void NetworkPlayerWon(net::NetworkView* view);
  // Mirrors the master's traffic switch on the other phone.
  void EnableTrafficvehicle(engine::GameObject* vehicle);
  void DisableTrafficvehicle(engine::GameObject* vehicle);

  // Receivers of the four calls; `sender` is the actor the relay stamped.
  void NetworkPlayerSpawnedRPC(int viewID, int sender);
  void NetworkPlayerWonRPC(int viewID, int sender);
  void EnableTrafficvehicleRPC(int viewID, int sender);
  void DisableTrafficvehicleRPC(int viewID, int sender);

  void OnLeftRoom() override;
  void OnPlayerLeftRoom(const net::Player& other) override;
  void OnDisconnected(const std::string& cause) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Send(const char* name, int viewId, net::Target target, int replaceKey = 0);
  void TrafficSwitch(int viewID, int sender, bool on);
  void BackToMenu();
  // Spawn and winner calls count once per race scene.
  bool FreshScene();
  net::NetworkView* view_ = nullptr;
  int sceneHandle_ = 0;
  bool opponentSeen_ = false, winnerSeen_ = false;
  engine::EventToken enabledToken_ = 0, disabledToken_ = 0;
};

}  // namespace game
