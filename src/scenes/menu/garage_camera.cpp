/*
 * Eases an Orbit rig from one pose to another. Frame and Release store a start and an end pose and
 * set t_ to 0; Update then moves the rig a step per frame until t_ reaches 1. Release does nothing
 * unless a Frame came before it.
 */
#include "scenes/menu/garage_camera.h"

#include <algorithm>
#include <cmath>

#include "frontend/Orbit.h"
#include "platform/engine/world.h"

namespace scenes {
namespace {

float LerpAngle(float a, float b, float t) {
  // The remainder lies between -180 and 180, so going from 350 to 10 degrees turns by 20, not back
  // by 340.
  const float d = std::remainder(b - a, 360.f);
  return a + d * t;
}

}  // namespace

GarageCamera::Shot GarageCamera::Current() const {
  Shot s{0, 0, 0, {}};
  if (auto* o = orbit.get()) {
    s.yaw = o->yaw();
    s.pitch = o->pitch();
    s.distance = o->distance;
  }
  if (pivot) s.target = pivot->transform().position();
  return s;
}

void GarageCamera::Frame(const Shot& shot) {
  from_ = Current();
  // Just the first of several shots in a row stores the pose, so a change of tab does not
  // overwrite the view to return to.
  if (!framed_) kept_ = from_;
  framed_ = true;
  to_ = shot;
  t_ = 0;
}

void GarageCamera::Release() {
  if (!framed_) return;
  from_ = Current();
  to_ = kept_;
  framed_ = false;
  t_ = 0;
}

void GarageCamera::Update() {
  game::Orbit* o = orbit.get();
  if (!o || t_ >= 1) return;
  t_ = std::min(1.f, t_ + time().unscaledDeltaTime / std::max(seconds, 0.01f));
  const float k = t_ * t_ * (3 - 2 * t_);
  // The rig reads its yaw and pitch back from the pose it is given; its own step then places the camera.
  o->transform().SetRotation(engine::Quat::Euler(from_.pitch + (to_.pitch - from_.pitch) * k, LerpAngle(from_.yaw, to_.yaw, k), 0));
  o->distance = from_.distance + (to_.distance - from_.distance) * k;
  o->ResetValues();
  if (pivot) pivot->transform().SetPosition(from_.target + (to_.target - from_.target) * k);
}

GarageCamera* GarageCameraOf(engine::World& w) {
  engine::GameObject* cam = w.FindIncludingInactive("Main Camera");
  auto* o = cam ? cam->GetComponent<game::Orbit>() : nullptr;
  if (!o) return nullptr;
  if (auto* g = cam->GetComponent<GarageCamera>()) return g;
  auto* g = cam->AddComponent<GarageCamera>();
  g->orbit = o;
  g->pivot = o->target;
  return g;
}

}  // namespace scenes
