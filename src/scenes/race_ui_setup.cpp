// The race HUD on the scene's canvas: counters, pedals, pause menu, options menu, countdown, near-miss
// points and the results panel, wired to the race core.
#include <functional>
#include <string>
#include <vector>

#include "career/LevelIndex.h"
#include "drag/DragTables.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_UIGameOverPanel.h"
#include "driving/KX_UIGameplayPanel.h"
#include "driving/PauseMenu_UI.h"
#include "scenes/settings_setup.h"
#include "frontend/ScaleButton.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/template/countdown_display.h"
#include "platform/template/near_miss_display.h"
#include "platform/template/options_menu.h"
#include "platform/template/results_animations.h"
#include "platform/vehicle/vdx_mobile_buttons.h"
#include "platform/vehicle/vdx_ui_controls.h"
#include "scenes/authoring.h"
#include "scenes/hud_parts.h"
#include "scenes/race_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace hud;

const Color kDim{0, 0, 0, 0.6f};
const Color kAccentSoft{1.0f, 0.55f, 0.08f, 0.85f};
const Color kCyan{0.25f, 0.85f, 1.0f, 1};
const Color kRed{0.85f, 0.2f, 0.2f, 1};

// Places a widget by its middle, horizontally relative to the middle of its parent.
void CenterHorizontally(GameObject* o, float offsetX) {
  auto* r = o->GetComponent<ui::RectTransform>();
  r->anchorMin.x = r->anchorMax.x = 0.5f;
  r->pivot.x = 0.5f;
  r->anchoredPosition.x = offsetX;
}

// A counter row: a dark plate (the row object) with a caption above its value label.
ui::Text* StatRow(World& w, GameObject* parent, const std::string& name, const std::string& caption, Box box,
                  const std::string& value, Color valueColor, bool shown) {
  auto* row = ObjectOf(Panel(w, parent, name + "Row", box, kGlass));
  Panel(w, row, name + "Stripe", {0, 0, 6, box.h}, kAccent);
  auto* cap = Label(w, row, name + "Caption", caption, {18, box.h - 36, box.w - 24, 30}, 24, kCaption);
  cap->alignment = ui::TextAnchor::MiddleLeft;
  auto* val = Label(w, row, name + "Text", value, {18, 6, box.w - 24, box.h - 42}, 46, valueColor);
  val->alignment = ui::TextAnchor::MiddleLeft;
  val->bold = true;
  row->SetActive(shown);
  return val;
}

// Pausing is offered while a run can still go on: never in an online race, and no more once the run has
// ended and the results are up (their own buttons lead on).
bool PauseOffered() {
  if (engine::Prefs::GetInt("Multiplayer") != 0) return false;
  auto* core = game::KX_GamePlayHandler::Instance();
  return !(core && core->player && core->player->crashed);
}

// Shows the touch pause button exactly while pausing is offered.
class PauseButtonGate : public engine::Component {
 public:
  engine::Ref<GameObject> button;

 protected:
  void Update() override {
    const bool offered = PauseOffered();
    if (button && button->activeSelf() != offered) button->SetActive(offered);
  }
};

// The HUD's left column: its shown rows stacked from the top, so a hidden row leaves no gap.
class ColumnStack : public engine::Component {
 public:
  std::vector<engine::Ref<GameObject>> rows;  // top to bottom
  float top = 1050, gap = 10;

 protected:
  void LateUpdate() override {
    float y = top;
    for (auto& ref : rows) {
      GameObject* row = ref.get();
      auto* rt = row && row->activeSelf() ? row->GetComponent<ui::RectTransform>() : nullptr;
      if (!rt) continue;
      y -= rt->size.y;
      rt->anchoredPosition.y = y;
      y -= gap;
    }
  }
};

