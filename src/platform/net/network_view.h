#pragma once
// A network identity of one object: a view id equal on both phones, its owner, the remote calls the
// object answers and the components its serialisation carries.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/net/wire.h"

namespace net {

class StreamObserver;

// One remote call as a receiver sees it; the sender was stamped by the relay.
struct RpcCall {
  int senderActor = 0;
  std::vector<Value> args;
};

enum class ArgType { Bool, Int, Float, String };

class NetworkView : public engine::Component {
 public:
  using Handler = std::function<void(const RpcCall&)>;
  static constexpr int kSceneViewLimit = kViewsPerActor;  // ids below this are scene views, equal by authoring

  int viewId = 0;
  int ownerActor = 0;  // 0: the scene's (no player owns it)
  bool isMine = true;  // objects created offline are this phone's
  bool IsMine() const { return isMine; }
  // Nickname of the owner in the current room, "" when unknown.
  std::string OwnerNickName() const;

  // Makes `name` callable from the other phones; a call whose arguments differ in count or type from
  // `signature` is dropped and logged before `fn` sees it.
  void RegisterRpc(const std::string& name, std::vector<ArgType> signature, Handler fn);
  // Runs a received call; false when no handler takes it or its arguments do not fit.
  bool Dispatch(const std::string& name, const RpcCall& call) const;

  // Components whose state the view streams, in order; filled by the client at creation.
  std::vector<StreamObserver*> observed;

  // The view of that id in `world` (survivors too), or null.
  static NetworkView* Find(engine::World& world, int viewId);

 private:
  struct Entry {
    std::vector<ArgType> signature;
    Handler fn;
  };
  std::map<std::string, Entry> rpcs_;
};

}  // namespace net
