/*
 * Passes a component's routines and timed calls on to its world, and delivers named messages to
 * handlers. Handlers live in one table keyed by component address, not in the component, which
 * carries just a flag saying that it has an entry. SendMessage visits the components of one
 * object, and BroadcastMessage repeats that down the tree of children.
 */
#include "platform/engine/component.h"

#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {
namespace {
using Handlers = std::unordered_map<std::string, std::function<void(const MessageArg&)>>;
// Never destroyed: components of static worlds may go after the other statics.
std::unordered_map<const Component*, Handlers>& MessageTable() {
  static auto* table = new std::unordered_map<const Component*, Handlers>();
  return *table;
}
}  // namespace

Component::~Component() {
  // Without this, a new component at the same address could find the handlers of the old one. The
  // flag spares other components the lookup.
  if (hasMessages_) MessageTable().erase(this);
}

void Component::OnMessage(const std::string& name, std::function<void(const MessageArg&)> fn) {
  // A second handler for the same name replaces the first.
  MessageTable()[this][name] = std::move(fn);
  hasMessages_ = true;
}

bool Component::HandlesMessage(const std::string& name) const {
  if (!hasMessages_) return false;
  // The result of find is used unchecked because the flag is set only after an entry has been
  // made.
  const Handlers& h = MessageTable().find(this)->second;
  return h.count(name) != 0;
}

const Time& Component::time() const { return world().time(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  RefreshLive();
  // Before awakening, after detaching, or under an inactive or dying object, only the flag changes
  // and the world is not told.
  if (!awoken_ || detached_ || !owner_->activeInHierarchy() || owner_->destroyPending()) return;
  if (value) world().ActivateComponent(*this);
  else world().DeactivateComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine r) {
  if (!owner_->activeInHierarchy() || owner_->destroyPending()) {
    Log::Warning("routine not started: object '{}' is inactive", owner_->name);
    return {};
  }
  return world().StartRoutine(this, std::move(r));
}

void Component::StopCoroutine(const RoutineHandle& h) { world().StopRoutine(h); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(this); }

// The period of -1 marks a call that does not repeat.
void Component::Invoke(double delay, std::function<void()> fn) { world().AddInvoke(this, delay, -1, std::move(fn)); }
void Component::InvokeRepeating(double delay, double period, std::function<void()> fn) {
  world().AddInvoke(this, delay, period, std::move(fn));
}
void Component::CancelInvoke() { world().CancelInvokes(this); }
bool Component::IsInvoking() const { return world().HasInvokes(this); }

void SendMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
  // Turns false if a handler destroys the target; the test after each handler then ends the loop
  // before the target is touched again.
  Ref<GameObject> keep(&target);
  // Index loop: a handler may add components.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    if (!c->hasMessages_ || !c->Alive()) continue;
    const Handlers& handlers = MessageTable().find(c)->second;
    auto it = handlers.find(name);
    if (it == handlers.end()) continue;
    try {
      // Runs a copy, since a handler may register its own name again or destroy its component, and
      // either would destroy the stored function while it runs.
      auto fn = it->second;
      fn(arg);
    } catch (const std::exception& e) {
      // A failed handler is logged and the remaining components still get the message.
      Log::Error("message '{}' on '{}' failed: {}", name, target.name, e.what());
    }
    if (!keep) return;
  }
}

void BroadcastMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
  // Each child repeats this test, so an inactive one cuts off everything below it. Parents handle
  // the message before their children.
  if (!target.activeInHierarchy()) return;
  SendMessage(target, name, arg);
  auto kids = target.transform().children();
  for (auto* k : kids) BroadcastMessage(k->gameObject(), name, arg);
}

}  // namespace engine
