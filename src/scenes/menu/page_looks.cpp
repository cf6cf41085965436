// The looks page of the garage: tabs for wheels, spoilers, paint, neon, camber and ride height, and the
// licence plate, each a panel on the right while the shown car stays in view on the left.
#include <functional>
#include <string>
#include <vector>

#include "economy/KX_PlayerCars.h"
#include "frontend/UI_Manager.h"
#include "garage/appearance/CarPlateSystem_UI.h"
#include "garage/appearance/CustomizationManager.h"
#include "garage/appearance/Customization_Neon.h"
#include "garage/appearance/Customization_Paint.h"
#include "garage/appearance/Customization_Suspension.h"
#include "garage/appearance/GarageLooks.h"
#include "garage/appearance/KX_UIModificationWheel.h"
#include "garage/appearance/KX_UI_Spoiler.h"
#include "garage/appearance/KX_Wheels.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/garage_camera.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
const Color kCard{0.06f, 0.08f, 0.13f, 0.92f};
const Color kTile{0.12f, 0.15f, 0.24f, 1};
const Color kTab{0.12f, 0.16f, 0.28f, 1};
const Color kBuy{0.1f, 0.6f, 0.25f, 1};
const Color kGold{1.0f, 0.8f, 0.2f, 1};
const Color kCash{0.45f, 0.95f, 0.45f, 1};
const Color kWarn{1, 0.35f, 0.35f, 1};
// The box Card gives to each card, from x 1220 to 1900 and y 40 to 940. Card places the title for
// this height, so the shorter spoiler card has to move its title itself.
const Box kPanel{1220, 40, 680, 900};
const float kSpoilerCardHeight = 620;

// The shown car stands at the origin facing +z. Its whole side, left of the panels; its right front wheel
// from the side, left of the wheel panel.
const GarageCamera::Shot kCarShot{-40, 10, 9, {0.9f, 0.6f, 0.4f}};
const GarageCamera::Shot kWheelShot{-90, 6, 4.2f, {0.9f, 0.35f, 2.1f}};

// The tabs of the page: opening one leaves the one before; hiding the page leaves the open one.
class LooksTabs : public engine::Component {
 public:
  // open runs once the panel is shown and leave before it is hidden; either may be empty, as leave
  // is for the camber tab.
  struct Tab {
    engine::Ref<engine::GameObject> panel;
    std::function<void()> open, leave;
  };
  std::vector<Tab> tabs;

  engine::Ref<GarageCamera> camera;  // frames the car beside the panels, a wheel close up on the wheels tab

  void Open(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    // Leave must come before the panels are hidden and before current_ changes: it acts on the tab
    // in current_ and skips a panel that is already off. Opening the tab that is open now
    // therefore runs its leave step and then its open step again.
    Leave();
    for (auto& t : tabs) engine::Show(t.panel, false);
    current_ = index;
    Tab& t = tabs[static_cast<size_t>(index)];
    engine::Show(t.panel, true);
    if (t.open) t.open();
    // Index 0 gets the wheel close-up, so the wheels have to stay first in the tab list.
    if (GarageCamera* c = camera.get()) c->Frame(index == 0 ? kWheelShot : kCarShot);
  }

 protected:
  // Coming back to the page reopens the tab that was last open, or the first one at the start.
  // With no tabs added yet Open returns at once.
  void OnEnable() override { Open(current_); }
  void OnDisable() override {
    if (!gameObject().destroyPending()) Leave();  // a page going with its scene restores nothing
    if (GarageCamera* c = camera.get(); c && !gameObject().destroyPending()) c->Release();
  }

 private:
  void Leave() {
    if (current_ < 0 || current_ >= static_cast<int>(tabs.size())) return;
    Tab& t = tabs[static_cast<size_t>(current_)];
    // activeSelf is the panel's own flag, which stays set when the whole page is hidden, so this
    // still runs from OnDisable. When the page returns, Open runs the same leave step once more,
    // so a leave step has to bear two calls in a row.
    if (t.leave && t.panel && t.panel->activeSelf()) t.leave();
  }
  int current_ = 0;
};

engine::GameObject* Notice(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text,
                           Box box) {
  auto* o = &Label(w, parent, name, text, box, 32, kWarn)->gameObject();
  o->SetActive(false);
  return o;
}

