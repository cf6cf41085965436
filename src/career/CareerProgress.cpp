#include "career/CareerProgress.h"

#include <algorithm>

#include "platform/engine/guarded_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/saturate.h"

namespace game {

using engine::GuardedPrefs;
using engine::Prefs;

int CareerProgress::StoredChapter() { return std::max(0, Prefs::GetInt("ChapterIndex")); }

bool CareerProgress::Held(const char* who) {
  if (!GuardedPrefs::Held()) return false;
  engine::Log::Warning("{}: career progress cannot be read this session (the key file is missing); nothing is paid "
                       "and the career does not move on",
                       who);
  return true;
}

bool CareerProgress::AdvanceChapter(const LevelIndex& path, bool& allowed) {
  if (GuardedPrefs::Held()) {
    allowed = false;
    return false;
  }
  const int chapter = StoredChapter();
  for (size_t i = 0; i < path.levels.size(); ++i) {
    if (!allowed || path.levels[i].levelNo != chapter) continue;
    allowed = false;
    // The missions' season flags read the last mission row passed: row 9 ends season 1, row 19 season 2, ...
    if (path.levels[i].LevelType == "Mission")
      Prefs::SetInt("CareerLevelNum", std::max(Prefs::GetInt("CareerLevelNum"), path.levels[i].Index));
    if (i + 1 >= path.levels.size()) {
      // The last chapter won: nothing to read past the list; the career stands complete.
      Prefs::SetInt("ChapterIndex", chapter + 1);
      return true;
    }
    const auto& next = path.levels[i + 1];
    if (next.LevelType == "Drag") {
      // An absent id stays absent, so the first drag chapter plays drag row 0.
      if (GuardedPrefs::HasKey("DragCareerLevelID"))
        GuardedPrefs::SetInt("DragCareerLevelID", engine::SaturatingAdd(GuardedPrefs::GetInt("DragCareerLevelID"), 1));
      Prefs::SetString("GameMode", "DragCareer");
      GuardedPrefs::SetString("LevelTypeForManager", "Drag");
    } else {
      GuardedPrefs::SetInt("CareerLevelID", engine::SaturatingAdd(GuardedPrefs::GetInt("CareerLevelID"), 1));
      Prefs::SetString("GameMode", "Career");
      GuardedPrefs::SetString("LevelTypeForManager", "Mission");
    }
    Prefs::SetInt("ChapterIndex", chapter + 1);
    return true;
  }
  return false;
}

}  // namespace game
