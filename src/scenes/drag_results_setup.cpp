// The drag results panel: the caption (chapter or quick race), the two racers' rows (first place on
// top), the run's speed, time and 400-m time, the reward and the result buttons.
#include <string>

#include "drag/DragMode_Finish.h"
#include "driving/KX_GamePlayHandler.h"
#include "driving/PauseMenu_UI.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "scenes/authoring.h"
#include "scenes/drag_race_setup.h"
#include "scenes/hud_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace hud;

// The cell spans the full 90 units of a row's height, so texts of different sizes share one row
// box.
ui::Text* Cell(World& w, GameObject* row, const std::string& name, const std::string& text, float x, float width, int size) {
  auto* t = Label(w, row, name, text, {x, 0, width, 90}, size, Color::White);
  t->raycastTarget = false;
  return t;
}

// One racer's row: place, name, car and torque.
GameObject* RacerRow(World& w, GameObject* box, const std::string& who, float y, engine::Ref<ui::Text>& pos,
                     engine::Ref<ui::Text>& name, engine::Ref<ui::Text>& car, engine::Ref<ui::Text>& torque) {
  // The four references are fields of the finish: each is pointed at its new text here, so the
  // finish can fill the row later. Texts set now are placeholders. The columns end at 910, inside
  // the 920 of the row.
  auto* row = ObjectOf(Panel(w, box, who + "Panel", {40, y, 920, 90}, kGlass));
  pos = Cell(w, row, who + "PosText", "1", 10, 70, 52);
  pos->color = kAccent;
  name = Cell(w, row, who + "NameText", "", 90, 330, 34);
  car = Cell(w, row, who + "CarText", "", 420, 300, 30);
  torque = Cell(w, row, who + "TorqueText", "0", 720, 190, 30);
  return row;
}

// The caption stands on the value: the value's box runs from 320 to 380, where the caption's
// begins. With x at 40, 360 and 680 and a width of 300, neighbouring figures stay 20 apart.
ui::Text* Stat(World& w, GameObject* box, const std::string& name, const std::string& caption, float x) {
  Label(w, box, name + "Caption", caption, {x, 380, 300, 40}, 24, kCaption);
  auto* t = Label(w, box, name + "Text", "N/A", {x, 320, 300, 60}, 40, Color::White);
  t->bold = true;
  return t;
}

}  // namespace