engine::GameObject* Card(engine::World& w, engine::GameObject* page, const std::string& name, const std::string& title) {
  auto* card = &Panel(w, page, name, kPanel, kCard)->gameObject();
  // BuildSpoilers finds this label again by the card's name plus Title.
  Label(w, card, name + "Title", title, {0, 820, 680, 70}, 48, kGold);
  return card;
}

ui::Slider* LabelledSlider(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                           float y, game::GarageLooks::Range range) {
  Label(w, parent, name + "Caption", caption, {40, y + 50, 600, 44}, 30);
  auto* s = MakeSlider(w, parent, name, {40, y, 600, 44});
  // The limits are set while the slider has no listeners, as callers add theirs afterwards, so a
  // value moved into the new range reaches no editor. Each slider needs 94 of height: 44 for
  // itself, and its caption from y + 50 to y + 94.
  s->SetMinValue(range.min);
  s->SetMaxValue(range.max);
  return s;
}

ui::ColorPicker* Picker(engine::World& w, engine::GameObject* parent, const std::string& name, Box box) {
  auto* o = UiNode(w, parent, name, box);
  return o->AddComponent<ui::ColorPicker>();
}

// Shows "OWNED" on a tile whose item is owned but not on the car, where the price and the tick would be.
class OwnedMark : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cash, gold, check, mark;

 protected:
  // A missing icon counts as off. The test runs every frame because the icons are switched
  // elsewhere, without notice to this component; SetActive is called just on a change.
  void LateUpdate() override {
    auto on = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); };
    const bool shown = !on(cash) && !on(gold) && !on(check);
    if (mark && mark->activeSelf() != shown) mark->SetActive(shown);
  }
};

// A shop tile: name, picture, price with its currency mark, the tick of the selected one.
struct Tile {
  engine::GameObject* obj;
  ui::Text *cashPrice, *goldPrice;
  engine::GameObject *cashIcon, *goldIcon, *check;
};
// Stacks the tile from its size: at 154 by 208 the price strip is y 6 to 46, the picture 50 to 154
// and the name 160 to 200. Cash price, gold price, ON CAR and OWNED share that one strip, so one
// of them should show at a time.
Tile ShopTile(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption, Box box,
              const std::string& picture, Color tint, std::function<void()> tap) {
  auto* b = MakeButton(w, parent, name, "", box, std::move(tap), kTile);
  auto* o = &b->gameObject();
  Label(w, o, name + "Name", caption, {6, box.h - 48, box.w - 12, 40}, 24);
  Icon(w, o, name + "Picture", picture, {10, 50, box.w - 20, box.h - 104}, tint);
  // The price sits in its currency mark, so an owned tile shows none.
  auto* cash = UiNode(w, o, name + "CashIcon", {6, 6, box.w - 12, 40});
  auto* gold = UiNode(w, o, name + "GoldIcon", {6, 6, box.w - 12, 40});
  Icon(w, cash, name + "CashMark", "cash", {0, 6, 34, 28}, kCash);
  Icon(w, gold, name + "GoldMark", "gold", {0, 4, 32, 32}, kGold);
  auto* cashPrice = Label(w, cash, name + "CashPrice", "", {34, 0, box.w - 46, 40}, 26);
  auto* goldPrice = Label(w, gold, name + "GoldPrice", "", {34, 0, box.w - 46, 40}, 26);
  auto* check = &Label(w, o, name + "Check", "ON CAR", {6, 6, box.w - 12, 40}, 24, kCash)->gameObject();
  auto* owned = &Label(w, o, name + "Owned", "OWNED", {6, 6, box.w - 12, 40}, 24, {0.7f, 0.72f, 0.78f, 1})->gameObject();
  for (auto* x : {cash, gold, check, owned}) x->SetActive(false);
  // The component sits on the tile, not on the OWNED label: on the label it would stop updating as
  // soon as it switched itself off.
  auto* mark = o->AddComponent<OwnedMark>();
  mark->cash = cash;
  mark->gold = gold;
  mark->check = check;
  mark->mark = owned;
  return {o, cashPrice, goldPrice, cash, gold, check};
}

// A shop button's offer (cash or gold, its price) and the tile's icons, texts and the shared buy controls.
template <typename Button>
void SetOffer(Button& b, const Tile& t, bool gold, int price, engine::GameObject* buy, engine::GameObject* cashNotice,
              engine::GameObject* goldNotice) {
  // A tile is sold for one currency: gold false makes it a cash offer. The function is a template
  // because the wheel and spoiler buttons are separate types that share these field names. BUY and
  // the two notices are the same objects for every tile of a card.
  b.money = !gold;
  b.gold = gold;
  b.price = price;
  b.moneyIcon = t.cashIcon;
  b.goldIcon = t.goldIcon;
  b.checkIcon = t.check;
  b.moneyText = t.cashPrice;
  b.goldText = t.goldPrice;
  b.purchaseButton = buy;
  b.descriptionMoney = cashNotice;
  b.descriptionGold = goldNotice;
}

