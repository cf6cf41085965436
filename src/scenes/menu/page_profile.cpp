// The profile page (name, online record, cars, distance, missions) and the name panel of the first start.
#include <string>

#include "frontend/KX_MainMenuHandler.h"
#include "frontend/PlayerName.h"
#include "frontend/Player_MainMenu.h"
#include "frontend/Profile_MainMenu.h"
#include "frontend/UI_Manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
using namespace menu;  // the menu palette

ui::InputField* NameField(engine::World& w, engine::GameObject* parent, Box box) {
  auto* o = UiNode(w, parent, "UsernameInput", box);
  o->AddComponent<ui::Image>()->color = {0.03f, 0.04f, 0.07f, 1};
  auto* field = o->AddComponent<ui::InputField>();
  field->characterLimit = game::kNameMaxLength;
  field->textComponent = Label(w, o, "UsernameInputText", "", {20, 0, box.w - 40, box.h}, 40);
  field->placeholder = Label(w, o, "UsernameInputPlaceholder", std::string(game::kNamePlaceholder),
                             {20, 0, box.w - 40, box.h}, 40, {0.45f, 0.47f, 0.52f, 1});
  return field;
}

// The name panel over the whole menu: first entry, or a rename for gold.
game::Player_MainMenu* BuildNamePanel(MenuPage& p) {
  auto& w = p.world;
  // On an object of its own: it must run at the menu's start while the profile page is closed.
  auto* player = w.CreateObject("PlayerName")->AddComponent<game::Player_MainMenu>();
  // Opaque: nothing of the page behind reads through the dialog.
  auto* panel = &Panel(w, p.canvas, "UsernamePanel", {560, 300, 800, 440}, {0.06f, 0.08f, 0.14f, 1})->gameObject();
  Label(w, panel, "UsernameTitle", "YOUR NAME", {0, 350, 800, 70}, 48, kGold);
  player->usernameInput = NameField(w, panel, {100, 240, 600, 90});
  player->usernameInput->onValueChanged.AddListener([player](const std::string& t) { player->NameTyped(t); });
  player->startButton = &MakeButton(w, panel, "StartButton", "START", {250, 60, 300, 100}, [player] { player->StartButton(); },
                                    {0.1f, 0.6f, 0.25f, 1})->gameObject();
  auto* change = UiNode(w, panel, "ChangeNameObjects", {0, 0, 800, 230});
  player->changeNameObjects = change;
  // The price sits in the button it is paid with: the caption on the left, the coin and amount on the right.
  auto* rename = &MakeButton(w, change, "OkayButton", "RENAME", {80, 60, 300, 100}, [player] { player->OkayButton(); },
                             {0.1f, 0.6f, 0.25f, 1})->gameObject();
  if (auto* caption = Child(rename, "OkayButtonText")) caption->GetComponent<ui::RectTransform>()->size = {180, 100};
  Icon(w, rename, "RenamePriceLabel", "gold", {180, 32, 36, 36}, kGold);
  player->goldText = Label(w, rename, "RenameGoldText", "", {218, 0, 76, 100}, 34, kGold);
  player->goldText->alignment = ui::TextAnchor::MiddleLeft;
  MakeButton(w, change, "CancelButton", "CLOSE", {420, 60, 300, 100}, [player] { player->CancelButton(); }, kCard);
  player->descriptionText = Label(w, panel, "NotEnoughGoldText", "Not enough gold", {0, 180, 800, 50}, 32, {1, 0.35f, 0.35f, 1});
  player->descriptionText->gameObject().SetActive(false);
  player->refusedText = Label(w, panel, "NameRefusedText", "", {0, 180, 800, 50}, 32, {1, 0.35f, 0.35f, 1});
  player->refusedText->gameObject().SetActive(false);
  change->SetActive(false);
  panel->SetActive(false);
  player->usernamePanel = panel;
  player->goldTextTop = w.FindIncludingInactive("MainGoldText") ? w.FindIncludingInactive("MainGoldText")->GetComponent<ui::Text>()
                                                                 : nullptr;
  if (auto* shop = p.handler ? p.handler->carSelectionMenu.get() : nullptr)
    player->usernameText = Label(w, shop, "UsernameText", "", {1460, 880, 440, 60}, 40, kGold);
  return player;
}

}  // namespace

bool BuildProfilePage(MenuPage& p) {
  auto& w = p.world;
  auto* page = p.page;
  auto* player = BuildNamePanel(p);
  auto* profile = page->AddComponent<game::Profile_MainMenu>();
  Label(w, page, "ProfileTitle", "PROFILE", {460, 840, 1000, 90}, 60, kGold);
  profile->username = Label(w, page, "ProfileUsername", "", {460, 740, 1000, 80}, 52);
  MakeButton(w, page, "ChangeNameButton", "CHANGE NAME", {810, 640, 300, 80}, [player] { player->ChangeName(); }, kCard);
  struct Stat {
    const char* name;
    const char* caption;
    engine::Ref<ui::Text> game::Profile_MainMenu::*field;
  };
  // The record counts online races only, and says so.
  const Stat stats[] = {{"WinsText", "ONLINE WINS", &game::Profile_MainMenu::winsText},
                        {"LossesText", "ONLINE LOSSES", &game::Profile_MainMenu::lossesText},
                        {"WinRateText", "ONLINE WIN RATE", &game::Profile_MainMenu::winRateText},
                        {"OwnedCarText", "CARS", &game::Profile_MainMenu::ownedCarText},
                        {"DistanceText", "DISTANCE", &game::Profile_MainMenu::distance},
                        {"UnlockedTrophies", "MISSIONS", &game::Profile_MainMenu::unlockedTrophies}};
  for (int i = 0; i < 6; ++i) {
    const float x = 160.f + static_cast<float>(i % 3) * 540.f, y = i < 3 ? 340.f : 80.f;
    auto* card = &Panel(w, page, std::string(stats[i].name) + "Card", {x, y, 500, 220}, kCard)->gameObject();
    Label(w, card, std::string(stats[i].name) + "Caption", stats[i].caption, {0, 140, 500, 60}, 32, kDim);
    profile->*stats[i].field = Label(w, card, stats[i].name, "", {0, 30, 500, 100}, 60);
  }
  // The mission tiles live on the rewards page; their count is the number of missions.
  profile->contentMissions = w.FindIncludingInactive("ContentMissions");
  return true;
}

}  // namespace scenes