// Each part the finish must change later is stored in one of its fields as it is built. Boxes are
// x, y, width, height from the parent's lower left corner, so moving a parent carries its parts
// along.
void BuildDragResults(World& w, GameObject* canvas, game::DragMode_Finish& f) {
  auto* panel = ObjectOf(Panel(w, canvas, "DragResultsPanel", {0, 0, 1920, 1080}, {0, 0, 0, 0.55f}));
  panel->SetActive(false);
  f.completedPanel = panel;
  // Centred on the 1920 by 1080 panel: 460 + 1000 + 460 across and 90 + 900 + 90 up.
  auto* box = ObjectOf(Panel(w, panel, "DragResultsBox", {460, 90, 1000, 900}, kGlassDark));
  Panel(w, box, "DragResultsStripe", {0, 894, 1000, 6}, kAccent);
  auto* caption = UiNode(w, box, "DragLevelCaption", {40, 800, 500, 70});
  f.levelText = Label(w, caption, "DragLevelText", "LEVEL", {0, 0, 500, 70}, 48, kAccent);
  f.levelText->bold = true;
  // Takes the same place as the chapter caption, so it starts hidden; showing both would draw one
  // over the other.
  auto* match = Label(w, box, "DragMatchModeText", "QUICK RACE", {40, 800, 500, 70}, 48, kAccent);
  match->bold = true;
  match->gameObject().SetActive(false);
  f.matchModeText = &match->gameObject();
  // Both verdicts fill the same rectangle, so only one should be active at a time. The object is
  // returned, not the text, since the finish's fields hold objects.
  auto title = [&](const char* name, const char* text, Color c) {
    auto* t = Label(w, box, name, text, {500, 800, 460, 70}, 52, c);
    t->bold = true;
    return ObjectOf(t);
  };
  f.winnerText = title("DragWinnerText", "YOU WIN", kGreen);
  f.loseText = title("DragLoseText", "YOU LOSE", {0.9f, 0.2f, 0.2f, 1});
  // Column heads over the racers' rows.
  struct Head {
    const char *name, *text;
    float x, width;
  };
  // Heads are placed in the box and cells in a row that starts at 40, so each x is the cell's plus
  // 40: 90 gives 130, 420 gives 460, 720 gives 760. Change them together.
  for (const Head& h : {Head{"DragDriverHead", "DRIVER", 130, 330}, Head{"DragCarHead", "CAR", 460, 300},
                        Head{"DragTorqueHead", "TORQUE", 760, 190}})
    Label(w, box, h.name, h.text, {h.x, 770, h.width, 28}, 22, kCaption)->raycastTarget = false;
  // The rows are 90 high, so 680 and 570 leave a gap of 20, and the upper one ends at 770, where
  // the heads start.
  f.userPanel = RacerRow(w, box, "DragResultUser", 680, f.userPos, f.userName, f.userCarModel, f.userTorque);
  f.playerPanel = RacerRow(w, box, "DragResultPlayer", 570, f.playerPos, f.playerName, f.playerCarModel, f.playerTorque);
  f.speed = Stat(w, box, "DragResultSpeed", "SPEED AT FINISH", 40);
  f.time = Stat(w, box, "DragResultTime", "TIME", 360);
  f.mile = Stat(w, box, "DragResultMile", "400 M", 680);

  auto* reward = ObjectOf(Panel(w, box, "DragRewardPanel", {40, 160, 560, 120}, kGlass));
  f.rewardPanel = reward;
  f.posReward = Label(w, reward, "DragRewardText", "00", {300, 20, 250, 80}, 52, kGreen);
  f.posReward->alignment = ui::TextAnchor::MiddleLeft;
  f.posReward->bold = true;
  // Caption and icon are children of the amount, hence the negative x: 300 - 265 puts the caption
  // at 35 in the reward panel, and 300 - 70 the icon at 230. They move and hide with the amount.
  FigureCaption(w, ObjectOf(f.posReward.get()), "DragRewardCaption", "REWARD", {-265, 0, 190, 80}, 34);
  Icon(w, ObjectOf(f.posReward.get()), "DragRewardCashImage", "cash", {-70, 15, 56, 50}, kGreen);
  // The button callbacks keep this plain pointer, so the finish must outlive the buttons.
  game::DragMode_Finish* finish = &f;
  auto* x2 = ObjectOf(MakeButton(w, box, "DragX2RewardButton", "x2 REWARD", {660, 180, 300, 80}, [finish] { finish->X2RewardsButton(); }, kGreen));
  // Above the x2 button: what the reward becomes once the ad has run.
  f.x2RewardText = Label(w, x2, "DragX2RewardText", "00", {160, 82, 140, 36}, 28, kGreen);
  f.x2RewardText->alignment = ui::TextAnchor::MiddleLeft;
  FigureCaption(w, ObjectOf(f.x2RewardText.get()), "DragX2RewardCaption", "DOUBLED", {-160, 0, 150, 36}, 24);
  f.x2RewardsButton = x2;

  // Looked up once, while building: with no pause menu in the scene by now, the restart button
  // does nothing.
  auto* menu = w.FindObjectOfType<game::PauseMenu_UI>(true);
  auto* buttons = UiNode(w, box, "DragResultButtons", {0, 30, 1000, 100});
  f.restartButton = ObjectOf(MakeButton(w, buttons, "DragRestartButton", "RESTART", {40, 0, 280, 100}, [menu] { if (menu) menu->Restart(); }, kBlue));
  f.mainMenuButton = ObjectOf(MakeButton(w, buttons, "DragMainMenuButton", "MAIN MENU", {360, 0, 280, 100}, [] {
    if (auto* core = game::KX_GamePlayHandler::Instance()) core->MainMenu();
  }, kGrey));
  // Anchored at the middle of its row, so a local x of 0 centres it.
  if (auto* r = f.mainMenuButton->GetComponent<ui::RectTransform>()) {
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->pivot = {0.5f, 0};
    // The button's middle, 360 + 140, less the row's middle, 500, gives 0: the new anchor and
    // pivot leave the button where its box put it.
    r->anchoredPosition = {360 + 140 - 500.f, 0};
  }
  f.nextLevelButton = ObjectOf(MakeButton(w, buttons, "DragNextLevelButton", "NEXT LEVEL", {680, 0, 280, 100}, [finish] { finish->NextLevelButton(); }, kGreen));
  f.loadingPanel = w.FindIncludingInactive("LoadingPanel");
}

}  // namespace scenes