void BuildWheels(engine::World& w, engine::GameObject* card, game::CustomizationManager* manager) {
  const game::KX_Wheels* list = game::KX_Wheels::Instance();
  const game::KX_PlayerCars* cars = game::KX_PlayerCars::Instance();
  // BuildLooksPage has tested the wheel list already. A missing car list is allowed here and costs
  // a caption fallback.
  if (!list) return;
  auto* grid = UiNode(w, card, "WheelButtons", {18, 160, 644, 644});
  manager->wheels = grid;
  auto* buy = &MakeButton(w, card, "WheelBuyButton", "BUY", {190, 40, 300, 100}, [manager] { manager->PurchaseWheel(); },
                          kBuy)->gameObject();
  auto* cashNotice = Notice(w, card, "WheelNotEnoughCash", "Not enough cash", {0, 140, 680, 40});
  auto* goldNotice = Notice(w, card, "WheelNotEnoughGold", "Not enough gold", {0, 140, 680, 40});
  for (int i = 0; i < list->Count(); ++i) {
    const auto& row = list->wheels[static_cast<size_t>(i)];
    // Index of the car the rim comes from, below 0 when there is none or no car list. The caption
    // then ends up as the row's own wheel text if the rim has no name.
    const int source = cars ? game::KX_Wheels::SourceCar(row.wheel, *cars) : -1;
    // A rim is sold by its own name; a row without one falls back to its source car's.
    const std::string caption = !row.look.name.empty() ? row.look.name
                                : source >= 0          ? cars->cars[static_cast<size_t>(source)].vehicleName
                                                       : row.wheel;
    // Five spokes with a square cap give rim_5_sq, five without it rim_5, so a new rim look needs
    // a picture of that name.
    const std::string picture = "rim_" + std::to_string(row.look.spokes) + (row.look.squareCap ? "_sq" : "");
    // Four columns from the top row down: i = 5 lands at 161, 218. Three rows fill the 644 high
    // grid (y 436, 218 and 0), so it holds 12 tiles; the next one would go to y -218, outside it.
    const float x = static_cast<float>(i % 4) * 161.f, y = 436.f - static_cast<float>(i / 4) * 218.f;
    Tile t = ShopTile(w, grid, "WheelButton" + std::to_string(i), caption, {x, y, 154, 208}, picture, row.look.rim,
                      [manager, i] { manager->TapWheel(i); });
    auto* b = t.obj->AddComponent<game::KX_UIModificationWheel>();
    b->wheelIndex = i;
    SetOffer(*b, t, row.gold, row.price, buy, cashNotice, goldNotice);
    b->carList = cars;
    b->wheelList = list;
  }
  buy->SetActive(false);
}

void BuildSpoilers(engine::World& w, engine::GameObject* card, game::CustomizationManager* manager,
                   const game::GarageLooks& looks) {
  // A shorter card than the others: three tall tiles and the buy row, no empty band between.
  if (auto* rt = card->GetComponent<ui::RectTransform>()) {
    // Keeps the top edge level with the other cards: 40 + 900 - 620 puts the bottom at y 320, and
    // the top stays at 940.
    rt->anchoredPosition = {kPanel.x, kPanel.y + kPanel.h - kSpoilerCardHeight};
    rt->size = {kPanel.w, kSpoilerCardHeight};
  }
  // Card put the title at y 820, above this 620 high card, so it moves to 540. It is found by
  // name, and a renamed card would leave it where it was.
  if (auto* title = Child(card, "SpoilersPanelTitle"))
    title->GetComponent<ui::RectTransform>()->anchoredPosition = {0, kSpoilerCardHeight - 80};
  auto* row = UiNode(w, card, "SpoilerButtons", {20, 190, 640, 300});
  manager->spoilers = row;
  auto* buy = &MakeButton(w, card, "SpoilerBuyButton", "BUY", {190, 40, 300, 100}, [manager] { manager->PurchaseSpoiler(); },
                          kBuy)->gameObject();
  auto* cashNotice = Notice(w, card, "SpoilerNotEnoughCash", "Not enough cash", {0, 140, 680, 40});
  auto* goldNotice = Notice(w, card, "SpoilerNotEnoughGold", "Not enough gold", {0, 140, 680, 40});
  const char* names[] = {"DUCKTAIL", "WING", "GT WING"};
  for (int i = 0; i < static_cast<int>(looks.spoilers.size()); ++i) {
    const auto& offer = looks.spoilers[static_cast<size_t>(i)];
    // The first three spoilers have captions and pictures of their own. From the fourth on the
    // caption is numbered, so i = 3 reads SPOILER 4, and the picture stays spoiler_2. Three tiles
    // take 635 of the row's 640.
    Tile t = ShopTile(w, row, "SpoilerButton" + std::to_string(i), i < 3 ? names[i] : "SPOILER " + std::to_string(i + 1),
                      {static_cast<float>(i) * 215.f, 0, 205, 300}, "spoiler_" + std::to_string(std::min(i, 2)), kGold,
                      [manager, i] { manager->TapSpoiler(i); });
    auto* b = t.obj->AddComponent<game::KX_UI_Spoiler>();
    b->spoilerIndex = i;
    SetOffer(*b, t, offer.gold, offer.price, buy, cashNotice, goldNotice);
  }
  buy->SetActive(false);
}

