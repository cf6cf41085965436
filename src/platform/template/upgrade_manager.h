#pragma once
// The racing template's level-based upgrade manager on a car: levels 0..5 of engine, handling, brake and
// speed and a one-time nitrous, each applied to the car's stock value and stored per car (by the car
// object's name) under its own keys.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace vehicle {
class VDX_CarController;
}

namespace tmpl {

class UpgradeManager : public engine::Component {
 public:
  static constexpr int kMaxLevel = 5;
  float engineStep = 0.06f;    // = 0.06 of the stock torque per engine level
  float handlingStep = 0.08f;  // = 0.08 of the stock down force per handling level
  float brakeStep = 0.08f;     // = 0.08 of the stock brake torque per brake level
  float speedStep = 0.03f;     // = 0.03 of the stock top speed per speed level

  int engineLevel() const { return engine_; }
  int handlingLevel() const { return handling_; }
  int brakeLevel() const { return brake_; }
  int speedLevel() const { return speed_; }
  bool nosBought() const { return nos_; }

  // Each raises its kind by one level (never past 5), applies it to the car and stores it.
  void UpgradeEngine();
  void UpgradeHandling();
  void UpgradeBrake();
  void UpgradeSpeed();
  // Buys the nitrous once: the car gets its boost.
  void UpgradeNOS();

  // The first upgrade manager of the running scene (null when there is none).
  static UpgradeManager* Instance();

 protected:
  void Awake() override;

 private:
  vehicle::VDX_CarController* Car();
  std::string Key(const char* suffix) const;
  int Raise(int& level, const char* suffix);
  void Apply();

  engine::Ref<vehicle::VDX_CarController> car_;
  float stockTorque_ = 0, stockDownForce_ = 0, stockBrake_ = 0, stockSpeed_ = 0;
  int engine_ = 0, handling_ = 0, brake_ = 0, speed_ = 0;
  bool nos_ = false;
  bool stockTaken_ = false;
};

}  // namespace tmpl
