/*
 * Routes received remote calls to the handlers an object registered, and finds views by id.
 * RegisterRpc stores a signature beside each handler, and Dispatch runs the handler only when the
 * arguments match it, so handlers can read them without checking again.
 */
#include "platform/net/network_view.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/net/client.h"

namespace net {

namespace {
bool Fits(ArgType t, const Value& v) {
  switch (t) {
    // The held type must match exactly, without conversion: an int32 1 does not fit a Float
    // parameter.
    case ArgType::Bool: return std::holds_alternative<bool>(v);
    case ArgType::Int: return std::holds_alternative<std::int32_t>(v);
    case ArgType::Float: return std::holds_alternative<float>(v);
    case ArgType::String: return std::holds_alternative<std::string>(v);
  }
  return false;
}
}  // namespace

std::string NetworkView::OwnerNickName() const {
  const RoomState* room = Client::CurrentRoom();
  const Player* p = room ? room->Find(ownerActor) : nullptr;
  return p ? p->nickName : "";
}

void NetworkView::RegisterRpc(const std::string& name, std::vector<ArgType> signature, Handler fn) {
  // Registering a name again replaces its handler and signature.
  rpcs_[name] = Entry{std::move(signature), std::move(fn)};
}

bool NetworkView::Dispatch(const std::string& name, const RpcCall& call) const {
  auto it = rpcs_.find(name);
  if (it == rpcs_.end()) {
    engine::Log::Warning("network: view {} has no remote call '{}'; dropped", viewId, name);
    return false;
  }
  const auto& sig = it->second.signature;
  bool ok = sig.size() == call.args.size();
  // ok starts false when the counts differ, so args is not indexed past its end.
  for (std::size_t i = 0; ok && i < sig.size(); ++i) ok = Fits(sig[i], call.args[i]);
  if (!ok) {
    engine::Log::Warning("network: '{}' from actor {} has {} argument(s) of the wrong kind; dropped", name, call.senderActor,
                         call.args.size());
    return false;
  }
  it->second.fn(call);
  return true;
}

NetworkView* NetworkView::Find(engine::World& world, int viewId) {
  // 0 is the unset id, which several views may share.
  if (viewId == 0) return nullptr;
  for (auto* v : world.FindObjectsOfType<NetworkView>(true))
    if (v->viewId == viewId) return v;
  return nullptr;
}

}  // namespace net