// The price, BUY, UNDO and the not-enough notice of a colour editor (paint or neon).
template <typename Editor>
void AddColourBuyRow(engine::World& w, engine::GameObject* card, const std::string& prefix, Editor* e) {
  // Works for an editor type with moneyText, purchase, descriptionMoney, PurchaseColor and
  // BackButton. The row takes y 40 to 190, below the lowest slider of both cards, which is at 200
  // for paint.
  Label(w, card, prefix + "PriceIcon", "$", {40, 150, 40, 40}, 30, kCash);
  e->moneyText = Label(w, card, prefix + "PriceText", "", {80, 150, 200, 40}, 30);
  e->purchase = &MakeButton(w, card, prefix + "BuyButton", "BUY", {40, 40, 280, 100}, [e] { e->PurchaseColor(); }, kBuy)
                     ->gameObject();
  MakeButton(w, card, prefix + "BackButton", "UNDO", {360, 40, 280, 100}, [e] { e->BackButton(); }, kTab);
  e->descriptionMoney = Notice(w, card, prefix + "NotEnoughCash", "Not enough cash", {300, 150, 360, 40});
  e->purchase->SetActive(false);
}

game::Customization_Paint* BuildPaint(engine::World& w, engine::GameObject* card, const game::GarageLooks& looks) {
  auto* paint = card->AddComponent<game::Customization_Paint>();
  paint->pricePaint = looks.paintPrice;
  paint->colorPicker = Picker(w, card, "PaintPicker", {40, 400, 600, 400});
  paint->metallicSlider = LabelledSlider(w, card, "MetallicSlider", "METALLIC", 300, {0, 1});
  paint->smoothnessSlider = LabelledSlider(w, card, "SmoothnessSlider", "SMOOTHNESS", 200, {0, 1});
  // The listeners drop the new value and call the editor without it, so the editor's references to
  // the controls are set first.
  paint->colorPicker->onValueChanged.AddListener([paint](engine::Color) { paint->ColorChanged(); });
  paint->metallicSlider->onValueChanged.AddListener([paint](float) { paint->Metallic(); });
  paint->smoothnessSlider->onValueChanged.AddListener([paint](float) { paint->Smoothness(); });
  AddColourBuyRow(w, card, "Paint", paint);
  return paint;
}

game::Customization_Neon* BuildNeon(engine::World& w, engine::GameObject* card, const game::GarageLooks& looks) {
  auto* neon = card->AddComponent<game::Customization_Neon>();
  neon->priceNeon = looks.neonPrice;
  neon->colorPicker = Picker(w, card, "NeonPicker", {40, 400, 600, 400});
  neon->alphaSlider = LabelledSlider(w, card, "NeonAlphaSlider", "OPACITY", 300, {0, 1});
  neon->colorPicker->onValueChanged.AddListener([neon](engine::Color) { neon->ColorChanged(); });
  neon->alphaSlider->onValueChanged.AddListener([neon](float) { neon->Alpha(); });
  AddColourBuyRow(w, card, "Neon", neon);
  return neon;
}

