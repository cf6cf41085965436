/*
 * Carries race events between the two phones as calls on one network view, each with a car's view
 * id as its argument. The announcing methods go through Send, which drops calls outside a room;
 * the receivers check the sender against the car's owner before touching the race. Awake sets up
 * the view and its receivers, while enabling and disabling hook and unhook the traffic pool's
 * events. Losing the room or the connection during a race leads back to scene 0 and ends this
 * object.
 */
#include "multiplayer/KX_NetHandler.h"

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

namespace game {

namespace {
engine::Ref<KX_NetHandler> g_instance;
using net::ArgType;
}  // namespace

KX_NetHandler* KX_NetHandler::Instance() { return g_instance.get(); }

KX_NetHandler* KX_NetHandler::Ensure(engine::World& world) {
  // Instance() is empty while the relay is disabled, because OnDisable clears it; the search below
  // therefore includes inactive objects, which prevents a second relay.
  if (auto* live = Instance()) return live;
  // One relay object at a time, whatever made it.
  if (auto* existing = world.FindIncludingInactive(kResource)) return existing->GetComponent<KX_NetHandler>();
  engine::GameObject* obj = world.Instantiate(kResource);
  if (!obj) {
    engine::Log::Error("network: the relay resource '{}' is missing", kResource);
    return nullptr;
  }
  return obj->GetComponent<KX_NetHandler>();
}

void KX_NetHandler::Awake() {
  g_instance = this;
  world().DontDestroyOnLoad(&gameObject());
  view_ = GetComponent<net::NetworkView>();
  if (!view_) view_ = gameObject().AddComponent<net::NetworkView>();
  view_->viewId = kViewId;
  // Owner 0 instead of a player's actor number: the view belongs to the scene, and neither phone's
  // player owns it.
  view_->ownerActor = 0;
  using F = void (KX_NetHandler::*)(int, int);
  for (auto [name, fn] : {std::pair<const char*, F>{"NetworkPlayerSpawnedRPC", &KX_NetHandler::NetworkPlayerSpawnedRPC},
                          {"NetworkPlayerWonRPC", &KX_NetHandler::NetworkPlayerWonRPC},
                          {"EnableTrafficvehicleRPC", &KX_NetHandler::EnableTrafficvehicleRPC},
                          {"DisableTrafficvehicleRPC", &KX_NetHandler::DisableTrafficvehicleRPC}}) {
    // Send packs exactly one int32, which std::get reads here; it throws on another type, so the
    // declared list, Send and this lambda must change together.
    view_->RegisterRpc(name, {ArgType::Int}, [this, fn](const net::RpcCall& c) {
      (this->*fn)(std::get<std::int32_t>(c.args[0]), c.senderActor);
    });
  }
}

void KX_NetHandler::OnEnable() {
  // Awake has already registered a new relay; this serves one that is enabled again after
  // OnDisable cleared the slot.
  if (!g_instance) g_instance = this;
  CallbackComponent::OnEnable();
  // The pool raises these on the phone that runs it (offline or the master); only a room hears of them.
  enabledToken_ = KX_TrafficPooling::OnTrafficVehicleEnabled.Add([this](engine::GameObject* o) { EnableTrafficvehicle(o); });
  disabledToken_ = KX_TrafficPooling::OnTrafficVehicleDisabled.Add([this](engine::GameObject* o) { DisableTrafficvehicle(o); });
}

void KX_NetHandler::OnDisable() {
  // Only the registered relay empties the slot, so disabling another one leaves the live relay
  // reachable.
  if (g_instance.get() == this) g_instance = nullptr;
  CallbackComponent::OnDisable();
  // The pool's events are static and their handlers capture this, so a handler left behind could
  // be called on a destroyed relay.
  KX_TrafficPooling::OnTrafficVehicleEnabled.Remove(enabledToken_);
  KX_TrafficPooling::OnTrafficVehicleDisabled.Remove(disabledToken_);
}

bool KX_NetHandler::FreshScene() {
  const int handle = world().activeScene().handle;
  // The relay outlives scene loads, so its flags would carry over into the next race; a changed
  // scene handle clears them. Both receivers call this before they read a flag.
  if (handle != sceneHandle_) {
    sceneHandle_ = handle;
    opponentSeen_ = winnerSeen_ = false;
  }
  return true;
}

void KX_NetHandler::Send(const char* name, int viewId, net::Target target, int replaceKey) {
  if (!view_ || !net::Client::InRoom()) return;
  net::Client::Current().Rpc(*view_, name, target, true, {net::Value{std::int32_t{viewId}}}, replaceKey);
}

// ------------------------------------------------------------------ sending

void KX_NetHandler::NetworkPlayerSpawned(net::NetworkView* view) {
  if (view) Send("NetworkPlayerSpawnedRPC", view->viewId, net::Target::Others);
}

void KX_NetHandler::NetworkPlayerWon(net::NetworkView* view) {
  if (view) Send("NetworkPlayerWonRPC", view->viewId, net::Target::All);
}

void KX_NetHandler::EnableTrafficvehicle(engine::GameObject* vehicle) {
  auto* v = vehicle ? vehicle->GetComponent<net::NetworkView>() : nullptr;
  // Only the car's owner announces, so the phone that merely mirrors the switch never sends it
  // back. On and off calls for one car share its view id as replace key.
  if (v && v->IsMine()) Send("EnableTrafficvehicleRPC", v->viewId, net::Target::Others, v->viewId);
}

void KX_NetHandler::DisableTrafficvehicle(engine::GameObject* vehicle) {
  auto* v = vehicle ? vehicle->GetComponent<net::NetworkView>() : nullptr;
  if (v && v->IsMine()) Send("DisableTrafficvehicleRPC", v->viewId, net::Target::Others, v->viewId);
}

// ------------------------------------------------------------------ receiving

void KX_NetHandler::NetworkPlayerSpawnedRPC(int viewID, int sender) {
  FreshScene();
  auto* core = KX_GamePlayHandler::Instance();
  if (!core) return;
  // Only the other player's first car, through a view that player owns, starts the countdown.
  auto* view = net::NetworkView::Find(world(), viewID);
  auto* counters = view ? view->GetComponent<KX_PlayerHandler>() : nullptr;
  if (opponentSeen_ || sender == net::Client::LocalActorNumber() || !counters || view->ownerActor != sender) {
    engine::Log::Warning("network: spawn call for view {} from actor {} refused", viewID, sender);
    return;
  }
  // Set only after the checks pass: a refused call does not use up the one chance, and a repeat in
  // the same scene cannot start a second countdown.
  opponentSeen_ = true;
  core->player2 = counters;
  OnNetworkPlayerSpawned.Raise(viewID);
  core->StartCoroutine(core->StartRaceDelayed());
}

void KX_NetHandler::NetworkPlayerWonRPC(int viewID, int sender) {
  FreshScene();
  auto* core = KX_GamePlayHandler::Instance();
  if (!core) return;
  // Once per race, while it runs, and only for the sender's own car.
  auto* view = net::NetworkView::Find(world(), viewID);
  const bool valid = view && view->ownerActor == sender && view->GetComponent<KX_PlayerHandler>();
  if (winnerSeen_ || !core->gameStarted || !valid) {
    engine::Log::Warning("network: winner call for view {} from actor {} refused", viewID, sender);
    return;
  }
  winnerSeen_ = true;
  // Ends the local player's run whichever car won; listeners tell the two cases apart by the view
  // id.
  if (core->player) core->player->GameOver();
  OnNetworkPlayerWon.Raise(viewID);
}

void KX_NetHandler::EnableTrafficvehicleRPC(int viewID, int sender) { TrafficSwitch(viewID, sender, true); }
void KX_NetHandler::DisableTrafficvehicleRPC(int viewID, int sender) { TrafficSwitch(viewID, sender, false); }

void KX_NetHandler::TrafficSwitch(int viewID, int sender, bool on) {
  auto* view = net::NetworkView::Find(world(), viewID);
  if (!view) return;
  // Two refusals: a sender may switch only cars it owns, and a car this phone runs is never
  // switched from outside.
  if (view->ownerActor != sender || view->IsMine()) {
    engine::Log::Warning("network: traffic call for view {} from actor {}, who does not own it; ignored", viewID, sender);
    return;
  }
  view->gameObject().SetActive(on);
}

// ------------------------------------------------------------------ leaving

void KX_NetHandler::OnPlayerLeftRoom(const net::Player&) {
  auto* core = KX_GamePlayHandler::Instance();
  // The player who stays wins with their own car. The call targets All, so NetworkPlayerWonRPC
  // also runs here, and it refuses the call if a winner is already recorded.
  if (core && core->gameStarted && core->player) NetworkPlayerWon(core->player->netView.get());
}

void KX_NetHandler::OnLeftRoom() {
  if (KX_GamePlayHandler::Instance()) BackToMenu();
}

void KX_NetHandler::OnDisconnected(const std::string&) {
  if (!KX_GamePlayHandler::Instance()) return;
  // Cleared before the menu loads, because the lobby's OnEnable asks for a relay whenever this is
  // 1.
  engine::Prefs::SetInt("Multiplayer", 0);
  BackToMenu();
}

void KX_NetHandler::BackToMenu() {
  world().LoadScene(0);
  // DontDestroyOnLoad would carry the relay into the menu, so it has to be destroyed by hand.
  world().Destroy(&gameObject());
}

}  // namespace game
