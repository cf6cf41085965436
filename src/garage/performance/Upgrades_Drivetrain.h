#pragma once
// A drive-type button of the upgrade screen (FWD 0, RWD 1, AWD 2): prices the type for the active car
// from the drive-type price table, and shows whether the car owns it and whether it is selected. Drive
// types have no lock: any type not selected can be tapped.
#include "garage/performance/StageButton.h"

namespace game {

class JSONReader_Drivetrain;
class TuningManager;

// "FWD", "RWD" or "AWD" for drive type 0, 1 or 2 ("" for any other).
const char* DriveTypeName(int type);

class Upgrades_Drivetrain : public StageButtonBase {
 public:
  engine::Ref<JSONReader_Drivetrain> carListDrivetrain;  // the drive-type price table
  engine::Ref<TuningManager> tuningManager;              // the price factors

  void PriceForCar() override;
  void Check() override;
};

}  // namespace game
