/*
 * TweenScale finds or adds the object's ScaleTween and hands the request to Play, which stores the
 * move that Update then advances frame by frame.
 */
#include "platform/widgets/scale_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/world.h"

namespace widgets {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  if (ease == Ease::Linear) return t;
  // Half a cosine wave: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t));
}

void ScaleTween::Play(engine::Vec3 to, float seconds, Ease ease, Loop loop) {
  const bool same = running_ && to.x == to_.x && to.y == to_.y && to.z == to_.z && seconds == seconds_ && ease == ease_ &&
                    loop == loop_;
  if (same) return;
  from_ = transform().localScale();
  to_ = to;
  seconds_ = seconds;
  ease_ = ease;
  loop_ = loop;
  elapsed_ = 0;
  // Update divides by seconds_, so only a positive length may run.
  running_ = seconds > 0;
  if (!running_) transform().SetLocalScale(to);
}

void ScaleTween::Update() {
  if (!running_) return;
  elapsed_ += time().deltaTime;
  double u = elapsed_ / seconds_;
  if (loop_ == Loop::PingPong) {
    // PingPong folds progress over two legs: u = 3.25 leaves 1.25 after fmod, which becomes 0.75
    // on the way back.
    double leg = std::fmod(u, 2.0);
    u = leg <= 1 ? leg : 2 - leg;  // out, back, out again
  } else if (u >= 1) {
    transform().SetLocalScale(to_);  // lands exactly, so callers comparing against the target see it
    running_ = false;
    return;
  }
  transform().SetLocalScale(engine::Lerp(from_, to_, Evaluate(ease_, static_cast<float>(u))));
}

ScaleTween* TweenScale(engine::GameObject& target, engine::Vec3 to, float seconds, Ease ease, Loop loop) {
  auto* tween = target.GetComponent<ScaleTween>();
  if (!tween) tween = target.AddComponent<ScaleTween>();
  tween->Play(to, seconds, ease, loop);
  return tween;
}

}  // namespace widgets
