#include "platform/engine/component.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

Component::~Component() = default;

const Time& Component::time() const { return world().time(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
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

void Component::Invoke(double delay, std::function<void()> fn) { world().AddInvoke(this, delay, -1, std::move(fn)); }
void Component::InvokeRepeating(double delay, double period, std::function<void()> fn) {
  world().AddInvoke(this, delay, period, std::move(fn));
}
void Component::CancelInvoke() { world().CancelInvokes(this); }
bool Component::IsInvoking() const { return world().HasInvokes(this); }

void SendMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
  Ref<GameObject> keep(&target);
  // Index loop: a handler may add components.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    auto it = c->messages_.find(name);
    if (it == c->messages_.end() || !c->Alive()) continue;
    try {
      auto fn = it->second;
      fn(arg);
    } catch (const std::exception& e) {
      Log::Error("message '{}' on '{}' failed: {}", name, target.name, e.what());
    }
    if (!keep) return;
  }
}

void BroadcastMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
  if (!target.activeInHierarchy()) return;
  SendMessage(target, name, arg);
  auto kids = target.transform().children();
  for (auto* k : kids) BroadcastMessage(k->gameObject(), name, arg);
}

}  // namespace engine