GameObject* RowOf(ui::Text* value) {
  engine::Transform* t = value ? value->transform().parent() : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void BuildHud(World& w, GameObject* canvas) {
  auto* panelObj = UiNode(w, canvas, "GameplayPanel", {0, 0, 1920, 1080});
  auto* hud = panelObj->AddComponent<game::KX_UIGameplayPanel>();
  hud->levelManagerCareer = game::LevelManager::instance();
  auto* content = UiNode(w, panelObj, "HudContent", {0, 0, 1920, 1080});
  hud->content = content;

  // Left column: the clock and the career's progress and objective (one objective row at a time).
  hud->timeLeft = StatRow(w, content, "TimeLeft", "TIME LEFT", {40, 930, 320, 120}, "0.0", kAccent, false);
  hud->timeLeft->fontSize = 58;
  CenterPivot(ObjectOf(hud->timeLeft.get()));
  auto* clockPulse = hud->timeLeft->gameObject().AddComponent<game::ScaleButton>();
  clockPulse->SetEnabled(false);
  hud->clockPulse = clockPulse;
  hud->progress = StatRow(w, content, "Progress", "PROGRESS", {40, 800, 320, 110}, "0%", kCyan, false);
  const Box objective{40, 670, 320, 110};
  hud->score = StatRow(w, content, "Score", "SCORE", objective, "0", Color::White, false);
  hud->distance = StatRow(w, content, "Distance", "DISTANCE (M)", objective, "0", Color::White, false);
  hud->overtake = StatRow(w, content, "Overtake", "NEAR MISSES", objective, "0", Color::White, false);
  hud->highSpeed = StatRow(w, content, "HighSpeed", "HIGH SPEED (S)", objective, "0.0", Color::White, false);
  auto* column = content->AddComponent<ColumnStack>();
  for (ui::Text* row : {hud->timeLeft.get(), hud->progress.get(), hud->score.get(), hud->distance.get(), hud->overtake.get(),
                        hud->highSpeed.get()})
    column->rows.emplace_back(RowOf(row));

  // Free drive: four counters across the top.
  auto* bar = UiNode(w, content, "FreeDriveStats", {500, 950, 920, 110});
  hud->distanceFreeDrive = StatRow(w, bar, "DistanceFreeDrive", "DISTANCE (KM)", {0, 0, 220, 110}, "0.00", Color::White, false);
  hud->overtakeFreeDrive = StatRow(w, bar, "OvertakeFreeDrive", "NEAR MISS", {233, 0, 220, 110}, "0", Color::White, false);
  hud->scoreFreeDrive = StatRow(w, bar, "ScoreFreeDrive", "SCORE", {466, 0, 220, 110}, "0", kAccent, false);
  hud->highSpeedFreeDrive = StatRow(w, bar, "HighSpeedFreeDrive", "HIGH SPEED", {699, 0, 220, 110}, "0.0", kCyan, false);

  // Combo: the chain count over a bar that drains in the 3 s window.
  auto* comboPanel = ObjectOf(Panel(w, content, "ComboPanel", {760, 770, 400, 130}, kGlass));
  hud->comboPanel = comboPanel;
  auto* comboCaption = Label(w, comboPanel, "ComboCaption", "COMBO  x", {20, 46, 220, 70}, 40, kAccent);
  comboCaption->alignment = ui::TextAnchor::MiddleRight;
  comboCaption->bold = true;
  hud->combo = Label(w, comboPanel, "ComboText", "0", {245, 40, 140, 80}, 64, kAccent);
  hud->combo->alignment = ui::TextAnchor::MiddleLeft;
  hud->combo->bold = true;
  Panel(w, comboPanel, "ComboBarBack", {20, 16, 360, 20}, kGlassDark);
  hud->comboImage = FillImage(w, comboPanel, "ComboBar", {20, 16, 360, 20}, kAccentSoft, ui::FillMethod::Horizontal, 1);
  comboPanel->SetActive(false);

  // Speedometer, bottom centre.
  auto* speedo = ObjectOf(Panel(w, content, "SpeedPanel", {800, 24, 320, 170}, kGlass));
  Panel(w, speedo, "SpeedStripe", {0, 0, 320, 6}, kAccent);
  hud->speed = Label(w, speedo, "SpeedText", "0", {0, 46, 320, 120}, 104);
  hud->speed->bold = true;
  Label(w, speedo, "SpeedUnit", "KM/H", {0, 10, 320, 40}, 28, kCaption);

  content->SetActive(false);  // shown by the spawn of the player's car
}

void BuildPedals(World& w, GameObject* canvas) {
  // Outside the HUD content: the car looks its pedals up by name when it is built, before the HUD shows.
  auto* controlsObj = UiNode(w, canvas, "MobileControls", {0, 0, 1920, 1080});
  auto* controls = controlsObj->AddComponent<vehicle::VDX_MobileButtons>();
  const Color pedal{0.18f, 0.2f, 0.25f, 0.8f};
  controls->leftButton = Pedal(w, controlsObj, "Left", "<", {40, 40, 190, 190}, pedal);
  controls->rightButton = Pedal(w, controlsObj, "Right", ">", {250, 40, 190, 190}, pedal);
  controls->brakeButton = Pedal(w, controlsObj, "Brake", "BRAKE", {1470, 40, 190, 230}, {0.55f, 0.08f, 0.08f, 0.8f});
  controls->gasButton = Pedal(w, controlsObj, "Gas", "GAS", {1690, 40, 190, 290}, {0.08f, 0.45f, 0.16f, 0.8f});
  controls->handbrakeButton = Pedal(w, controlsObj, "Handbrake", "HAND", {1470, 290, 190, 110}, pedal);
  controls->NOSButton = Pedal(w, controlsObj, "NOS", "NOS", {1690, 350, 190, 110}, {0.1f, 0.3f, 0.6f, 0.8f});
  controls->NOSButtonSteeringWheel = Pedal(w, controlsObj, "NOSWheel", "NOS", {470, 40, 150, 110}, {0.1f, 0.3f, 0.6f, 0.8f});
  auto* wheel = ObjectOf(Panel(w, controlsObj, "SteeringWheel", {60, 40, 360, 360}, {0.1f, 0.11f, 0.14f, 0.6f}));
  Label(w, wheel, "SteeringWheelCaption", "( O )", {0, 0, 360, 360}, 80, kCaption)->raycastTarget = false;
  controls->steeringWheel = wheel->AddComponent<vehicle::VDX_UISteeringWheel>();
}

game::PauseMenu_UI* BuildPauseMenu(World& w, GameObject* canvas, GameObject* overlay, GameObject* loading) {
  auto* menuObj = UiNode(w, overlay, "PauseMenu", {0, 0, 1920, 1080});
  auto* menu = menuObj->AddComponent<game::PauseMenu_UI>();
  menu->dragLevelManager = game::Drag_LevelManager::Instance();
  menu->levelManager = game::LevelManager::instance();
  menu->levels = game::LevelIndex::instance();
  menu->loadingPanel = loading;

  auto* panel = ObjectOf(Panel(w, menuObj, "PausePanel", {0, 0, 1920, 1080}, kDim));
  menu->pausePanel = panel;
  // Every button inside the box; SETTINGS joins them when the scene has a settings page (AddRaceSettings).
  auto* box = ObjectOf(Panel(w, panel, "PauseBox", {660, 100, 600, 880}, kGlassDark));
  Panel(w, box, "PauseStripe", {0, 874, 600, 6}, kAccent);
  Label(w, box, "PauseTitle", "PAUSED", {0, 770, 600, 90}, 64, kAccent)->bold = true;
  MakeButton(w, box, "ResumeButton", "RESUME", {100, 650, 400, 100}, [menu] { menu->ResumeButton(); }, kGreen);
  menu->restart = ObjectOf(MakeButton(w, box, "RestartButton", "RESTART", {100, 530, 400, 100}, [menu] { menu->Restart(); }, kBlue));
  MakeButton(w, box, "MainMenuButton", "MAIN MENU", {100, 290, 400, 100}, [menu] { menu->MainMenu(); }, kGrey);
  auto* skip = ObjectOf(MakeButton(w, box, "SkipLevelButton", "SKIP LEVEL", {100, 60, 400, 150}, [menu] { menu->SkipLevel(); },
                                   {0.55f, 0.3f, 0.05f, 1}));
  menu->skipLevel = skip;
  // The caption sits high to make room for the ads counter.
  if (auto* t = skip->transform().Find("SkipLevelButtonText")) {
    auto* r = t->gameObject().template GetComponent<ui::RectTransform>();
    r->anchoredPosition.y = 60;
    r->size.y = 80;
  }
  menu->skipLevelText = Label(w, skip, "SkipLevelText", "0/0", {0, 12, 400, 40}, 26, kCaption);
  skip->SetActive(false);  // career levels only
  panel->SetActive(false);

  auto* pause = ObjectOf(MakeButton(w, canvas, "PauseButton", "", {1790, 950, 100, 100}, [menu] { menu->PauseButton(); }, kGlass));
  Icon(w, pause, "PauseIcon", "pause", {25, 25, 50, 50});
  pause->SetActive(engine::Prefs::GetInt("Multiplayer") == 0);
  menuObj->AddComponent<PauseButtonGate>()->button = pause;
  return menu;
}

// The pause key opens and closes the one pause menu, as its touch button does; once paused it always
// resumes (from the settings page too).
void BindPauseKey(World& w, GameObject* overlay, game::PauseMenu_UI* menu) {
  auto* options = UiNode(w, overlay, "OptionsMenu", {0, 0, 1920, 1080})->AddComponent<tmpl::OptionsMenu>();
  engine::Ref<game::PauseMenu_UI> ref(menu);
  options->togglePause = [ref] {
    if (!ref) return;
    if (ref->paused()) {
      Show(ref->settingsPanel, false);
      ref->ResumeButton();
    } else if (PauseOffered()) {
      ref->PauseButton();
    }
  };
}

void BuildCountdownAndNearMiss(World& w, GameObject* canvas) {
  auto* countdownObj = UiNode(w, canvas, "Countdown", {0, 0, 1920, 1080});
  auto* countdown = countdownObj->AddComponent<tmpl::CountdownDisplay>();
  auto* text = Caption(w, countdownObj, "CountdownText", "", {560, 380, 800, 320}, 240, kAccent);
  countdown->text = text;
  countdown->Follow(game::KX_GamePlayHandler::OnCountDownStarted);
  ObjectOf(text)->SetActive(false);

  auto* nearObj = UiNode(w, canvas, "NearMiss", {0, 0, 1920, 1080});
  auto* nearMiss = nearObj->AddComponent<tmpl::NearMissDisplay>();
  nearMiss->leftText = Label(w, nearObj, "NearMissLeftText", "", {380, 520, 360, 100}, 72, kCyan);
  nearMiss->rightText = Label(w, nearObj, "NearMissRightText", "", {1180, 520, 360, 100}, 72, kCyan);
  for (auto* t : {nearMiss->leftText.get(), nearMiss->rightText.get()}) {
    t->bold = true;
    t->raycastTarget = false;
    t->gameObject().SetActive(false);
  }
  nearMiss->Follow(game::KX_PlayerHandler::OnNearMiss);
}

// One result line: caption on the left, the value (counted up) on the right; slides in after `delay`.
ui::RectTransform* ResultRow(World& w, GameObject* parent, const std::string& name, const std::string& caption, float y,
                             float delay, engine::Ref<ui::Text>& value, Color valueColor) {
  constexpr float h = 80;
  auto* row = ObjectOf(Panel(w, parent, name, {0, y, 720, h}, kGlass));
  CenterHorizontally(row, 0);
  Panel(w, row, name + "Stripe", {0, 0, 6, h}, kAccent);
  auto* cap = Label(w, row, name + "Caption", caption, {30, 0, 420, h}, 36, kCaption);
  cap->alignment = ui::TextAnchor::MiddleLeft;
  auto* val = Label(w, row, name + "Value", "0", {440, 0, 250, h}, 48, valueColor);
  val->alignment = ui::TextAnchor::MiddleRight;
  val->bold = true;
  val->gameObject().AddComponent<tmpl::CountUp>();
  value = val;
  auto* slide = row->AddComponent<tmpl::SlideIn>();
  slide->delay = delay;
  return row->GetComponent<ui::RectTransform>();
}

game::KX_UIGameOverPanel* BuildResults(World& w, GameObject* canvas, game::PauseMenu_UI* menu) {
  auto* obj = UiNode(w, canvas, "GameOverPanel", {0, 0, 1920, 1080});
  auto* results = obj->AddComponent<game::KX_UIGameOverPanel>();
  auto* content = ObjectOf(Panel(w, obj, "ResultsContent", {0, 0, 1920, 1080}, kDim));
  results->content = content;
  auto* box = ObjectOf(Panel(w, content, "ResultsBox", {460, 90, 1000, 900}, kGlassDark));
  Panel(w, box, "ResultsStripe", {0, 894, 1000, 6}, kAccent);
  Label(w, box, "ResultsTitle", "RESULTS", {0, 800, 1000, 80}, 64, kAccent)->bold = true;
  auto title = [&](const std::string& name, const std::string& text, Color c) {
    auto* t = Label(w, box, name, text, {0, 720, 1000, 70}, 48, c);
    t->bold = true;
    t->gameObject().SetActive(false);
    return ObjectOf(t);
  };
  results->winText = title("WinText", "MISSION COMPLETE", kGreen);
  results->loseText = title("LoseText", "MISSION FAILED", kRed);
  results->multiplayerWin = title("MultiplayerWinText", "YOU WIN", kGreen);
  results->multiplayerLose = title("MultiplayerLoseText", "YOU LOSE", kRed);
  auto* levelImage = ObjectOf(Panel(w, box, "LevelImage", {40, 720, 120, 70}, kAccentSoft));
  levelImage->SetActive(false);
  results->levelImage = levelImage;

  results->distance = ResultRow(w, box, "DistanceResultRow", "DISTANCE (KM)", 632, 0.0f, results->totalDistance, Color::White);
  results->totalDistance->gameObject().name = "TotalDistanceText";
  results->overtake = ResultRow(w, box, "NearMissResultRow", "NEAR MISSES", 544, 0.08f, results->totalNearMiss, Color::White);
  results->totalNearMiss->gameObject().name = "TotalNearMissText";
  results->highspeed = ResultRow(w, box, "HighSpeedResultRow", "HIGH SPEED (S)", 456, 0.16f, results->totalOverspeed, Color::White);
  results->totalOverspeed->gameObject().name = "TotalOverspeedText";
  ResultRow(w, box, "OncomingResultRow", "ONCOMING (S)", 368, 0.24f, results->totalOppositeDirection, Color::White);
  results->totalOppositeDirection->gameObject().name = "TotalOppositeDirectionText";
  results->score = ResultRow(w, box, "TotalResultRow", "TOTAL SCORE", 256, 0.32f, results->totalMoney, kAccent);
  results->totalMoney->gameObject().name = "TotalMoneyText";
  // The total is a score, not money: no cash mark beside it (the career's reward line carries its own).
  auto* x2 = ObjectOf(MakeButton(w, box, "X2RewardButton", "x2 REWARD", {700, 120, 260, 70}, nullptr, kGreen));
  x2->SetActive(false);  // the career's reward offer shows it
  results->x2RewardButton = x2;

  auto* buttons = UiNode(w, box, "ResultButtons", {0, 20, 1000, 90});
  results->buttonPanel = buttons;
  // Apart, so that a won level's NEXT LEVEL leaves the way back to the menu in view.
  MakeButton(w, buttons, "ResultsRestartButton", "RESTART", {30, 0, 300, 90}, [menu] { menu->Restart(); }, kBlue);
  MakeButton(w, buttons, "ResultsMainMenuButton", "MAIN MENU", {350, 0, 300, 90}, [menu] { menu->MainMenu(); }, kGrey);
  auto* next = ObjectOf(MakeButton(w, buttons, "NextLevelButton", "NEXT LEVEL", {670, 0, 300, 90}, [menu] { menu->NextLevel(); }, kGreen));
  next->SetActive(false);  // a won career level shows it
  auto* menuButton = ObjectOf(MakeButton(w, box, "ResultsMenuButton", "MAIN MENU", {330, 20, 340, 90}, [menu] { menu->MainMenu(); }, kGrey));
  menuButton->SetActive(false);  // the two-player layout's only way on
  results->mainMenuButton = menuButton;
  content->SetActive(false);
  return results;
}

}  // namespace

