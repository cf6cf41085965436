/*
 * Keeps the latest player input in one shared state that all the calls go through. Writers push
 * axis values, button changes, tilt and touches, and readers poll them. A name that was not
 * written reads as zero or false, and polling does not create it. Edge flags last until EndFrame,
 * so that must run after the frame's readers.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {
struct Button {
  bool held = false, pressed = false, released = false;
  bool pressedPending = false, releasedPending = false;  // set since the last EndFrame
};
struct State {
  std::unordered_map<std::string, float> axes;
  std::unordered_map<std::string, Button> buttons;
  Vec3 acceleration{0, -1, 0};
  std::vector<Touch> touches;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

float Input::Axis(const std::string& name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
  // NaN would pass through std::clamp unchanged, and the mouse branch has no clamp at all.
  if (!std::isfinite(value)) value = 0;
  // Mouse axes are this frame's movement, any size either way; the driving axes are pedal and wheel ranges.
  if (name.rfind("Mouse ", 0) == 0) {
    S().axes[name] = value;
    return;
  }
  // Only "Steer" has a negative side: -0.3 stays -0.3 there but becomes 0 for "Brake".
  float lo = name == "Steer" ? -1.f : 0.f;
  S().axes[name] = std::clamp(value, lo, 1.f);
}

void Input::Press(const std::string& name) {
  auto& b = S().buttons[name];
  // A repeated press while held raises no new edge.
  if (b.held) return;
  b.held = true;
  b.pressed = true;
}

void Input::Release(const std::string& name) {
  auto& b = S().buttons[name];
  if (!b.held) return;
  b.held = false;
  b.released = true;
}

bool Input::Held(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.held;
}
bool Input::Pressed(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.pressed;
}
bool Input::Released(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.released;
}

Vec3 Input::Acceleration() { return S().acceleration; }
void Input::SetAcceleration(Vec3 a) { S().acceleration = a; }
const std::vector<Touch>& Input::Touches() { return S().touches; }
void Input::SetTouches(std::vector<Touch> t) { S().touches = std::move(t); }

void Input::EndFrame() {
  // held is kept, so a button still down stays down. A tap pressed and released within one frame
  // shows both edges until here.
  for (auto& [n, b] : S().buttons) b.pressed = b.released = false;
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
