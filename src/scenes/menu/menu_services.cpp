// The menu's objects that are no page: the ad hub, its wiring, the consent gate, the outside services
// and the social buttons.
#include "frontend/Player_MainMenu.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"
#include "services/AdsHub.h"
#include "services/AdsVariables.h"
#include "services/AnalyticsStarter.h"
#include "services/PrivacyPolicy.h"
#include "services/SocialPanel.h"
#include "frontend/KX_MainMenuHandler.h"
#include "services/SocialSDKManager.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kDim{0, 0, 0, 0.75f};
const engine::Color kSheet{0.07f, 0.08f, 0.12f, 0.98f};
const engine::Color kLink{0.2f, 0.25f, 0.35f, 1};
const engine::Color kAgree{0.1f, 0.6f, 0.25f, 1};
const engine::Color kDecline{0.35f, 0.36f, 0.4f, 1};

ui::InputField* AgeField(engine::World& w, GameObject* parent) {
  auto* o = UiNode(w, parent, "AgeInput", {760, 420, 200, 80});
  o->AddComponent<ui::Image>()->color = {0.16f, 0.17f, 0.22f, 1};
  auto* field = o->AddComponent<ui::InputField>();
  field->contentType = ui::ContentType::IntegerNumber;
  field->characterLimit = 3;
  field->textComponent = Label(w, o, "AgeInputText", "", {0, 0, 200, 80}, 40);
  auto* hint = Label(w, o, "AgePlaceholder", "age", {0, 0, 200, 80}, 36, hud::kCaption);
  field->placeholder = hint;
  return field;
}

// The gate: its own canvas above the menu, the panel as its first child.
void BuildConsentGate(engine::World& w, GameObject* hub) {
  auto* gateObj = Canvas(w, "PrivacyPolicy");
  gateObj->GetComponent<ui::Canvas>()->sortingOrder = 100;
  auto* gate = gateObj->AddComponent<game::PrivacyPolicy>();
  gate->adsManager = hub;
  // The player-name entry waits for the answer (a first launch would otherwise ask for the name first).
  if (auto* name = w.FindObjectOfType<game::Player_MainMenu>(true)) {
    gate->uiManager = &name->gameObject();
    gate->nameEntry = name;
  }
  auto* panel = &Panel(w, gateObj, "PrivacyPanel", {0, 0, 1920, 1080}, kDim)->gameObject();
  auto* sheet = &Panel(w, panel, "PrivacySheet", {360, 140, 1200, 800}, kSheet)->gameObject();
  Label(w, sheet, "PrivacyTitle", "BEFORE YOU RACE", {0, 680, 1200, 90}, 56, hud::kAccent)->bold = true;
  Label(w, sheet, "PrivacyBody",
        "Street Tuner shows ads to stay free. Your age decides which ads are allowed:\n"
        "players under 13 get child-safe ads only, and ads are personalised only for players over 15 who agree.",
        {80, 500, 1040, 170}, 30);
  Label(w, sheet, "AgeLabel", "Your age (optional)", {300, 420, 440, 80}, 34);
  gate->input = AgeField(w, sheet);
  MakeButton(w, sheet, "UserAgreementButton", "User agreement", {140, 250, 440, 80}, [gate] { gate->UserAgreementButton(); }, kLink);
  MakeButton(w, sheet, "PrivacyPolicyButton", "Privacy policy", {620, 250, 440, 80}, [gate] { gate->PrivacyPolicyButton(); }, kLink);
  MakeButton(w, sheet, "DeclineButton", "DECLINE", {140, 70, 440, 110}, [gate] { gate->CloseButton(); }, kDecline);
  MakeButton(w, sheet, "AgreeButton", "AGREE", {620, 70, 440, 110}, [gate] { gate->AgreeButton(); }, kAgree);
  panel->SetActive(false);  // the gate shows it while no answer is stored
}

// On the showroom, so the other pages are not covered.
void BuildSocialButtons(engine::World& w, GameObject* showroom) {
  auto* panelObj = UiNode(w, showroom, "SocialPanel", {330, 40, 420, 70});  // between the credits and the showroom buttons
  auto* social = panelObj->AddComponent<game::SocialPanel>();
  struct Page {
    const char* name;
    const char* caption;
    void (game::SocialPanel::*open)();
    engine::Ref<ui::Button> game::SocialPanel::*button;
  };
  const Page pages[] = {{"VideoPageButton", "VIDEO", &game::SocialPanel::VideoPage, &game::SocialPanel::videoButton},
                        {"ChatInviteButton", "CHAT", &game::SocialPanel::ChatInvite, &game::SocialPanel::chatButton},
                        {"PhotoPageButton", "PHOTO", &game::SocialPanel::PhotoPage, &game::SocialPanel::photoButton}};
  float x = 0;
  for (const Page& p : pages) {
    auto* b = MakeButton(w, panelObj, p.name, p.caption, {x, 0, 130, 70}, [social, open = p.open] { (social->*open)(); }, kLink);
    b->GetComponentInChildren<ui::Text>(true)->fontSize = 26;
    // A tap on a button without an address still reaches its operation, which says why nothing opens.
    SayWhyRefused(b, [social, open = p.open] { (social->*open)(); });
    social->*p.button = b;
    x += 145;
  }
}

}  // namespace

void BuildMenuServices(MenuPage& p) {
  engine::World& w = p.world;
  // The hub: a root so it can survive loads, asleep until the consent gate releases it.
  auto* hub = w.CreateObject("AdsManager");
  hub->tag = "AdsManager";
  hub->AddComponent<game::AdsHub>();
  hub->SetActive(false);
  // The menu's reward features are handed over here; the rewards page sets them on this object's
  // AdsVariables (freeRewards, wiperSystem, chestSystem).
  ConnectRewardsPage(p, *w.CreateObject("AdsVariables")->AddComponent<game::AdsVariables>());
  BuildConsentGate(w, hub);

  // Outside services start with the menu, apart from the gate: both are local stand-ins that send nothing.
  w.CreateObject("SocialSDKManager")->AddComponent<game::SocialSDKManager>();
  auto* analytics = w.CreateObject("Analytics");
  analytics->SetActive(false);
  w.CreateObject("AnalyticsStarter")->AddComponent<game::AnalyticsStarter>()->analyticsObject = analytics;
  GameObject* showroom = p.handler && p.handler->carSelectionMenu ? p.handler->carSelectionMenu.get() : p.canvas;
  if (showroom) BuildSocialButtons(w, showroom);
}

}  // namespace scenes
