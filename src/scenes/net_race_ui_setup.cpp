// The two-player overlay of the race HUD: the gap bar with its verdict, the wait notice and the name tags.
#include "frontend/PlayerName.h"
#include "multiplayer/KX_UI_GameplayNet.h"
#include "multiplayer/KX_UI_PlayerNameTag.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/race_parts.h"

namespace scenes {

using namespace hud;

engine::GameObject* NameTag(engine::World& w) {
  // Wide enough for the longest name a player can store, in its widest letters, on one line.
  constexpr int kFont = 26;
  constexpr float kWidest = 1.15f;  // room per letter, in font sizes: more than the bold face's widest
  const float width = static_cast<float>(game::kNameMaxLength) * kFont * kWidest;
  auto* root = UiNode(w, nullptr, "PlayerNameTag", {0, -5000, width, 56});
  root->GetComponent<ui::RectTransform>()->pivot = {0.5f, 0};
  auto* tag = root->AddComponent<game::KX_UI_PlayerNameTag>();
  tag->offset = {0, 2.2f, 0};
  tag->cGroup = root->AddComponent<ui::CanvasGroup>();
  Panel(w, root, "NameTagPlate", {0, 0, width, 56}, kGlassDark);
  tag->playerName = Label(w, root, "NameTagText", "", {0, 0, width, 56}, kFont, kAccent);
  tag->playerName->bold = true;
  return root;
}

void AddNetRaceUi(RaceScene& s) {
  if (!s.twoPlayer || !s.canvas) return;
  auto& w = s.world;
  auto* overlay = UiNode(w, s.canvas, "GameplayNet", {0, 0, 1920, 1080});
  auto* net = overlay->AddComponent<game::KX_UI_GameplayNet>();
  // Under the tags, so the bar and the verdict stay readable over a close car.
  net->playerNameTagContent = UiNode(w, overlay, "PlayerNameTags", {0, 0, 1920, 1080});
  net->playerNameTag = NameTag;

  auto* gap = ObjectOf(Panel(w, overlay, "GapPanel", {610, 790, 700, 150}, kGlass));
  Label(w, gap, "GapCaption", "BEHIND            GAP            AHEAD", {0, 108, 700, 36}, 24, kCaption);
  auto* bar = MakeSlider(w, gap, "OvertakingSlider", {40, 70, 620, 34});
  bar->SetMinValue(-100);
  bar->SetMaxValue(100);
  net->overtakingSlider = bar;
  net->overtakingText = Label(w, gap, "OvertakingText", "Get Ready!", {0, 8, 700, 60}, 40, kAccent);
  net->overtakingText->bold = true;

  auto* waiting = ObjectOf(Panel(w, overlay, "WaitingOpponent", {660, 600, 600, 110}, kGlassDark));
  Label(w, waiting, "WaitingOpponentText", "Waiting for the opponent...", {0, 0, 600, 110}, 38);
  net->waitingOpponent = waiting;
  // A free drive on this road is no online race: no gap bar, no waiting for an opponent.
  overlay->SetActive(engine::Prefs::GetInt("Multiplayer") == 1);
}

}  // namespace scenes
