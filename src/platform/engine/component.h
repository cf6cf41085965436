#pragma once
// Base of every behaviour. Override only the hooks used; the order they run in is in frame_order.md.
#include <functional>
#include <string>
#include <variant>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class Collider;
struct Collision;
struct Time;

// Argument of a named message: none, an int, a float or a string.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }
  const Time& time() const;
  const std::string& name() const { return owner_->name; }
  const std::string& tag() const { return owner_->tag; }

  bool enabled() const { return enabled_; }
  // Per-component switch, separate from the object's active flag.
  void SetEnabled(bool value);
  // Kept in the component itself (the object updates it on every change), so a frame pass reads no owner.
  bool isActiveAndEnabled() const { return live_; }
  // True from Destroy(component) until it is really destroyed at the end of the frame.
  bool detached() const { return detached_; }

  template <typename T> T* GetComponent() const { return owner_->GetComponent<T>(); }
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const { return owner_->GetComponentInChildren<T>(includeInactive); }
  template <typename T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

  // Runs the routine now up to its first wait; refused (logged) when the object is inactive.
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(const RoutineHandle& h);
  void StopAllCoroutines();
  // Calls fn after `delay` game seconds (then every `period` seconds for the repeating form).
  void Invoke(double delay, std::function<void()> fn);
  void InvokeRepeating(double delay, double period, std::function<void()> fn);
  void CancelInvoke();
  bool IsInvoking() const;

  // Registers a handler for a named message sent to this object.
  void OnMessage(const std::string& name, std::function<void(const MessageArg&)> fn);
  bool HandlesMessage(const std::string& name) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Contact callbacks, delivered by the physics world after its step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 private:
  friend class World;
  friend class GameObject;
  friend void SendMessage(GameObject&, const std::string&, const MessageArg&);
  void RefreshLive() { live_ = enabled_ && owner_->activeInHierarchy() && !owner_->destroyPending(); }
  // The owner and the flags first, beside the vtable pointer: each frame pass reads them for every component.
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;          // enabled_, the owner active in the hierarchy and not being destroyed
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable is owed
  bool started_ = false;
  bool startQueued_ = false;
  bool detached_ = false;      // destroyed component waiting for the end of the frame
  bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false;
  // Message handlers live in a table beside the components (few have any), so a component's own first
  // fields share the cache line of its vtable pointer, owner and flags.
  bool hasMessages_ = false;
};

// Sends a named message to every component of `target` that handles it; a missing receiver is fine.
void SendMessage(GameObject& target, const std::string& name, const MessageArg& arg = {});
// The same for `target` and all its active descendants.
void BroadcastMessage(GameObject& target, const std::string& name, const MessageArg& arg = {});

}  // namespace engine
