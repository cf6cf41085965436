/*
 * Keeps each object's effective active state in step with its own flag, its parent and pending
 * destruction, and tells the world when that state flips. A change runs from SetActive() or
 * OnParentChanged() into RefreshActive(), which then walks down the children. While
 * pendingActivation_ is set, flags are stored but nothing is propagated.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace engine {

namespace {
std::uint64_t g_nextSerial = 0;
}  // namespace

GameObject::GameObject(World& world, std::string n)
    : world_(&world), transform_(this), name(std::move(n)), serial_(++g_nextSerial) {}

GameObject::~GameObject() {
  MarkDead();
  for (auto& c : components_) c->MarkDead();
}

bool GameObject::IsDetached(const Component* c) const { return c->detached_; }

void GameObject::RefreshComponents() {
  for (auto& c : components_) c->RefreshLive();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->RefreshLive();
  components_.push_back(std::move(c));
  // Otherwise the component is only stored here and gets no activation from this call.
  if (!pendingActivation_ && activeInHierarchy_ && !destroyPending_) world_->ActivateComponent(*raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (!pendingActivation_) RefreshActive();
}

void GameObject::OnParentChanged() {
  if (!pendingActivation_) RefreshActive();
}

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && !destroyPending_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // The components' live flags are renewed before the world is told, so callbacks already read the
  // new state.
  RefreshComponents();
  world_->Activate(*this, now);
  if (activeInHierarchy_ != now) return;  // a callback flipped it again and already propagated
  auto kids = transform_.children();  // callbacks may re-parent
  for (auto* k : kids)
    if (k->parent() == &transform_) k->gameObject().RefreshActive();
}

}  // namespace engine
