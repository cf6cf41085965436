#pragma once
// Position, rotation and scale of an object, relative to its parent, and its ordered children.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child at position i, or null outside the range.
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Position among the parent's children.
  int GetSiblingIndex() const;
  // Re-parents; keepWorld keeps the world pose (as when moving an object in an editor).
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform* Find(const std::string& path) const;  // child by name or slash path, inactive included
  bool IsChildOf(const Transform* other) const;    // self counts

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  // Local pose in one change (a wheel model placed every frame).
  void SetLocalPositionAndRotation(Vec3 p, Quat q);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // Both at once: one change for the children and the watchers, not two.
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
  void LookAt(Vec3 target, Vec3 up = Vec3::Up()) { SetRotation(Quat::LookRotation(target - position(), up)); }

  // Changes on every change of this transform or an ancestor (compare for equality); physics and rendering read
  // it to pick up moves made by code. Read up the parents, so a move costs the same however many children follow.
  std::uint64_t version() const {
    std::uint64_t v = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) v = v < p->stamp_ ? p->stamp_ : v;
    return v;
  }
  // Changes of any transform in the process so far: one compare tells the physics that nothing moved.
  static std::uint64_t ChangeCount() { return changeCount_; }
  // Re-parentings in the process so far: which body a moved collider rides can only change after one.
  static std::uint64_t ParentChangeCount() { return parentChanges_; }
  // Marks `t` and its parents watched (the physics world's members): their changes are counted apart.
  static void Watch(const Transform* t);
  // Changes of watched transforms so far: when it has not moved, no watched version has either.
  static std::uint64_t WatchedChangeCount() { return watchedChanges_; }
  // Marks `t` and its parents below `root` (a pose kept relative to `root`, like a wheel's mount in its car):
  // their own changes are counted apart, so the keeper composes it again only after one.
  static void WatchBelow(const Transform* t, const Transform* root);
  // Changes of transforms marked by WatchBelow so far.
  static std::uint64_t BelowChangeCount() { return belowChanges_; }

 private:
  friend class GameObject;
  friend class World;
  void Touch();
  void DetachChild(Transform* c);

  // The parent link, the pose and the stamp side by side: what every pose read walks through.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t stamp_ = 0;  // ChangeCount() at this transform's own last change
  mutable bool watched_ = false;  // watched, or a parent of one; a watched transform's parents all are (never cleared)
  mutable bool watchedBelow_ = false;  // marked by WatchBelow (never cleared)
  std::vector<Transform*> children_;
  static inline std::uint64_t changeCount_ = 0;
  static inline std::uint64_t parentChanges_ = 0;
  static inline std::uint64_t watchedChanges_ = 0;
  static inline std::uint64_t belowChanges_ = 0;
};

}  // namespace engine
