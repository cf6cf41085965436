/*
 * Finds the track id of the coming drag race from the stored mode and row, then activates the path
 * objects that bear that name.
 */
#include "drag/DragMode_CameraPath.h"

#include <string>

#include "drag/DragTables.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

namespace game {

void DragMode_CameraPath::Start() {
  const std::string mode = engine::Prefs::GetString("GameMode");
  std::string track;
  if (mode == "DragCareer") {
    const int d = engine::GuardedPrefs::GetInt("DragCareerLevelID");
    // The stored row is checked before it is used as an index; a bad one leaves the paths as they
    // were.
    if (!dragModeCars || d < 0 || d >= static_cast<int>(dragModeCars->cars.size())) {
      engine::Log::Error("drag camera path: drag row {} is not in the drag opponents table", d);
      return;
    }
    track = dragModeCars->cars[static_cast<size_t>(d)].spawnPoint;
  } else if (mode == "QuickRace") {
    const int m = engine::GuardedPrefs::GetInt("QuickRaceLevel");
    if (!multiplayerDragRace || m < 0 || m >= static_cast<int>(multiplayerDragRace->matches.size())) {
      engine::Log::Error("drag camera path: quick-race match {} is not in the match table", m);
      return;
    }
    track = multiplayerDragRace->matches[static_cast<size_t>(m)].spawnPoint;
  } else {
    return;
  }
  // Paths are only switched on here, so the others must already be inactive in the scene.
  for (auto& path : cameraPath)
    if (path && path->name == track) path->SetActive(true);
}

}  // namespace game