game::Customization_Suspension* BuildStance(engine::World& w, engine::GameObject* card, const game::GarageLooks& looks) {
  auto* s = card->AddComponent<game::Customization_Suspension>();
  s->price = looks.suspensionPrice;
  // Four rows 120 apart, each needing 94 with its caption. Front and rear share one range, so both
  // axles get the same limits.
  s->frontCamberSlider = LabelledSlider(w, card, "FrontCamberSlider", "FRONT CAMBER", 680, looks.camber);
  s->rearCamberSlider = LabelledSlider(w, card, "RearCamberSlider", "REAR CAMBER", 560, looks.camber);
  s->frontSuspensionDistanceSlider =
      LabelledSlider(w, card, "FrontHeightSlider", "FRONT RIDE HEIGHT", 440, looks.suspensionDistance);
  s->rearSuspensionDistanceSlider =
      LabelledSlider(w, card, "RearHeightSlider", "REAR RIDE HEIGHT", 320, looks.suspensionDistance);
  s->frontCamberSlider->onValueChanged.AddListener([s](float) { s->SetFrontCambers(); });
  s->rearCamberSlider->onValueChanged.AddListener([s](float) { s->SetRearCambers(); });
  s->frontSuspensionDistanceSlider->onValueChanged.AddListener([s](float) { s->SetFrontSuspensionsDistance(); });
  s->rearSuspensionDistanceSlider->onValueChanged.AddListener([s](float) { s->SetRearSuspensionsDistances(); });
  Label(w, card, "StancePriceIcon", "$", {40, 150, 40, 40}, 30, kCash);
  s->moneyText = Label(w, card, "StancePriceText", "", {80, 150, 200, 40}, 30);
  s->purchaseButton = &MakeButton(w, card, "StanceBuyButton", "BUY", {40, 40, 280, 100}, [s] { s->Purchase(); },
                                  kBuy)->gameObject();
  // RESET is the one place on the page that calls Reset: this tab has no leave step, while leaving
  // paint or neon makes the same call as UNDO.
  MakeButton(w, card, "StanceResetButton", "RESET", {360, 40, 280, 100}, [s] { s->Reset(); }, kTab);
  s->descriptionMoney = Notice(w, card, "StanceNotEnoughCash", "Not enough cash", {300, 150, 360, 40});
  s->purchaseButton->SetActive(false);
  return s;
}

ui::Button* StyleButton(engine::World& w, engine::GameObject* card, const std::string& name, const std::string& caption,
                        float x, std::function<void()> onClick) {
  // Nothing may be added to the button between this call and the mark, or the mark loses its place
  // as child 1.
  auto* b = MakeButton(w, card, name, caption, {x, 420, 280, 100}, std::move(onClick), kTab);
  // Child 1: the mark of the chosen style.
  Panel(w, &b->gameObject(), name + "Mark", {20, 8, 240, 10}, kGold)->gameObject().SetActive(false);
  return b;
}

game::CarPlateSystem_UI* BuildPlate(engine::World& w, engine::GameObject* card, const game::GarageLooks& looks) {
  auto* plate = card->AddComponent<game::CarPlateSystem_UI>();
  plate->price = looks.platePrice;
  auto* fieldObj = UiNode(w, card, "PlateInput", {40, 600, 600, 110});
  fieldObj->AddComponent<ui::Image>()->color = {0.95f, 0.95f, 0.93f, 1};
  auto* field = fieldObj->AddComponent<ui::InputField>();
  field->characterLimit = looks.plateCharacterLimit;
  field->textComponent = Label(w, fieldObj, "PlateInputText", "", {20, 0, 560, 110}, 56, {0.05f, 0.05f, 0.08f, 1});
  field->textComponent->bold = true;
  plate->input = field;
  plate->type1 = StyleButton(w, card, "PlateEUButton", "EU", 40, [plate] { plate->Type1(); });
  plate->type2 = StyleButton(w, card, "PlateUSAButton", "USA", 360, [plate] { plate->Type2(); });
  Label(w, card, "PlatePriceIcon", "$", {40, 150, 40, 40}, 30, kCash);
  // This field and descriptionGold say gold, but the card shows a $ sign and a cash notice with
  // them.
  plate->goldText = Label(w, card, "PlatePriceText", "", {80, 150, 200, 40}, 30);
  plate->purchaseButton = &MakeButton(w, card, "PlateBuyButton", "BUY", {190, 40, 300, 100}, [plate] { plate->ApplyButton(); },
                                      kBuy)->gameObject();
  plate->descriptionGold = Notice(w, card, "PlateNotEnoughCash", "Not enough cash", {300, 150, 360, 40});
  plate->purchaseButton->SetActive(false);
  return plate;
}

}  // namespace

