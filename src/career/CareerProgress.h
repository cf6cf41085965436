#pragma once
// The one chapter advance shared by a won mission, a won drag chapter and the level skip.
#include "career/LevelIndex.h"

namespace game {

class CareerProgress {
 public:
  // Moves the career on to the chapter after "ChapterIndex" when `allowed` is set, then clears it.
  // The kind of the next chapter decides which level id moves on. Returns true when it advanced.
  // After the last chapter there is no next row: "ChapterIndex" becomes 85 (the career is complete).
  // A mission chapter passed also stores its mission row as "CareerLevelNum" (the highest one so far).
  // While the career's stored state cannot be read (Held), nothing moves and false is returned.
  static bool AdvanceChapter(const LevelIndex& path, bool& allowed);
  // True (logged, naming `who`) while the career's guarded state cannot be read: a win then pays nothing
  // and moves nothing, so a game started without its key file cannot collect the same chapter again and again.
  static bool Held(const char* who);
  // "ChapterIndex" as the career reads it: a stored value below 0 (edited, or from a broken build) counts as 0.
  static int StoredChapter();
};

}  // namespace game
