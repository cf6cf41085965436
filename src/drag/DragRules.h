#pragma once
// The drag race's pure rules: the race clock text, the shift windows over the rpm, the gear labels and
// the camera kicks' field of view over their clocks. Kept apart from the components so each rule is
// plain arithmetic that the HUD, the finish and the tests share.
#include <string>

namespace game::drag {

// "{0:00}:{1:00}.{2:00}": whole minutes, whole seconds within the minute, whole hundredths (all cut down).
std::string RaceClock(float seconds);

// A gearbox with fewer than one gear counts as one, so the window arithmetic never divides by zero.
int GearsOrOne(int totalGears);
// U - 1000 .. U + 1000, both ends included.
bool InNearWindow(float rpm, float shiftUpRpm);
// Upper end of the rating's perfect window: U + (500 - (700 div T) x (g - 1)), the bracket an integer.
float PerfectUpper(float shiftUpRpm, int totalGears, int gear);
// U - 500 .. PerfectUpper, both ends included.
bool InPerfectWindow(float rpm, float shiftUpRpm, int totalGears, int gear);
// The needle tip's window: like the perfect window but its bracket uses g, not g - 1 (one step narrower).
bool InTipWindow(float rpm, float shiftUpRpm, int totalGears, int gear);

// The HUD's gear label from a 0-based gear index: ("1", "ST"), ("2", "ND"), ("3", "RD"), then g + 1 and "TH".
struct GearLabel {
  std::string number, suffix;
};
GearLabel GearLabelOf(int gear);

// Field of view of the three camera kicks at clock t (s); each ends at the resting 50.
inline constexpr float kRestFov = 50;
float NosKickFov(float t);        // 50 -> 65 over 1 s, back to 50 over 3 s
float PerfectKickFov(float t);    // 50 -> 52 -> 50 in 0.2 s
float BadKickFov(float t);        // 50 -> 46 -> 50 in 0.4 s
inline constexpr float kNosKickEnd = 4, kPerfectKickEnd = 0.2f, kBadKickEnd = 0.4f;

// A progress bar's fill for a car at z: (z - start) / (finish - start); 0 for a zero span or any NaN.
float ProgressFill(float z, float start, float finish);

}  // namespace game::drag
