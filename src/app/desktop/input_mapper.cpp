/*
 * Keeps the up or down state of keys and pad buttons and the latest pad axis values, and turns
 * them into the game's named inputs. Button edges go to engine::Input at once from the down and up
 * handlers, while axis values wait until Apply works them out from the stored state. Several
 * devices can hold one game button, so a release is sent only when the last of them lets go.
 */
#include "app/desktop/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"

namespace desktop {
namespace {

// The button a key or controller button stands for, or null for an axis key.
const char* KeyButton(Key k) {
  switch (k) {
    case Key::E: return "ShiftUp";
    case Key::Q: return "ShiftDown";
    case Key::Escape: return "Pause";
    case Key::C: return "Camera";
    case Key::H: return "Horn";
    default: return nullptr;
  }
}

const char* PadButtonName(PadButton b) {
  switch (b) {
    case PadButton::RightShoulder: return "ShiftUp";
    case PadButton::LeftShoulder: return "ShiftDown";
    case PadButton::Start: return "Pause";
    case PadButton::North: return "Camera";
    case PadButton::East: return "Horn";
    default: return nullptr;
  }
}

}  // namespace

void InputMapper::KeyDown(Key k) {
  if (k == Key::Count || Held(k)) return;
  keys_[static_cast<size_t>(k)] = true;
  if (const char* b = KeyButton(k)) engine::Input::Press(b);  // a second device pressing it changes nothing
}

void InputMapper::KeyUp(Key k) {
  if (k == Key::Count || !Held(k)) return;
  keys_[static_cast<size_t>(k)] = false;
  // The flag is cleared above first; otherwise StillHeld would find this very key and the button
  // would never be released.
  if (const char* b = KeyButton(k); b && !StillHeld(b)) engine::Input::Release(b);
}

void InputMapper::PadAxisMoved(PadAxis a, float value) {
  // A NaN would pass through clamp and make steer() NaN, which differs from any written value, so
  // Apply would write it on each call. The last good value stays instead.
  if (a == PadAxis::Count || !std::isfinite(value)) return;
  axes_[static_cast<size_t>(a)] = std::clamp(value, -1.f, 1.f);
}

void InputMapper::PadButtonDown(PadButton b) {
  if (b == PadButton::Count || Pad(b)) return;
  pad_[static_cast<size_t>(b)] = true;
  if (const char* n = PadButtonName(b)) engine::Input::Press(n);
}

void InputMapper::PadButtonUp(PadButton b) {
  if (b == PadButton::Count || !Pad(b)) return;
  pad_[static_cast<size_t>(b)] = false;
  if (const char* n = PadButtonName(b); n && !StillHeld(n)) engine::Input::Release(n);
}

bool InputMapper::StillHeld(std::string_view button) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (const char* b = KeyButton(static_cast<Key>(i)); keys_[i] && b && button == b) return true;
  for (size_t i = 0; i < pad_.size(); ++i)
    if (const char* b = PadButtonName(static_cast<PadButton>(i)); pad_[i] && b && button == b) return true;
  return false;
}

// Goes through the up handlers so that the engine gets its releases. The zeroed axes reach it only
// with the next Apply.
void InputMapper::ReleaseAll() {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i]) KeyUp(static_cast<Key>(i));
  for (size_t i = 0; i < pad_.size(); ++i)
    if (pad_[i]) PadButtonUp(static_cast<PadButton>(i));
  axes_.fill(0);
}

float InputMapper::throttle() const {
  float key = Held(Key::W) || Held(Key::Up) ? 1.f : 0.f;
  // The lower bound of 0 drops the negative half that PadAxisMoved lets through.
  return std::max(key, std::clamp(axes_[static_cast<size_t>(PadAxis::RightTrigger)], 0.f, 1.f));
}

float InputMapper::brake() const {
  float key = Held(Key::S) || Held(Key::Down) ? 1.f : 0.f;
  return std::max(key, std::clamp(axes_[static_cast<size_t>(PadAxis::LeftTrigger)], 0.f, 1.f));
}

float InputMapper::steer() const {
  // Opposite keys held together cancel to 0.
  float key = static_cast<float>((Held(Key::D) || Held(Key::Right)) - (Held(Key::A) || Held(Key::Left)));
  float x = axes_[static_cast<size_t>(PadAxis::LeftX)];
  // Past the dead zone the stick runs the whole range again, so full lock stays reachable.
  float stick = std::fabs(x) <= kStickDeadZone ? 0.f : std::copysign((std::fabs(x) - kStickDeadZone) / (1 - kStickDeadZone), x);
  // A stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5; with D also held the sum of 1.5 is cut to
  // 1.
  return std::clamp(key + stick, -1.f, 1.f);
}

void InputMapper::Apply() {
  const float values[5] = {throttle(), brake(), steer(), Held(Key::Space) || Pad(PadButton::South) ? 1.f : 0.f,
                           Held(Key::N) || Pad(PadButton::West) ? 1.f : 0.f};
  static const char* const names[5] = {"Throttle", "Brake", "Steer", "Handbrake", "Nitrous"};
  for (int i = 0; i < 5; ++i)
    if (values[i] != written_[i]) {
      engine::Input::SetAxis(names[i], values[i]);
      written_[i] = values[i];
    }
}

void InputMapper::SetGravity(engine::Vec3 a) {
  // The sensor reads the push that holds it up; the game wants the pull of gravity, with |g| = 1.
  float m = a.Magnitude();
  // Written as a negation so that NaN is rejected too. A reading of (0, 9.81, 0) passes and
  // becomes (0, -1, 0).
  if (!(m > 0.5f) || !std::isfinite(m)) return;
  engine::Input::SetAcceleration(a * (-1.f / m));
}

}  // namespace desktop
