#pragma once
// Scale animations of UI elements on game time: a one-shot move to a target scale, or an endless
// back-and-forth pulse. One tween runs per object; starting another on it replaces the running one.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace widgets {

enum class Ease { Linear, InOutSine };
enum class Loop { Once, PingPong };  // PingPong runs until stopped or replaced

// Eased progress for t in 0..1 (clamped).
float Evaluate(Ease ease, float t);

// The running scale tween of one object. Added to the object by TweenScale; pauses with game time.
class ScaleTween : public engine::Component {
 public:
  // Starts a move of the local scale from its current value to `to` over `seconds`. A tween on the
  // object with the same target, length, easing and loop keeps running (so a caller may ask every
  // frame); any other running tween is replaced. Seconds <= 0 set the scale at once.
  void Play(engine::Vec3 to, float seconds, Ease ease = Ease::InOutSine, Loop loop = Loop::Once);
  // Stops where it is.
  void Stop() { running_ = false; }
  bool running() const { return running_; }
  engine::Vec3 target() const { return to_; }

 protected:
  void Update() override;

 private:
  engine::Vec3 from_{1, 1, 1}, to_{1, 1, 1};
  float seconds_ = 0;
  double elapsed_ = 0;
  Ease ease_ = Ease::InOutSine;
  Loop loop_ = Loop::Once;
  bool running_ = false;
};

// Tweens `target`'s local scale to `to` (see ScaleTween::Play); returns the object's tween.
ScaleTween* TweenScale(engine::GameObject& target, engine::Vec3 to, float seconds, Ease ease = Ease::InOutSine,
                       Loop loop = Loop::Once);

}  // namespace widgets
