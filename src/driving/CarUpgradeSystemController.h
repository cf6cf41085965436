#pragma once
// The garage choices stored for a player car, applied once at the car's first frame: the engine stage
// as a rebuilt torque curve, the paint, the neon, the brake, suspension, exhaust and turbo stages as
// factors of the stock values, the drive type and the turbo model shown. The showroom cars and the car
// spawned in a race run it alike.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vdx_curve.h"

namespace vehicle {
class VDX_CarController;
}

namespace game {

class CarUpgradeSystemController : public engine::Component {
 public:
  std::string fakeCarName;                  // display name of the car (the car list's vehicle name)
  std::string carName;                      // key prefix of every stored value of this car (its model name)
  engine::Ref<engine::GameObject> turbo;    // parent of the turbo models; child i shows stage i (stage 5 reuses 4)
  engine::Ref<engine::GameObject> bodyMat;  // body mesh; its own material copy is painted
  engine::Ref<engine::GameObject> neonMat;  // neon mesh; its main colour is the underglow
  std::vector<vehicle::VDX_CurveKey> ks;    // keys of the torque curve as last rebuilt by Engine()

  // Engine layouts the car accepts (read by the engine-swap screen).
  bool inline4 = false, inline5 = false, inline6 = false;
  bool flat4 = false, flat5 = false, flat6 = false;
  bool rotary = false, v6 = false, v8 = false, v10 = false, v12 = false, w16 = false;

  // Applies every stored choice: engine, paint, neon, brake, suspension, drive type, exhaust, turbo.
  // The stage factors act on the car's current values, so this runs once per car object; later calls are refused.
  void Check();
  // Rebuilds the torque curve as the stored stock keys times "EngineUpgradeMultiplier"; safe to repeat
  // (the upgrade screen calls it after a new engine stage).
  void Engine();

  // True once Check() has applied the choices to this car object.
  bool checked() const { return checked_; }
  // The car controller on the same object, found on first use.
  vehicle::VDX_CarController* carController();

 protected:
  void Start() override;

 private:
  void Paint();
  void Neon();
  void Brake();
  void Suspension();
  void DriveTrain();
  void Exhaust();
  void Turbo();
  std::string Key(const char* suffix) const { return carName + suffix; }
  // The stored stage factor of `part` ("Engine" .. "Exhaust"), seeded to 1 when absent and held inside the
  // range of the part's stage factors (logged).
  float Multiplier(const char* part);

  engine::Ref<vehicle::VDX_CarController> car_;
  float r_ = 0, g_ = 0, b_ = 0, metallic_ = 0, smoothness_ = 0;  // the paint last applied
  bool checked_ = false;
};

}  // namespace game
