#pragma once
// The room-based multiplayer client as the race scenes see it. Offline (the default) it is never
// connected and never in a room; the online race installs a real service behind the same calls.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace net {

class NetworkView;

// What a multiplayer service offers the game; one is installed at a time.
class Service {
 public:
  virtual ~Service() = default;
  virtual bool IsConnectedAndReady() const = 0;
  virtual bool InRoom() const = 0;
  virtual bool IsMasterClient() const = 0;
  virtual int LocalActorNumber() const = 0;
  // Creates a registered model for every player of the room; null when not in a room.
  virtual engine::GameObject* Instantiate(engine::World& world, const std::string& resource, engine::Vec3 pos, engine::Quat rot) = 0;
  virtual void LeaveRoom(bool becomeInactive) = 0;
};

class Client {
 public:
  static bool IsConnectedAndReady() { return Current().IsConnectedAndReady(); }
  static bool InRoom() { return Current().InRoom(); }
  static bool IsMasterClient() { return Current().IsMasterClient(); }
  static int LocalActorNumber() { return Current().LocalActorNumber(); }
  static engine::GameObject* Instantiate(engine::World& w, const std::string& resource, engine::Vec3 pos, engine::Quat rot) {
    return Current().Instantiate(w, resource, pos, rot);
  }
  static void LeaveRoom(bool becomeInactive) { Current().LeaveRoom(becomeInactive); }

  // Installs a service (null: back to offline).
  static void Install(std::shared_ptr<Service> service);
  static Service& Current();
};

// A network identity of one object: a view id equal on both phones, and whether this phone owns it.
class NetworkView : public engine::Component {
 public:
  int viewId = 0;
  int ownerActor = 0;
  bool isMine = true;  // objects created offline are this phone's
  bool IsMine() const { return isMine; }
};

}  // namespace net
