#pragma once
// The city's career controller and what it drives: the result panel's mission objects, the drag start
// placements named by the track ids, the finish line and the drag opponents' car models.
#include "scenes/race_parts.h"

namespace scenes {

// Creates "LevelManager_City" with its tables, result panel objects on s.canvas and the drag placements.
// Call after AddRaceUi: it wires the results panel that AddRaceUi made.
void AddMissionController(RaceScene& s);
// Registers the opponent car prefabs of the drag pool (each once), tagged "DragCar".
void RegisterDragModels();

// Where the drag start placements stand: a straight +z stretch of the city road, on the left inner lane,
// with the longest track plus this run-off ahead clear of anything solid on the road.
inline constexpr float kDragStartX = -1.5f;  // = -1.5 (the player's start is 4 m to the right, on the asphalt)
inline constexpr float kDragStartZ = 40;     // = 40 m ahead of the free-drive spawn
inline constexpr float kDragRunOff = 300;    // = 300 m past the finish line

}  // namespace scenes
