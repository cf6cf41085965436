#pragma once
// The city's drag race: the race controller, the drag HUD with its tachometer, light tree, progress
// bars and shift button, the finish with its results panel, and the camera paths of the tracks.
#include "scenes/race_parts.h"

namespace game {
class DragMode_UI;
class DragMode_Finish;
}  // namespace game

namespace scenes {

// Call after the mission controller, the in-car HUD and the car effects: it wires their objects.
void AddDragRace(RaceScene& s);

// The drag HUD's objects on `canvas` (all under "DragHUD", inactive until a drag race shows it), with the
// HUD component on the gameplay panel object `panel`.
game::DragMode_UI* BuildDragHud(engine::World& w, engine::GameObject* canvas, engine::GameObject* panel);
// The drag results panel on `canvas` (inactive), wired to `finish`.
void BuildDragResults(engine::World& w, engine::GameObject* canvas, game::DragMode_Finish& finish);

}  // namespace scenes
