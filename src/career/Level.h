#pragma once
// One chapter button of the level-select screen: locked, won or current from the stored "ChapterIndex";
// the current one writes the career keys the city scene reads.
#include <string>

#include "career/LevelIndex.h"
#include "career/LevelMan.h"
#include "drag/DragTables.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace game {

class KX_MainMenuHandler;

class Level : public engine::Component {
 public:
  LevelMan::LevelType levelType = LevelMan::LevelType::Career;  // recomputed from the chapter list by Set
  int levelIndex = 0;                                           // row in its kind's list; recomputed by Set
  int chapterIndex = 0;                                         // chapter number 0..84 shown here
  engine::Ref<engine::GameObject> lockedImage, checkedImage, raceImage;  // lock, won check mark, drag-race image
  // Objective-kind images of a mission chapter.
  engine::Ref<engine::GameObject> distanceImage, overtakeImage, scoreImage, highSpeedImage;
  engine::Ref<engine::GameObject> circle;                       // current-chapter marker: child 6 of "Modes"
  engine::Ref<ui::Text> levelTitleText;                         // objective kind or drag opponent
  bool isUnlocked = false;                                      // kept for the scene; not read
  const LevelManager* levels = nullptr;                         // mission rows
  KX_MainMenuHandler* mainMenuHandler = nullptr;                // kept for the scene; not read
  const LevelIndex* levelIndexType = nullptr;                   // chapter list
  const DragMode_Cars* dragCars = nullptr;                      // drag opponents: a drag chapter's title
  engine::Ref<engine::Component> pulseEffect;                   // the button's pulse, switched on when current

  // Kind, row and state of this button; the current chapter also stores its keys.
  void Set();
  // Stores the level id of this chapter's kind and its "GameMode".
  void OnClickLevel();

 protected:
  void Start() override;

 private:
  const LevelManager::Levels* MissionRow() const;
  void SetInteractive(bool on);
};

}  // namespace game
