/*
 * Stores each pose relative to its parent and works out world values on demand by walking up the
 * parent links, so moving a parent writes nothing to its children. Setters of world values first
 * convert them into the parent's space. The setters and SetParent call Touch, which stamps the
 * transform from one process-wide counter and also advances the watch counters its marks select.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"

namespace engine {

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform* other) const {
  for (auto* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChild(Transform* c) { std::erase(children_, c); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A parent at or below this transform is refused: the cycle would make the walks up the parents
  // endless.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // The world pose has to be read before the link changes, since the same local values mean
  // another pose under the new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  ++parentChanges_;
  if (parent_) parent_->children_.push_back(this);
  if (watched_) Watch(parent_);  // the new parents' moves move it too
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  // Needed even after the setters above: localScale_ was written directly, and without keepWorld
  // nothing else has stamped the change.
  Touch();
  owner_->OnParentChanged();
}

// Backtracks among children of the same name: for "a/b", when the first "a" has no "b", the next
// "a" is tried.
Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto* c : children_) {
    if (c->owner_->name != head) continue;
    if (slash == std::string::npos) return c;
    if (auto* r = c->Find(path.substr(slash + 1))) return r;
  }
  return nullptr;
}

void Transform::Touch() {
  stamp_ = ++changeCount_;
  watchedChanges_ += watched_ ? 1 : 0;
  belowChanges_ += watchedBelow_ ? 1 : 0;
}

void Transform::WatchBelow(const Transform* t, const Transform* root) {
  if (t) t->watchedBelow_ = true;  // the pose itself counts even when it is the root
  for (t = t ? t->parent_ : nullptr; t && t != root; t = t->parent_) t->watchedBelow_ = true;
}

void Transform::Watch(const Transform* t) {
  // Can stop at the first watched transform because its parents are already marked; SetParent
  // keeps that true by marking a new parent's chain.
  for (; t && !t->watched_; t = t->parent_) t->watched_ = true;
}

void Transform::SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
void Transform::SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
void Transform::SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  Touch();
}

void Transform::SetRotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first, then offset, rotation and scale. With
// offset 1, no rotation and scale 2, world 7 gives (7 - 1) / 2 = 3. An axis scaled to about zero
// has no inverse and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : 0.f; };
  return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

}  // namespace engine
