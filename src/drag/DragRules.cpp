/*
 * Holds the drag race's pure calculations: the clock text, the rpm windows that rate a shift, the
 * camera curves and the track progress. The functions keep no state, so the display and the rating
 * agree when given the same rpm and gear.
 */
#include "drag/DragRules.h"

#include <cmath>

#include "platform/engine/format.h"

namespace game::drag {

std::string RaceClock(float seconds) {
  const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  const long long minutes = static_cast<long long>(s / 60);
  const int secs = static_cast<int>(std::fmod(s, 60.0));
  // Digits are cut, not rounded: 83.456 s gives "01:23.45".
  const int hundredths = static_cast<int>(std::fmod(s * 100.0, 100.0));
  return engine::fmtn::TwoDigits(static_cast<int>(minutes)) + ":" + engine::fmtn::TwoDigits(secs) + "." +
         engine::fmtn::TwoDigits(hundredths);
}

// Keeps the integer divisions by the gear count from dividing by zero.
int GearsOrOne(int totalGears) { return totalGears < 1 ? 1 : totalGears; }

bool InNearWindow(float rpm, float shiftUpRpm) { return rpm >= shiftUpRpm - 1000 && rpm <= shiftUpRpm + 1000; }

float PerfectUpper(float shiftUpRpm, int totalGears, int gear) {
  // Gears count from 0 and each one lowers the limit: with six gears the step is 116, so gear 0
  // allows +616 and gear 3 +268.
  const int bracket = 500 - (700 / GearsOrOne(totalGears)) * (gear - 1);
  return shiftUpRpm + static_cast<float>(bracket);
}

bool InPerfectWindow(float rpm, float shiftUpRpm, int totalGears, int gear) {
  return rpm >= shiftUpRpm - 500 && rpm <= PerfectUpper(shiftUpRpm, totalGears, gear);
}

bool InTipWindow(float rpm, float shiftUpRpm, int totalGears, int gear) {
  return rpm >= shiftUpRpm - 500 && rpm <= PerfectUpper(shiftUpRpm, totalGears, gear + 1);
}

GearLabel GearLabelOf(int gear) {
  switch (gear) {
    case 0: return {"1", "ST"};
    case 1: return {"2", "ND"};
    case 2: return {"3", "RD"};
    default: return {std::to_string(gear + 1), "TH"};
  }
}

float NosKickFov(float t) {
  if (t <= 1) return 50 + 15 * t;
  if (t <= kNosKickEnd) return 65 - 5 * (t - 1);
  return kRestFov;
}

float PerfectKickFov(float t) {
  if (t <= 0.1f) return 50 + 20 * t;
  if (t <= kPerfectKickEnd) return 52 - 20 * (t - 0.1f);
  return kRestFov;
}

float BadKickFov(float t) {
  if (t <= 0.2f) return 50 - 20 * t;
  if (t <= kBadKickEnd) return 46 + 20 * (t - 0.2f);
  return kRestFov;
}

float ProgressFill(float z, float start, float finish) {
  const float span = finish - start;
  // A zero, infinite or NaN span yields 0. The result is not clamped: a car behind the start gets
  // a negative value.
  if (!(span != 0) || !std::isfinite(span)) return 0;
  const float f = (z - start) / span;
  return std::isnan(f) ? 0.f : f;
}

}  // namespace game::drag
