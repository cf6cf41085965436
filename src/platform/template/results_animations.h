#pragma once
// The racing template's results-row effects, started by named messages sent down the results panel:
// "Animate" slides a row in from the side, "GetNumber" counts a number label up from 0 to what it shows.
// Both run on real time, so they play while the game is paused.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui/rect_transform.h"

namespace tmpl {

// Slides its widget in to where it stands when "Animate" arrives.
class SlideIn : public engine::Component {
 public:
  SlideIn();
  ui::Vec2 offset{-700, 0};  // = (-700, 0): start this far from the resting place
  float delay = 0;           // = 0 s before it moves (rows follow one another)
  float duration = 0.35f;    // = 0.35 s of real time, easing out

  void Animate();
  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  ui::Vec2 target_;
  float elapsed_ = 0;
  bool running_ = false;
};

// Counts its text up from 0 to the number it holds when "GetNumber" arrives, keeping its decimals.
class CountUp : public engine::Component {
 public:
  CountUp();
  float duration = 1;  // = 1 s of real time

  void GetNumber();
  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  std::string final_;
  double target_ = 0;
  int decimals_ = 0;
  float elapsed_ = 0;
  bool running_ = false;
};

}  // namespace tmpl
