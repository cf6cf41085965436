#pragma once
// On-screen driving controls: pedal-like buttons with a held flag, a drag steering wheel and the gear
// buttons. Each reads its own pointer events (PointerHandlers on the same object, added when missing).
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace ui {
class PointerHandlers;
}

namespace vehicle {

// A pedal or button (gas, brake, left, right, handbrake, nitrous). While `pressing` is set the package
// treats it as held; `input` follows it at the settings' button sensitivity.
class VDX_UIController : public engine::Component {
 public:
  bool pressing = false;   // held; set on press, cleared on release and whenever enabled or disabled
  float input = 0;         // 0..1, eased toward the held state
  bool instant = false;    // = false; true: input jumps to the held state (pedals of a drag race)

  // Pointer events, also callable from code and tests.
  void OnPress() { pressing = true; }
  void OnRelease() { pressing = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ui::PointerHandlers* handlers_ = nullptr;
  engine::EventToken down_ = 0, up_ = 0;
};

// A steering wheel dragged round by a finger; `input` is its angle over the maximum, -1..1.
class VDX_UISteeringWheel : public engine::Component {
 public:
  float maximumSteeringAngle = 200;  // = 200 degrees either way for full lock
  float wheelReleasedSpeed = 300;    // = 300 degrees per second back to centre when let go
  float steeringWheelAngle = 0;      // degrees, positive to the right
  float input = 0;                   // -1..1
  bool pressed = false;              // a finger is on it

  void OnPress() { pressed = true; }
  void OnRelease() { pressed = false; }
  // Sets the wheel's angle while it is held (from a drag).
  void SetAngle(float degrees);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Drag();
  ui::PointerHandlers* handlers_ = nullptr;
  engine::EventToken down_ = 0, up_ = 0;
  int touchId_ = -1;
  float lastTouchAngle_ = 0;
};

// A shift button: shifts the active player vehicle up or down when clicked.
class VDX_UIGearButton : public engine::Component {
 public:
  int gearDirection = 1;  // = 1 shift up; -1 shift down

  // The click: shifts the player's car.
  void OnClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ui::PointerHandlers* handlers_ = nullptr;
  engine::EventToken click_ = 0;
};

}  // namespace vehicle
