#pragma once
// Player input as named actions, written by the window (keyboard, controller, touch) or by scenarios,
// read by the on-screen controls and the game. Names: "Throttle", "Brake", "Handbrake", "Nitrous" (0..1),
// "Steer" (-1..1), the mouse's "Mouse X", "Mouse Y", "Mouse ScrollWheel" (this frame's movement, unbounded),
// and the buttons "ShiftUp", "ShiftDown", "Pause", "Camera", "Horn", "Mouse0" (left), "Mouse1" (right).
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int id = 0;
  float x = 0, y = 0;  // canvas units, origin bottom-left
  float dx = 0, dy = 0;  // movement since the last frame
  float deltaTime = 1.f / 60;  // seconds since the touch last changed
  Phase phase = Phase::Began;
};

class Input {
 public:
  static float Axis(const std::string& name);
  static void SetAxis(const std::string& name, float value);
  // A button: held between Press and Release; Pressed/Released stay true until the end of the next frame's LateUpdate.
  static void Press(const std::string& name);
  static void Release(const std::string& name);
  static bool Held(const std::string& name);
  static bool Pressed(const std::string& name);
  static bool Released(const std::string& name);

  // Device tilt (gravity in device axes, |g| = 1), from a controller's gyro where present. = (0, -1, 0)
  static Vec3 Acceleration();
  static void SetAcceleration(Vec3 a);

  static const std::vector<Touch>& Touches();
  static void SetTouches(std::vector<Touch> touches);

  // Ends the frame for edge flags (the world calls it after LateUpdate).
  static void EndFrame();
  // Everything released and zero (tests, scene changes).
  static void Reset();
};

}  // namespace engine
