/*
 * Copies the race core's gap to the slider each frame and words a verdict from it, and hangs a
 * name tag on each car the relay reports. The two paths share no state: Update polls
 * KX_GamePlayHandler, while tags come only from the spawned event, heard from OnEnable until
 * OnDisable.
 */
#include "multiplayer/KX_UI_GameplayNet.h"

#include <algorithm>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "multiplayer/KX_NetHandler.h"
#include "multiplayer/KX_UI_PlayerNameTag.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace game {

void KX_UI_GameplayNet::OnEnable() {
  spawned_ = {KX_NetHandler::OnNetworkPlayerSpawned, [this](int id) { KX_NetHandler_OnNetworkPlayerSpawned(id); }};
}

void KX_UI_GameplayNet::OnDisable() { spawned_.Reset(); }

void KX_UI_GameplayNet::Update() {
  auto* core = KX_GamePlayHandler::Instance();
  auto* bar = overtakingSlider.get();
  if (!core || !bar) return;
  const float range = core->maxDistance;
  if (bar->minValue() != -range) bar->SetMinValue(-range);
  if (bar->maxValue() != range) bar->SetMaxValue(range);
  bar->SetValue(core->overtakingDistance);
  // Read back from the bar, so the verdict follows what the bar holds. Only exactly 0 reads "Get
  // Ready!"; 0.1 is already "Overtaking!".
  const float v = bar->value();
  if (overtakingText) overtakingText->SetText(v == 0 ? "Get Ready!" : v > 0 ? "Overtaking!" : "Falling Behind!");
}

void KX_UI_GameplayNet::KX_NetHandler_OnNetworkPlayerSpawned(int viewID) {
  auto* view = net::NetworkView::Find(world(), viewID);
  auto* counters = view ? view->GetComponent<KX_PlayerHandler>() : nullptr;
  // One tag per car, and none for a view this phone does not know.
  if (!counters || std::count(taggedViews_.begin(), taggedViews_.end(), viewID)) return;
  if (!playerNameTag) {
    engine::Log::Error("race overlay: no name tag template");
    return;
  }
  engine::GameObject* obj = world().Instantiate(playerNameTag, {}, {}, playerNameTagContent ? &playerNameTagContent->transform() : nullptr);
  auto* tag = obj ? obj->GetComponent<KX_UI_PlayerNameTag>() : nullptr;
  if (!tag) {
    engine::Log::Error("race overlay: the name tag template has no tag");
    return;
  }
  tag->Initialize(counters, view->OwnerNickName());
  nameTags.emplace_back(tag);
  // Recorded only once the tag is set up: a spawn that failed above stays untagged, and another
  // event for the same view tries again.
  taggedViews_.push_back(viewID);
  if (waitingOpponent) waitingOpponent->SetActive(false);
}

}  // namespace game
