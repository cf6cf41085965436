#pragma once
// The career's page of the menu: five season pages of chapter buttons, the current chapter's info panel
// and the start button's stored keys. Every visit recomputes everything from the stored career keys.
#include <string>
#include <vector>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
class Button;
}  // namespace ui

namespace game {

class LevelMan : public engine::Component {
 public:
  // Kind of a chapter; its name + "LevelID" is the key of the row the city scene plays.
  enum class LevelType { Career = 0, DragCareer = 1 };
  static const char* Name(LevelType t) { return t == LevelType::Career ? "Career" : "DragCareer"; }

  static constexpr int kSeasons = 5;

  // The live screen (set by the first screen created while none is live).
  static LevelMan* Instance();

  std::vector<engine::Ref<engine::GameObject>> levels;   // per season: the parent of its 17 chapter buttons, in order
  std::vector<engine::Ref<engine::GameObject>> seasons;  // the season pages, shown one at a time
  int seasonNo = 0;                                       // = 0; page shown, 0..4
  engine::Ref<engine::GameObject> leftButton, rightButton;  // previous and next page arrows
  engine::Ref<ui::Text> levelText;                        // panel title, "LEVEL n"
  // The panel's blocks by objective: drag race, score, near miss, distance (title, description, icon).
  engine::Ref<engine::GameObject> raceText, raceDescriptionText, raceIcon;
  engine::Ref<engine::GameObject> scoreText, scoreDescriptionText, scoreIcon;
  engine::Ref<engine::GameObject> overtakeText, overtakeDescriptionText, overtakeIcon;
  engine::Ref<engine::GameObject> distanceText, distanceDescriptionText, distanceIcon;
  engine::Ref<ui::Text> rewardText;                       // cash reward, "+1,500"
  engine::Ref<engine::GameObject> goldButton;             // season-end gold block
  engine::Ref<ui::Text> goldText;                         // season-end gold, "+2,500"
  engine::Ref<engine::GameObject> missionTitleText, missionButton, timeButton;  // mission target and time blocks
  engine::Ref<ui::Text> missionText;                      // mission target
  engine::Ref<ui::Text> timeText;                         // time limit, "90 S"
  engine::Ref<ui::Button> startButton;                    // made non-interactive once the career is complete
  engine::Ref<engine::GameObject> completeText;           // shown once every chapter is won
  const LevelManager* levelManager = nullptr;             // mission rows
  const Drag_LevelManager* drag_LevelManager = nullptr;   // drag rows: a drag chapter's reward
  const SeasonReward* seasonReward = nullptr;             // season-end gold

  // Sets up every chapter button, page by page, button 0 to 16.
  void UpdateAllLevelSeasons();
  // Fills the info panel for the current chapter.
  void CheckSeasonPanel();
  // Stores the mode and the level id to play; false (nothing stored) once the career is complete.
  bool StartButton();
  // Page arrows: next runs ButtonNext then RightButton, previous ButtonPrevious then LeftButton.
  void ButtonNext();
  void RightButton();
  void ButtonPrevious();
  void LeftButton();

  // True when every chapter is won ("ChapterIndex" past the last chapter).
  static bool CareerComplete();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPage(int page, bool on);
  void HideObjectiveBlocks();
  // Shows the season-end gold block with the gold of season 1..5 for a mission or a drag chapter.
  void ShowSeasonGold(int season, bool drag);
};

}  // namespace game
