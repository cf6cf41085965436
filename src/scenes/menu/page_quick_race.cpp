// The quick race: find a match (connectivity probe, search with an estimate, the racer found), then
// race it in the city. Four panels in one page.
#include <string>

#include "drag/MultiplayerMatchSystem.h"
#include "drag/DragTables.h"
#include "drag/QuickRaceSettings.h"
#include "frontend/KX_MainMenuHandler.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace hud;

const Color kGreen{0.1f, 0.6f, 0.25f, 1};
const Color kGrey{0.3f, 0.32f, 0.36f, 1};

// Builds one panel of the quick race and returns it inactive. The four panels are built with the
// same 800 by 600 box, so they lie on top of one another and are meant to be seen one at a time;
// BuildQuickRacePage switches the connection panel on as the first.
GameObject* MatchBox(World& w, GameObject* page, const std::string& name, const std::string& title) {
  auto* box = ObjectOf(Panel(w, page, name, {560, 200, 800, 600}, kGlassDark));
  // The stripe runs along the top edge: it starts at 594 and is 6 high, which ends at the panel's
  // 600.
  Panel(w, box, name + "Stripe", {0, 594, 800, 6}, kAccent);
  Label(w, box, name + "Title", title, {0, 470, 800, 90}, 56, kAccent)->bold = true;
  box->SetActive(false);
  return box;
}

}  // namespace

bool BuildQuickRacePage(MenuPage& p) {
  World& w = p.world;
  // On an object of its own that is always active: its first frame seeds the keys, and its routines run
  // while the page is closed.
  auto* m = w.CreateObject("MultiplayerMatchSystem")->AddComponent<game::MultiplayerMatchSystem>();
  m->multiplayerDragRace = game::MultiplayerDragRace::Instance();
  m->sceneManager = vehicle::VDX_SceneManager::Instance(w);
  // Without a settings object the probe address and timeout stay as the match system set them
  // itself.
  if (const auto* settings = game::QuickRaceSettings::Instance()) {
    m->probeUrl = settings->connectivityProbeUrl;
    m->probeTimeoutSeconds = settings->probeTimeoutSeconds;
  }
  game::KX_MainMenuHandler* handler = p.handler;
  // The handler is captured by value, and its car selection menu is read when BACK is pressed, not
  // now. With no handler the button does nothing.
  auto back = [handler] { if (handler) handler->EnableMenu(handler->carSelectionMenu); };

  auto* connection = MatchBox(w, p.page, "QuickRaceConnectionPanel", "QUICK RACE");
  connection->SetActive(true);
  m->connectionPanel = connection;
  Label(w, connection, "QuickRaceIntro", "Race a driver online, one on one, down the strip.", {40, 330, 720, 80}, 32);
  auto* connecting = Label(w, connection, "QuickRaceConnectingText", "CONNECTING...", {0, 240, 800, 60}, 36, kCaption);
  connecting->gameObject().SetActive(false);
  // Despite the field's name, this is just the CONNECTING text inside the connection panel, not a
  // panel of its own.
  m->quickRacePanel = &connecting->gameObject();
  // The text is shown before the call, so if OnClickButton hides it again, that has the last word.
  MakeButton(w, connection, "FindMatchButton", "FIND MATCH", {230, 110, 340, 100}, [m] {
    engine::Show(m->quickRacePanel, true);
    m->OnClickButton();
  }, kGreen);
  MakeButton(w, connection, "QuickRaceBackButton", "BACK", {300, 20, 200, 70}, back, kGrey);

  auto* offline = MatchBox(w, p.page, "QuickRaceNotConnectedPanel", "NO CONNECTION");
  m->notConnectedPanel = offline;
  Label(w, offline, "NotConnectedText", "Check your connection and try again.", {40, 330, 720, 80}, 32);
  // OK here and both CANCEL buttons below share CancelButton, so it has to work from the offline,
  // searching and match panels alike.
  MakeButton(w, offline, "NotConnectedOkButton", "OK", {300, 110, 200, 100}, [m] { m->CancelButton(); }, kGrey);

  auto* searching = MatchBox(w, p.page, "QuickRaceSearchingPanel", "SEARCHING...");
  m->searchingPanel = searching;
  Label(w, searching, "EstimatedTimeCaption", "ESTIMATED WAIT", {0, 380, 800, 50}, 30, kCaption);
  // The text stands until the match system writes its own estimate.
  m->estimatedTimeText = Label(w, searching, "EstimatedTimeText", "00:10", {0, 280, 800, 100}, 72);
  MakeButton(w, searching, "CancelSearchButton", "CANCEL", {300, 110, 200, 100}, [m] { m->CancelButton(); }, kGrey);

  auto* match = MatchBox(w, p.page, "QuickRaceMatchPanel", "MATCH FOUND");
  m->matchPanel = match;
  m->userName = Label(w, match, "MatchUserNameText", "", {20, 330, 340, 70}, 40);
  Label(w, match, "MatchVersusText", "VS", {360, 330, 80, 70}, 40, kAccent)->bold = true;
  m->playerName = Label(w, match, "MatchPlayerNameText", "", {440, 330, 340, 70}, 40);
  // OnClickStart runs even when there is no handler. The scene is selected before StartRace, so
  // the race starts with the city as its choice.
  MakeButton(w, match, "QuickRaceStartButton", "RACE", {230, 140, 340, 100}, [m, handler] {
    m->OnClickStart();
    if (!handler) return;
    handler->SelectScene("City");
    handler->StartRace();
  }, kGreen);
  MakeButton(w, match, "CancelMatchButton", "CANCEL", {300, 30, 200, 80}, [m] { m->CancelButton(); }, kGrey);
  return true;
}

}  // namespace scenes
