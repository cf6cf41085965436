#pragma once
// The in-car part of the race HUD: the tachometer block and the car's own buttons.
#include "scenes/race_parts.h"

namespace scenes {

// Tachometer (rpm gauge, leading zeros of the speed, unit, gear, aid lamps), the shift-up button, the
// automatic accelerator, the headlight, indicator and hazard buttons and the nitrous press on the
// scene's canvas, beside what AddRaceUi laid out. Call after AddRaceUi; missing pieces are skipped.
void AddInCarHud(RaceScene& s);

}  // namespace scenes
