/*
 * Builds the career screen as a hidden panel and connects it to its controller. AddLevelSelect
 * makes the LevelMan controller first; AddSeasonPages and AddInfoPanel then create the widgets and
 * store pointers to them in its fields. Each chapter button carries a Level component with its
 * chapter number and the shared data tables. Presses run lambdas that call the controller, the
 * Level or the menu handler, so those objects must live as long as the buttons. AddLoadingScreen
 * stands apart and shares just the handler.
 */
#include "scenes/level_select_setup.h"

#include <string>

#include "career/Level.h"
#include "career/LevelIndex.h"
#include "career/LevelMan.h"
#include "frontend/KX_MainMenuHandler.h"
#include "frontend/ScaleButton.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"

namespace scenes {
namespace {

using engine::Color;
using namespace menu;  // the menu palette

// One chapter button: number caption, title, lock, and the "Modes" group whose 7th child is the marker.
void AddChapterButton(engine::World& w, engine::GameObject* parent, int chapter, Box box, const game::LevelIndex* path,
                      const game::LevelManager* missions, game::KX_MainMenuHandler* handler) {
  // Names and captions count from 1, chapterIndex from 0: chapter 0 is Level1. No click action is
  // passed here because the Level it must call does not exist yet; the listener is added further
  // down.
  const std::string id = "Level" + std::to_string(chapter + 1);
  auto* button = MakeButton(w, parent, id, std::to_string(chapter + 1), box, nullptr, kCard);
  auto* o = &button->gameObject();
  auto* level = o->AddComponent<game::Level>();
  level->chapterIndex = chapter;
  level->levels = missions;
  level->levelIndexType = path;
  level->mainMenuHandler = handler;
  level->dragCars = game::DragMode_Cars::Instance();
  // The title is set before the screen's set-up runs, so the button starts with its own row.
  if (path && chapter < static_cast<int>(path->levels.size())) {
    // A chapter past the end of the table, or a missing table, skips this and keeps the
    // component's defaults. Any LevelType other than the exact text Drag counts as Career.
    const auto& row = path->levels[static_cast<size_t>(chapter)];
    level->levelIndex = row.Index;
    level->levelType = row.LevelType == "Drag" ? game::LevelMan::LevelType::DragCareer : game::LevelMan::LevelType::Career;
  }
  // The current chapter pulses to 1.2 times its size about its middle, so it stays clear of its neighbours.
  auto* rect = o->GetComponent<ui::RectTransform>();
  // Moving the pivot from the lower left corner to the middle needs the position moved by half the
  // size too. A 170 by 195 card at 10, 490 goes to 95, 587.5 and stays where it was drawn.
  rect->anchoredPosition = rect->anchoredPosition + rect->size * 0.5f;
  rect->pivot = {0.5f, 0.5f};
  level->pulseEffect = o->AddComponent<game::ScaleButton>();
  level->pulseEffect->SetEnabled(false);  // the current chapter switches its pulse on
  button->onClick.AddListener([level] { level->OnClickLevel(); });
  level->levelTitleText = Label(w, o, id + "Title", "", {0, 10, box.w, 40}, 24, kDim);

  // The five mode icons share this one 60 by 60 box, so they start hidden, and two shown together
  // would cover each other.
  auto* modes = UiNode(w, o, "Modes", {box.w / 2 - 30, box.h - 70, 60, 60});
  const Box icon{0, 0, 60, 60};
  // Creation order sets the child index: the images up to CheckedImage take 0 to 5, which leaves 6
  // for Circle. A new icon has to go after Circle or the marker's index shifts.
  level->distanceImage = Hidden(&Icon(w, modes, id + "DistanceImage", "distance", icon, kCash)->gameObject());
  level->overtakeImage = Hidden(&Icon(w, modes, id + "OvertakeImage", "overtake", icon, kCash)->gameObject());
  level->scoreImage = Hidden(&Icon(w, modes, id + "ScoreImage", "score", icon, kCash)->gameObject());
  level->highSpeedImage = Hidden(&Icon(w, modes, id + "HighSpeedImage", "high_speed", icon, kCash)->gameObject());
  level->raceImage = Hidden(&Icon(w, modes, id + "RaceImage", "race", icon, kGold)->gameObject());
  // The done tick takes the padlock's corner, clear of the flag a drag chapter keeps showing.
  level->checkedImage = Hidden(&Icon(w, modes, id + "CheckedImage", "check", {box.w / 2 - 22, 20, 44, 44}, kCash)->gameObject());
  Hidden(&Panel(w, modes, id + "Circle", {-10, -10, 80, 80}, {1, 0.8f, 0.2f, 0.35f})->gameObject());  // child 6
  // The padlock hangs on the button, not on Modes, and starts visible. At 118, 145 it covers the
  // same spot as the tick, which sits at 63, 20 inside Modes at 55, 125.
  level->lockedImage = &Icon(w, o, id + "LockedImage", "padlock", {box.w - 52, box.h - 50, 44, 44}, {1, 0.35f, 0.35f, 1})
                            ->gameObject();
}

void AddSeasonPages(engine::World& w, engine::GameObject* screen, game::LevelMan* man, game::KX_MainMenuHandler* handler) {
  const auto* path = game::LevelIndex::instance();
  const auto* missions = game::LevelManager::instance();
  for (int s = 0; s < game::LevelMan::kSeasons; ++s) {
    const std::string n = std::to_string(s + 1);
    auto* page = UiNode(w, screen, "SeasonPage" + n, {40, 100, 1200, 780});
    Label(w, page, "SeasonPage" + n + "Title", "SEASON " + n, {0, 720, 1200, 60}, 48, kGold);
    auto* grid = UiNode(w, page, "SeasonLevels" + n, {0, 0, 1200, 700});
    for (int i = 0; i < game::LevelIndex::kChaptersPerSeason; ++i) {
      // Six columns, filled from the top row down, as y grows upwards: i = 7 gives column 1, row 1
      // and a box at 208, 255. The last column ends at 1170, inside the 1200 wide grid.
      const int col = i % 6, row = i / 6;
      // Gaps wider than a tenth of a card each way: the pulsing card never reaches the next one, the title
      // above or the arrows below.
      AddChapterButton(w, grid, s * game::LevelIndex::kChaptersPerSeason + i,
                       {10.f + col * 198.f, 490.f - row * 235.f, 170, 195}, path, missions, handler);
    }
    // Both lists grow by one per season, so one index finds a season's page and its grid. The
    // pages lie in the same place, so all but the first are switched off.
    man->seasons.emplace_back(page);
    man->levels.emplace_back(grid);
    if (s != 0) page->SetActive(false);
  }
  man->levelManager = missions;
  man->drag_LevelManager = game::Drag_LevelManager::Instance();
  man->seasonReward = game::SeasonReward::Instance();
  man->leftButton = &MakeButton(w, screen, "SeasonLeftButton", "<", {40, 20, 120, 80}, [man] {
                       man->ButtonPrevious();
                       man->LeftButton();
                     })->gameObject();
  man->rightButton = &MakeButton(w, screen, "SeasonRightButton", ">", {1120, 20, 120, 80}, [man] {
                        man->ButtonNext();
                        man->RightButton();
                      })->gameObject();
}

// The current chapter's number, reward, target, time limit and season-end gold.
void AddInfoPanel(engine::World& w, engine::GameObject* screen, game::LevelMan* man) {
  auto* panel = &Panel(w, screen, "ChapterInfoPanel", {1280, 140, 600, 740}, kCard)->gameObject();
  man->levelText = Label(w, panel, "LevelText", "LEVEL 1", {0, 660, 600, 70}, 52, kGold);
  Label(w, panel, "RewardLabel", "REWARD", {20, 590, 260, 50}, 30, kDim);
  man->rewardText = Label(w, panel, "RewardText", "", {280, 590, 300, 50}, 36, kCash);
  // Makes one mission kind's icon, title and description and writes them through the reference
  // parameters into the controller's fields. The four calls below pass the same y of 480, so only
  // one kind can be read at a time.
  auto block = [&](const std::string& kind, const std::string& title, const std::string& description, float y,
                   engine::Ref<engine::GameObject>& text, engine::Ref<engine::GameObject>& desc,
                   engine::Ref<engine::GameObject>& icon, const std::string& sprite) {
    icon = Hidden(&Icon(w, panel, kind + "Icon", sprite, {20, y, 60, 60}, kGold)->gameObject());
    text = Hidden(&Label(w, panel, kind + "Text", title, {90, y + 20, 490, 40}, 34)->gameObject());
    desc = Hidden(&Label(w, panel, kind + "DescriptionText", description, {90, y - 20, 490, 36}, 24, kDim)->gameObject());
  };
  block("Race", "DRAG RACE", "Beat the opponent to the finish line", 480, man->raceText, man->raceDescriptionText,
        man->raceIcon, "race");
  block("Score", "SCORE", "Reach the score before the time runs out", 480, man->scoreText, man->scoreDescriptionText,
        man->scoreIcon, "score");
  // Titled as the chapter buttons name the kind; the description says what counts.
  block("Overtake", "OVERTAKE", "Pass this many cars close (near misses) in time", 480, man->overtakeText,
        man->overtakeDescriptionText, man->overtakeIcon, "overtake");
  block("Distance", "DISTANCE", "Drive this far before the time runs out", 480, man->distanceText,
        man->distanceDescriptionText, man->distanceIcon, "distance");
  man->missionTitleText = &Label(w, panel, "MissionTitleText", "MISSION", {20, 380, 260, 50}, 30, kDim)->gameObject();
  man->missionButton = &Panel(w, panel, "MissionButton", {280, 370, 300, 70}, {0.15f, 0.18f, 0.28f, 1})->gameObject();
  man->missionText = Label(w, man->missionButton.get(), "MissionText", "", {0, 0, 300, 70}, 34);
  auto* timeButton = &Panel(w, panel, "TimeButton", {280, 280, 300, 70}, {0.15f, 0.18f, 0.28f, 1})->gameObject();
  man->timeButton = timeButton;
  // Sits 260 to the left of its parent, at x 20 of the panel, in line with MISSION. Hiding the
  // time box hides this caption too, while the MISSION caption is a separate child with its own
  // field.
  Label(w, timeButton, "TimeLabel", "TIME", {-260, 0, 240, 70}, 30, kDim);
  man->timeText = Label(w, timeButton, "TimeText", "", {0, 0, 300, 70}, 34);
  man->goldButton = Hidden(&Panel(w, panel, "GoldButton", {20, 180, 560, 70}, {0.3f, 0.24f, 0.05f, 1})->gameObject());
  Label(w, man->goldButton.get(), "GoldLabel", "SEASON GOLD", {0, 0, 280, 70}, 28, kGold);
  man->goldText = Label(w, man->goldButton.get(), "GoldText", "", {280, 0, 280, 70}, 34, kGold);
  man->completeText = Hidden(
      &Label(w, panel, "CareerCompleteText", "Every chapter is won. The career is complete!", {20, 300, 560, 200}, 34, kGold)
           ->gameObject());
}

}  // namespace

engine::GameObject* AddLevelSelect(engine::World& w, engine::GameObject* parent, game::KX_MainMenuHandler* handler) {
  // Without a parent or a handler nothing is built and no controller is left behind. The lambdas
  // below rely on this check and use handler untested.
  if (!parent || !handler) return nullptr;
  // The screen controller sits outside the hidden page, so every menu start recomputes the career keys.
  auto* man = w.CreateObject("LevelSelectController")->AddComponent<game::LevelMan>();
  auto* screen = &Panel(w, parent, "LevelSelect", {0, 0, 1920, 980}, kScreen)->gameObject();
  AddSeasonPages(w, screen, man, handler);
  AddInfoPanel(w, screen, man);
  man->startButton = MakeButton(w, screen, "CareerStartButton", "START", {1430, 30, 300, 90}, [man, handler] {
    // A refused start ends here and leaves the handler untouched. Otherwise scene and mode are
    // chosen first, since StartRace takes neither as an argument.
    if (!man->StartButton()) return;
    handler->SelectScene("City");
    handler->SelectMode(2);
    handler->StartRace();
  }, {0.1f, 0.6f, 0.25f, 1});
  screen->SetActive(false);

  // The CAREER button goes on the showroom menu if the handler has one now, else on parent, so
  // carSelectionMenu should be set before this call. BACK looks it up again when pressed.
  auto* showroom = handler->carSelectionMenu ? handler->carSelectionMenu.get() : parent;
  MakeButton(w, showroom, "CareerButton", "CAREER", {60, 820, 300, 100}, [handler, screen] {
    handler->EnableMenu(screen);
  });
  MakeButton(w, screen, "LevelSelectBackButton", "BACK", {300, 20, 200, 80}, [handler, screen] {
    screen->SetActive(false);
    handler->EnableMenu(handler->carSelectionMenu);
  });
  return screen;
}

void AddLoadingScreen(engine::World& w, engine::GameObject* canvas, game::KX_MainMenuHandler* handler) {
  auto* screen = &Panel(w, canvas, "LoadingScreen", {0, 0, 1920, 1080}, {0.02f, 0.02f, 0.03f, 1})->gameObject();
  Label(w, screen, "LoadingText", "LOADING", {560, 600, 800, 100}, 64);
  handler->loadingBar = MakeSlider(w, screen, "LoadingBar", {460, 460, 1000, 40});
  handler->loadingBar->interactable = false;  // shows progress only
  auto* fill = Panel(w, screen, "ProgressImage", {460, 400, 1000, 30}, kCash);
  // The fill amount has an effect on a Filled image only, so the type is set too; 0 starts the bar
  // empty.
  fill->type = ui::ImageType::Filled;
  fill->SetFillAmount(0);
  handler->progressImage = fill;
  handler->loadingValueText = Label(w, screen, "LoadingValueText", "%0", {860, 300, 200, 80}, 44);
  handler->loadingScreen = screen;
  screen->SetActive(false);
}

}  // namespace scenes
