#pragma once
// A scene object: name, tag, layer, active flag, transform and the components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class World;
class Component;
struct RoutineState;

class GameObject : public Object {
  // First: the world (every query and clock read goes through it), the flags and the transform's pose
  // share as few cache lines as they can.
  World* world_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;   // set when the object joins the world
  bool pendingActivation_ = false;   // built inside a batch; callbacks wait for the batch to close
  bool destroyPending_ = false;
  bool survivesLoad_ = false;
  int sceneHandle_ = 0;
  Transform transform_;

 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes the own active flag; components below get OnEnable/OnDisable (and Awake on first activation).
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // Marked to survive scene loads (only roots can be).
  bool survivesLoad() const { return survivesLoad_; }
  // True from Destroy until the end of the frame, when it is really destroyed.
  bool destroyPending() const { return destroyPending_; }
  int sceneHandle() const { return sceneHandle_; }
  // Creation order across the process: earlier objects have smaller serials.
  std::uint64_t serial() const { return serial_; }

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // First component of type T on this object (including disabled ones), or null.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDetached(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDetached(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth-first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* c : transform_.children())
      if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then ancestors.
  template <typename T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  bool IsDetached(const Component* c) const;
  void OnParentChanged();
  void RefreshActive();
  // After a change of the active or destroy flag: each component's own copy of isActiveAndEnabled.
  void RefreshComponents();
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto* ch : transform_.children()) ch->gameObject().CollectInChildren(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t serial_;
  // Routines started by this object's components, so that switching it off stops them without a look at
  // every routine of the world (a showroom switches off a car per list row).
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

// Switches a referenced object on or off; an empty reference (unset, or destroyed) is skipped.
inline void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace engine