vehicle::VDX_UIController* Pedal(World& w, GameObject* parent, const std::string& name, const std::string& caption, Box box,
                                 Color color) {
  auto* plate = Panel(w, parent, name, box, color);
  Caption(w, ObjectOf(plate), name + "Caption", caption, {0, 0, box.w, box.h}, caption.size() == 1 ? 72 : 30);
  return ObjectOf(plate)->AddComponent<vehicle::VDX_UIController>();
}

void AddRaceUi(RaceScene& s) {
  World& w = s.world;
  GameObject* canvas = s.canvas ? s.canvas : (s.canvas = Canvas(w, "Canvas"));
  // Pause, settings, results and the loading cover on a canvas of their own over the HUD, whatever the
  // scene adds to the HUD later (in-car buttons, the flip reset, the drag HUD).
  if (!s.overlay) {
    s.overlay = Canvas(w, "OverlayCanvas");
    s.overlay->GetComponent<ui::Canvas>()->sortingOrder = kOverlaySortingOrder;
  }
  GameObject* overlay = s.overlay;
  BuildHud(w, canvas);
  BuildPedals(w, canvas);
  BuildCountdownAndNearMiss(w, canvas);
  auto* loading = ObjectOf(Panel(w, nullptr, "LoadingPanel", {0, 0, 1920, 1080}, {0.02f, 0.02f, 0.04f, 1}));
  // Both pauses are built in every race scene: a free drive on the two-player road is paused like the city's,
  // and an online race offers neither (PauseOffered).
  auto* menu = BuildPauseMenu(w, canvas, overlay, loading);
  BuildResults(w, overlay, menu);
  BindPauseKey(w, overlay, menu);
  AddRaceSettings(w, overlay, menu);
  // The loading cover goes over everything else.
  loading->transform().SetParent(&overlay->transform(), false);
  Label(w, loading, "LoadingText", "LOADING...", {0, 480, 1920, 120}, 72, kAccent)->bold = true;
  loading->SetActive(false);
}

}  // namespace scenes
