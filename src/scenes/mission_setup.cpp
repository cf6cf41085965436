// The city's career controller, wired to the results panel of the race HUD (the mission's own title,
// reward and time-up objects are added to it), with the drag start placements and the finish line.
#include "scenes/mission_setup.h"

#include <string>

#include "career/LevelIndex.h"
#include "career/LevelManager_City.h"
#include "drag/DragTables.h"
#include "driving/PauseMenu_UI.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;

const Color kGreen{0.2f, 0.75f, 0.35f, 1};
const Color kAmber{1.0f, 0.55f, 0.08f, 1};
const Color kBlue{0.15f, 0.45f, 0.85f, 1};



void AddPlacements(RaceScene& s, game::LevelManager_City& c) {
  engine::World& w = s.world;
  auto* group = w.CreateObject("DragStartPlacements");
  // One placement per track id, each heading +z; the controller finds the row's by its name.
  for (const char* id : game::kTrackIds) {
    auto* p = w.CreateObject(id, &group->transform());
    p->transform().SetPosition({kDragStartX, 0.5f, kDragStartZ});
  }
  auto* player = w.CreateObject("SpawnLocationPlayer");
  player->transform().SetPosition({kDragStartX + game::LevelManager_City::kPlayerOffsetX, 0.5f, kDragStartZ});
  c.spawnLocationPlayer = player;
  auto* finish = w.CreateObject("DragFinishPoint");
  finish->transform().SetPosition({0, 0, kDragStartZ});
  auto* box = finish->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 3, 0};
  box->size = {15, 6, 2};
  c.finishPoint = finish;
}

void AddResultObjects(RaceScene& s, game::LevelManager_City& c) {
  engine::World& w = s.world;
  GameObject* canvas = s.canvas ? s.canvas : (s.canvas = Canvas(w, "GameplayCanvas"));
  GameObject* box = Child(s.overlay ? s.overlay : canvas, "GameOverPanel/ResultsContent/ResultsBox");
  auto* menu = w.FindObjectOfType<game::PauseMenu_UI>(true);
  if (!box) {
    // No results panel from the race HUD: the mission gets a panel of its own.
    engine::Log::Warning("mission setup: no results panel on '{}'; the mission's result panel stands alone", canvas->name);
    box = ObjectOf(Panel(w, canvas, "MissionResultPanel", {460, 90, 1000, 900}, {0.02f, 0.02f, 0.04f, 0.9f}));
  }
  auto title = [&](const char* name, const char* text, Color color) {
    if (GameObject* o = Child(box, name)) return o;
    auto* t = Label(w, box, name, text, {0, 720, 1000, 70}, 48, color);
    t->bold = true;
    t->gameObject().SetActive(false);
    return ObjectOf(t);
  };
  c.winText = title("WinText", "MISSION COMPLETE", kGreen);
  c.loseText = title("LoseText", "MISSION FAILED", {0.85f, 0.2f, 0.2f, 1});
  c.timeIsUpText = title("TimeIsUpText", "TIME IS UP", kAmber);

  GameObject* buttons = Child(box, "ResultButtons");
  if (!buttons) buttons = UiNode(w, box, "ResultButtons", {0, 20, 1000, 90});
  c.buttonPanel = buttons;
  auto button = [&](const char* path, const char* name, const char* caption, Box at, std::function<void()> onClick) {
    if (GameObject* o = Child(box, path)) return o;
    return ObjectOf(MakeButton(w, buttons, name, caption, at, std::move(onClick), kBlue));
  };
  c.restartButton = button("ResultButtons/ResultsRestartButton", "ResultsRestartButton", "RESTART", {130, 0, 340, 90},
                           [menu] { if (menu) menu->Restart(); });
  c.nextLevelButton = button("ResultButtons/NextLevelButton", "NextLevelButton", "NEXT LEVEL", {530, 0, 340, 90},
                             [menu] { if (menu) menu->NextLevel(); });
  GameObject* x2 = button("X2RewardButton", "X2RewardButton", "x2 REWARD", {700, 120, 260, 70}, nullptr);
  x2->SetActive(false);
  game::LevelManager_City* controller = &c;
  if (auto* b = x2->GetComponent<ui::Button>()) b->onClick.AddListener([controller] { controller->X2Rewards(); });
  c.x2RewardsButton = x2;

  // The cash paid, after its caption and cash mark (both hide with it on the time-up panel).
  auto* reward = Label(w, box, "RewardText", "0", {300, 120, 300, 70}, 48, kGreen);
  reward->alignment = ui::TextAnchor::MiddleLeft;
  reward->bold = true;
  FigureCaption(w, ObjectOf(reward), "RewardCaption", "REWARD", {-260, 0, 190, 70}, 34);
  Icon(w, ObjectOf(reward), "RewardCashImage", "cash", {-62, 10, 50, 50}, kGreen);
  reward->gameObject().SetActive(false);
  c.rewardText = reward;
  // Above the x2 button: what the reward becomes once the ad has run.
  c.x2RewardText = Label(w, x2, "X2RewardText", "0", {140, 72, 120, 36}, 28, kGreen);
  c.x2RewardText->alignment = ui::TextAnchor::MiddleLeft;
  FigureCaption(w, ObjectOf(c.x2RewardText.get()), "X2RewardCaption", "DOUBLED", {-140, 0, 130, 36}, 24);
  // Its own block, so that the time-up panel can hide the title without the panel.
  auto* titleBlock = UiNode(w, box, "LevelTitle", {40, 810, 300, 60});
  c.levelTitleText = Label(w, titleBlock, "LevelTitleText", "LEVEL", {0, 0, 300, 60}, 40, kAmber);
}

}  // namespace

void AddMissionController(RaceScene& s) {
  RegisterDragModels();
  auto* obj = s.world.CreateObject("LevelManager_City");
  auto* c = obj->AddComponent<game::LevelManager_City>();
  c->levels = game::LevelManager::instance();
  c->levelTypeIndex = game::LevelIndex::instance();
  c->dragLevels = game::Drag_LevelManager::Instance();
  c->dragModeCars = game::DragMode_Cars::Instance();
  c->multiplayerDragRace = game::MultiplayerDragRace::Instance();
  c->seasonReward = game::SeasonReward::Instance();
  AddPlacements(s, *c);
  AddResultObjects(s, *c);
}

}  // namespace scenes
