#pragma once
// Keyboard and game controller onto the game's named inputs (engine::Input). Axes are written only when
// the devices change them, so on-screen pedals and scripts that write the same axes are not overridden
// every frame; buttons press and release on the key's edges.
#include <array>
#include <string_view>

#include "platform/engine/math.h"

namespace desktop {

// Keys that drive the game, whatever the keyboard layout calls them.
enum class Key { W, A, S, D, Up, Down, Left, Right, Space, N, E, Q, Escape, C, H, Count };
// Controller axes and buttons the game uses (south = A on most pads, north = Y).
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger, Count };
enum class PadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back, LeftStick, Count };

class InputMapper {
 public:
  // = 0.15 of the stick's travel ignored around the centre
  static constexpr float kStickDeadZone = 0.15f;

  // A key went down or up (repeats of a held key are ignored).
  void KeyDown(Key k);
  void KeyUp(Key k);
  // Axis in -1..1 (sticks) or 0..1 (triggers).
  void PadAxisMoved(PadAxis a, float value);
  // A controller button went down or up.
  void PadButtonDown(PadButton b);
  void PadButtonUp(PadButton b);
  // Everything let go (focus lost, controller removed); the buttons held are released.
  void ReleaseAll();
  // Writes the axes whose device value changed since the last call.
  void Apply();
  // Gravity in the controller's axes (m/s^2, as the sensor reports it) as engine::Input's tilt.
  static void SetGravity(engine::Vec3 accelerometer);

  // What the devices ask for now: the stronger of key and trigger (0..1), key plus stick for steering (-1..1).
  float throttle() const;
  float brake() const;
  float steer() const;

 private:
  bool Held(Key k) const { return keys_[static_cast<size_t>(k)]; }
  bool Pad(PadButton b) const { return pad_[static_cast<size_t>(b)]; }
  // Another key or controller button standing for the same game button is still down.
  bool StillHeld(std::string_view button) const;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> pad_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes_{};
  float written_[5] = {0, 0, 0, 0, 0};  // Throttle, Brake, Steer, Handbrake, Nitrous as last written
};

}  // namespace desktop
