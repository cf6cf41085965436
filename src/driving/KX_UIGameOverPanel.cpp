/*
 * Shows the results when a run ends and switches to the win or lose layout when a two-player
 * winner is announced. Both events are subscribed to while the panel is enabled. The end of the
 * run starts a delayed routine that fills the labels from the car's counters and the passed score
 * parts; the winner event changes the layout at once and adds to a stored count.
 */
#include "driving/KX_UIGameOverPanel.h"

#include <string>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "multiplayer/KX_NetHandler.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/saturate.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "platform/net/client.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"

namespace game {

using engine::Prefs;
using engine::fmtn::Fixed;

namespace {

using engine::Show;

void Write(const engine::Ref<ui::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void KX_UIGameOverPanel::OnEnable() {
  died_ = {KX_GamePlayHandler::OnPlayerDied,
           [this](KX_PlayerHandler* p, std::array<int, 4> scores) { KX_PlayerHandler_OnPlayerDied(p, scores); }};
  won_ = {KX_NetHandler::OnNetworkPlayerWon, [this](int viewID) { KX_GamePlayHandler_OnNetworkPlayerWon(viewID); }};
}

void KX_UIGameOverPanel::OnDisable() {
  died_.Reset();
  won_.Reset();
}

void KX_UIGameOverPanel::KX_PlayerHandler_OnPlayerDied(KX_PlayerHandler* player, std::array<int, 4> scores) {
  // The flag is not cleared on disable, so a second end-of-run event cannot start another routine.
  if (shown_) return;
  shown_ = true;
  StartCoroutine(DisplayResults(player, scores));
}

// The car is held as a Ref and the scores by value because both must last through the wait; the
// car may be gone by then.
engine::Routine KX_UIGameOverPanel::DisplayResults(engine::Ref<KX_PlayerHandler> player, std::array<int, 4> scores) {
  co_await engine::WaitRealSeconds(1);
  Show(content, true);
  auto* manager = sceneManager ? sceneManager.get() : vehicle::VDX_SceneManager::Find(world());
  if (manager && manager->activePlayerVehicle) manager->activePlayerVehicle->gameObject().SetActive(false);
  if (auto* p = player.get()) {
    Write(totalDistance, Fixed(p->distance, 2));
    Write(totalNearMiss, Fixed(p->nearMisses, 0));
    Write(totalOverspeed, Fixed(p->highSpeedTotal, 1));
    Write(totalOppositeDirection, Fixed(p->opposideDirectionTotal, 1));
  } else {
    engine::Log::Warning("results: the run's car is gone; only the total is shown");
  }
  // Display only: nothing is credited here.
  long long total = 0;
  // Summed in 64 bits: four parts of 1,000,000,000 make 4,000,000,000, more than an int holds.
  for (int part : scores) total += part;
  Write(totalMoney, engine::fmtn::Int(total));
  // Sent last, when the content is on and the labels hold their final figures.
  engine::BroadcastMessage(gameObject(), "Animate");
  engine::BroadcastMessage(gameObject(), "GetNumber");
}

void KX_UIGameOverPanel::KX_GamePlayHandler_OnNetworkPlayerWon(int viewID) {
  auto* core = KX_GamePlayHandler::Instance();
  KX_PlayerHandler* winner = nullptr;
  for (auto* view : world().FindObjectsOfType<net::NetworkView>(true)) {
    if (view->viewId == viewID) {
      winner = view->GetComponent<KX_PlayerHandler>();
      break;
    }
  }
  // The run is won only if the announced view carries this phone's own player. An unknown id, a
  // view without a player handler or a missing core gives the lose layout.
  const bool won = winner && core && core->player.get() == winner;
  Show(cashImage, false);
  Show(x2RewardButton, false);
  Show(multiplayerWin, won);
  Show(multiplayerLose, !won);
  for (auto* o : {&winText, &loseText, &buttonPanel, &levelImage}) Show(*o, false);
  Show(mainMenuButton, true);
  // With the cash column gone the rows centre.
  for (auto* row : {&distance, &score, &overtake, &highspeed})
    if (*row) (*row)->anchoredPosition.x = 0;
  // An absent count starts from 0, so no result is lost before the profile page is first opened.
  const char* key = won ? "MultiplayerWin" : "MultiplayerLose";
  // The addition saturates, so a count at the int limit stays there instead of wrapping to a
  // negative number.
  Prefs::SetInt(key, engine::SaturatingAdd(Prefs::GetInt(key), 1));
}

}  // namespace game