bool BuildLooksPage(MenuPage& p) {
  auto& w = p.world;
  const game::GarageLooks* looks = game::GarageLooks::Instance();
  // Tested before anything is added, so a failed load leaves the page empty, and false keeps its
  // menu entry hidden.
  if (!looks || !game::KX_Wheels::Instance()) {
    engine::Log::Error("looks garage: its data could not be loaded; the page is left out");
    return false;
  }
  auto* page = p.page;
  // Added while the page is inactive, so OnEnable waits until the page is opened and finds the tab
  // list filled.
  auto* tabs = page->AddComponent<LooksTabs>();
  tabs->camera = GarageCameraOf(w);
  auto* manager = page->AddComponent<game::CustomizationManager>();

  auto* wheels = Card(w, page, "WheelsPanel", "WHEELS");
  BuildWheels(w, wheels, manager);
  auto* spoilers = Card(w, page, "SpoilersPanel", "SPOILERS");
  BuildSpoilers(w, spoilers, manager, *looks);
  auto* paintCard = Card(w, page, "PaintPanel", "PAINT");
  auto* paint = BuildPaint(w, paintCard, *looks);
  auto* neonCard = Card(w, page, "NeonPanel", "NEON");
  auto* neon = BuildNeon(w, neonCard, *looks);
  auto* stanceCard = Card(w, page, "StancePanel", "CAMBER & HEIGHT");
  auto* stance = BuildStance(w, stanceCard, *looks);
  auto* plateCard = Card(w, page, "PlatePanel", "LICENCE PLATE");
  auto* plate = BuildPlate(w, plateCard, *looks);
  // Every editor reads the shown car from the scene manager the top bar uses.
  if (p.ui && p.ui->sceneManager) {
    paint->sceneManager = p.ui->sceneManager;
    neon->sceneManager = p.ui->sceneManager;
    stance->sceneManager = p.ui->sceneManager;
    plate->sceneManager = p.ui->sceneManager;
  }

  // A missing button name is ignored. The helper is copied into the lambdas below, which outlive
  // this function.
  const auto hideBuy = [](engine::GameObject* card, const char* name) {
    if (engine::GameObject* b = Child(card, name)) b->SetActive(false);
  };
  // The order must match captions and names below, with the wheels first for the camera. BUY is
  // hidden after the open call, so a tab starts without it whatever that call did to the button.
  tabs->tabs = {
      {wheels, [manager, wheels, hideBuy] { manager->OpenWheels(); hideBuy(wheels, "WheelBuyButton"); },
       [manager] { manager->ResetWheel(); }},
      {spoilers, [manager, spoilers, hideBuy] { manager->OpenSpoilers(); hideBuy(spoilers, "SpoilerBuyButton"); },
       [manager] { manager->ResetSpoiler(); }},
      {paintCard,
       [paint] {
         paint->Check();
         paint->ShowStoredOnControls();
         engine::Show(paint->purchase, false);
       },
       [paint] { paint->BackButton(); }},
      {neonCard,
       [neon] {
         neon->Check();
         neon->ShowStoredOnControls();
         engine::Show(neon->purchase, false);
       },
       [neon] { neon->BackButton(); }},
      {stanceCard, [stance] { stance->Check(); }, nullptr},
      {plateCard, [plate] { plate->Check(); }, [plate] { plate->CancelButton(); }},
  };
  // With the panels off, the first Open finds none to leave, so no leave step runs before its tab
  // has been opened.
  for (auto& t : tabs->tabs) engine::Show(t.panel, false);

  const char* captions[] = {"WHEELS", "SPOILERS", "PAINT", "NEON", "CAMBER", "PLATE"};
  const char* names[] = {"WheelsTab", "SpoilersTab", "PaintTab", "NeonTab", "StanceTab", "PlateTab"};
  // The count of 6 covers both arrays and the tab list; a new tab needs an entry in all three.
  // Buttons go down from y 800 in steps of 110, so the last, i = 5, is at 250.
  for (int i = 0; i < 6; ++i)
    MakeButton(w, page, names[i], captions[i], {40, 800.f - static_cast<float>(i) * 110.f, 280, 90},
               [tabs, i] { tabs->Open(i); }, kTab);
  return true;
}

}  // namespace scenes
