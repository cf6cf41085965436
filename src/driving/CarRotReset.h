#pragma once
// The flip reset: a button offered once the car has come to (nearly) a stop, for example on its roof
// after a crash; pressing it stands the car upright a little above the road. The car's speed is sampled
// every 2 s; no button in drag career races and quick races.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ui {
class Button;
}
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

class CarRotReset : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;   // names the active player car; = the scene's when unset
  engine::Ref<vehicle::VDX_CarController> carController;  // the car watched, taken 1 s after the start
  engine::Ref<ui::Button> yourButton;                     // the reset button
  float speedThreshold = 3;                               // = 3 km/h: below it the button is offered; also the change that counts

  // Stands the watched car upright at x = -0.8, 3 m above where it is; bound to the button.
  void ResetButton();
  // The button is offered now.
  bool isButtonActive() const { return isButtonActive_; }

  // 1 s after the start: takes the active player car and its speed, then starts the sampling.
  engine::Routine Check();
  // Starts the sampling unless it runs already.
  void StartSpeedCheck();
  // Every 2 s: a speed that moved by speedThreshold or more since the last kept sample decides the button.
  engine::Routine CheckSpeedPeriodically();
  // Below speedThreshold the button is offered, otherwise withdrawn.
  void CheckButtonState(float currentSpeed);
  void OnCarStoppedOrSlowDown();  // offers the button
  void OnCarStartedMoving();      // withdraws it

 protected:
  void Start() override;

 private:
  void ShowButton(bool offered);
  float Speed();

  float lastCheckedSpeed_ = 0;
  float checkInterval_ = 2;  // = 2 s of game time between samples
  engine::RoutineHandle speedCheck_;
  bool isButtonActive_ = false;
};

}  // namespace game
