// The garage's performance page: the upgrade screen (stats and bars, six parts' stage lists, one buy and
// one select button) and the engine-swap screen, one part open at a time through the tabs along the bottom.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "driving/UpgradeStages.h"
#include "garage/performance/CarSwappableEngines.h"
#include "garage/performance/CarSwappableEnginesSystem.h"
#include "garage/performance/JSONReader.h"
#include "garage/performance/JSONReader_Drivetrain.h"
#include "garage/performance/TuningManager.h"
#include "garage/performance/Upgrades_Drivetrain.h"
#include "garage/performance/Upgrades_Part.h"
#include "garage/performance/UpgradesManager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "scenes/authoring.h"
#include "scenes/menu/menu_pages.h"

namespace scenes {
namespace {

using engine::Color;
using game::UpgradePart;
const Color kCard{0.07f, 0.09f, 0.15f, 0.92f};
const Color kBarBack{0.16f, 0.18f, 0.24f, 1};
const Color kBarFill{0.2f, 0.7f, 1.0f, 1};
const Color kBarPreview{0.35f, 1.0f, 0.45f, 0.9f};
const Color kGold{1.0f, 0.8f, 0.2f, 1};
const Color kCash{0.45f, 0.95f, 0.45f, 1};
const Color kStage{0.14f, 0.2f, 0.34f, 1};
const Color kTab{0.12f, 0.16f, 0.26f, 1};
const Color kTabOpen{0.22f, 0.32f, 0.55f, 1};
const Color kGo{0.1f, 0.6f, 0.25f, 1};
const Color kWarn{0.5f, 0.06f, 0.06f, 0.95f};
const Color kSelect = Color::FromRgba255(212, 200, 12, 255);

// Each part's tab (its stage factors on the car come from the "UpgradeStages" table), and the bar scales.
struct PartTab {
  UpgradePart part;
  const char* caption;
};
// The order here sets the order of the stage lists, and so the first five tab positions. The
// caption and name arrays in BuildPerformancePage must follow the same order.
const PartTab kParts[] = {
    {UpgradePart::Engine, "ENGINE"}, {UpgradePart::Suspension, "SUSPENSION"}, {UpgradePart::Brake, "BRAKES"},
    {UpgradePart::Turbo, "TURBO"},   {UpgradePart::Exhaust, "EXHAUST"},
};
constexpr int kMaxTorque = 1300, kMaxHandling = 1500, kMaxBrake = 4500, kMaxTopSpeed = 400;

// Runs a hook whenever its page opens.
class PageOpened : public engine::Component {
 public:
  // Assigned after the component has been added, so it can still be empty when OnEnable runs.
  // Calling an empty std::function throws, hence the test before the call.
  std::function<void()> onOpen;

 protected:
  void OnEnable() override {
    if (onOpen) onOpen();
  }
};

// The Filled type lets the bar's length follow its fill amount while the box stays fixed. It takes
// no raycasts, so it does not catch the pointer.
ui::Image* Bar(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, Color color) {
  auto* img = Panel(w, parent, name, box, color);
  img->type = ui::ImageType::Filled;
  img->raycastTarget = false;
  return img;
}

// One stat row: caption, value text, the preview bar behind the stat bar.
struct StatRow {
  ui::Text* value;
  ui::Image* bar;
  ui::Image* preview;
};
// `y` is the bottom of the bar; caption and value stand 40 above it. The three bar images share
// one box and are created back to front. With the stat at 0.5 and the preview at 0.7, the stat bar
// covers the first 286 of 572 units and the preview shows only as the strip from there to about
// 400.
StatRow AddStat(engine::World& w, engine::GameObject* card, const std::string& name, const std::string& caption, float y) {
  Label(w, card, name + "Caption", caption, {24, y + 40, 260, 44}, 28, {0.7f, 0.74f, 0.82f, 1})->alignment =
      ui::TextAnchor::MiddleLeft;
  StatRow r;
  r.value = Label(w, card, name + "Text", "", {280, y + 40, 200, 44}, 32);
  r.value->alignment = ui::TextAnchor::MiddleRight;
  Panel(w, card, name + "BarBack", {24, y, 572, 28}, kBarBack)->raycastTarget = false;
  r.preview = Bar(w, card, name + "UpgradeSlider", {24, y, 572, 28}, kBarPreview);
  r.bar = Bar(w, card, name + "Slider", {24, y, 572, 28}, kBarFill);
  return r;
}

// A price mark: the currency sign and the price text beside it.
engine::GameObject* PriceMark(engine::World& w, engine::GameObject* button, const std::string& name, const char* sign,
                              Color color, ui::Text*& text) {
  // Sign and amount hang under one node, so hiding the returned object hides both. The amount's
  // text goes back through `text`, because the caller has to fill it in later.
  auto* mark = UiNode(w, button, name, {330, 10, 240, 90});
  Label(w, mark, name + "Sign", sign, {0, 0, 50, 90}, 34, color);
  text = Label(w, mark, name + "Text", "", {50, 0, 190, 90}, 34, color);
  text->alignment = ui::TextAnchor::MiddleLeft;
  return mark;
}

// A stage button's marks: lock, selected, cash and gold prices.
void AddMarks(engine::World& w, engine::GameObject* o, const std::string& name, game::StageButtonBase& b) {
  // Lock, check and price marks overlap on the button, and the two prices even share one box. The
  // code that refreshes the button has to show only those that fit its state; all four start
  // hidden here.
  b.lockedImage = &Label(w, o, name + "Lock", "LOCKED", {200, 10, 140, 90}, 24, {1, 0.4f, 0.4f, 1})->gameObject();
  b.checkImage = &Label(w, o, name + "Check", "SELECTED", {360, 10, 210, 90}, 28, kSelect)->gameObject();
  ui::Text* cash = nullptr;
  ui::Text* gold = nullptr;
  b.moneyImage = PriceMark(w, o, name + "Cash", "$", kCash, cash);
  b.goldImage = PriceMark(w, o, name + "Gold", "G", kGold, gold);
  b.moneyText = cash;
  b.goldText = gold;
  // Loops over the addresses so that the button's own fields are used, not copies of them.
  for (auto* m : {&b.lockedImage, &b.checkImage, &b.moneyImage, &b.goldImage}) engine::Show(*m, false);
}

// Each part has its own component type, but callers only need the common base. The switch has no
// default, so a compiler can warn when a new part is not handled. Exhaust leaves the switch for
// the final return, which also gives the function a result for any other value.
game::UpgradeStageButton* AddStagedButton(engine::GameObject* o, UpgradePart part) {
  switch (part) {
    case UpgradePart::Engine: return o->AddComponent<game::Upgrades_Engine>();
    case UpgradePart::Suspension: return o->AddComponent<game::Upgrades_Suspension>();
    case UpgradePart::Brake: return o->AddComponent<game::Upgrades_Brake>();
    case UpgradePart::Turbo: return o->AddComponent<game::Upgrades_Turbo>();
    case UpgradePart::Exhaust: break;
  }
  return o->AddComponent<game::Upgrades_Exhaust>();
}

// The stage list of one part: stage 0 at the top.
engine::GameObject* AddStageList(engine::World& w, engine::GameObject* card, const PartTab& tab,
                                 game::UpgradesManager* screen, game::JSONReader* table, game::TuningManager* factors) {
  // The part's name serves twice: as the prefix of the object names and as the key into the stage
  // table. Changing it affects both.
  const std::string part = game::PartName(tab.part);
  auto* list = UiNode(w, card, part + "Stages", {10, 10, 580, 760});
  // Has to be a reference: the loop below appends to the screen's own list, and a copy would leave
  // the screen without its buttons.
  auto& stages = tab.part == UpgradePart::Engine       ? screen->engineStages
                 : tab.part == UpgradePart::Suspension ? screen->suspensionStages
                 : tab.part == UpgradePart::Brake      ? screen->brakeStages
                 : tab.part == UpgradePart::Turbo      ? screen->turboStages
                                                        : screen->exhaustStages;
  const game::UpgradeStages* stageTable = game::UpgradeStages::Instance();
  // Null when there is no table, or when the table has nothing for this part. Both cases are
  // handled where the multiple is set.
  const std::vector<float>* multiples = stageTable ? stageTable->Of(part) : nullptr;
  for (int s = 0; s < 6; ++s) {
    const std::string name = part + "Stage" + std::to_string(s);
    // A press only asks the screen to show this stage; buying and selecting have their own
    // buttons. Part and stage number are captured by value, because the handler runs long after
    // this loop has ended.
    auto view = [screen, part = tab.part, s] {
      switch (part) {
        case UpgradePart::Engine: return screen->EngineStageButtons(s);
        case UpgradePart::Suspension: return screen->SuspensionStageButtons(s);
        case UpgradePart::Brake: return screen->BrakeStageButtons(s);
        case UpgradePart::Turbo: return screen->TurboStageButtons(s);
        case UpgradePart::Exhaust: return screen->ExhaustStageButtons(s);
      }
    };
    // Stage s sits at 650 - 128 * s: stage 0 at 650, stage 1 at 522, stage 5 at 10. With a height
    // of 110 this leaves gaps of 18.
    auto* button = MakeButton(w, list, name, s == 0 ? "STOCK" : "STAGE " + std::to_string(s),
                              {0, 650.f - 128.f * static_cast<float>(s), 580, 110}, view, kStage);
    // The caption is found by its name, the button's name plus "Text". The three leading spaces
    // act as a left margin, since the text is now aligned to the left edge.
    if (auto* caption = Child(&button->gameObject(), name + "Text")) {
      auto* t = caption->GetComponent<ui::Text>();
      t->alignment = ui::TextAnchor::MiddleLeft;
      t->text = "   " + t->text;
    }
    SayWhyRefused(button, [screen, part = tab.part, s] { screen->StageRefused(part, s); });
    auto* b = AddStagedButton(&button->gameObject(), tab.part);
    b->stage = s;
    // The index is not checked, so a part that is in the table needs at least six multiples, for
    // stages 0 to 5.
    b->multiple = multiples ? (*multiples)[static_cast<size_t>(s)] : 1.f;  // no table (logged): every stage is stock
    b->carList = table;
    b->tuningManager = factors;
    AddMarks(w, &button->gameObject(), name, *b);
    // Added in stage order, so the position in the list equals the stage number.
    stages.emplace_back(&button->gameObject());
  }
  return list;
}

// Built like a part's stage list, but with three rows that stand for drive types. They are
// alternatives and not steps, so no multiple is set; `stage` carries the type number, which is
// also the position in drivetrainStages.
engine::GameObject* AddDrivetrainList(engine::World& w, engine::GameObject* card, game::UpgradesManager* screen,
                                      game::JSONReader_Drivetrain* table, game::TuningManager* factors) {
  auto* list = UiNode(w, card, "DrivetrainStages", {10, 10, 580, 760});
  for (int t = 0; t < 3; ++t) {
    const std::string name = "DrivetrainStage" + std::to_string(t);
    auto* button = MakeButton(w, list, name, std::string("   ") + game::DriveTypeName(t),
                              {0, 650.f - 128.f * static_cast<float>(t), 580, 110},
                              [screen, t] { screen->DrivetrainButtons(t); }, kStage);
    Child(&button->gameObject(), name + "Text")->GetComponent<ui::Text>()->alignment = ui::TextAnchor::MiddleLeft;
    SayWhyRefused(button, [screen, t] { screen->DrivetrainRefused(t); });
    auto* b = button->gameObject().AddComponent<game::Upgrades_Drivetrain>();
    b->stage = t;
    b->carListDrivetrain = table;
    b->tuningManager = factors;
    AddMarks(w, &button->gameObject(), name, *b);
    screen->drivetrainStages.emplace_back(&button->gameObject());
  }
  return list;
}

// An engine button: caption, then the children the screen addresses by position (3 shown, 5 and 6 hidden
// by the refresh, 6 the torque figure, 7 and 8 the cash and gold prices).
ui::Button* AddEngineButton(engine::World& w, engine::GameObject* panel, const std::string& id, Box box,
                            game::CarSwappableEnginesSystem* swap) {
  // The handler keeps its own copy of the id, since the reference passed in may not outlive this
  // call.
  auto* b = MakeButton(w, panel, id, "", box, [swap, id] { swap->SwappableEngineButtons(id); }, kStage);
  engine::GameObject* o = &b->gameObject();
  const auto* table = game::CarSwappableEngines::instance();
  // Without a table, or without a row for this engine, the button shows the bare id as its name.
  const auto* row = table ? table->Find(id) : nullptr;
  auto* name = Label(w, o, id + "Name", row ? row->engineName : id, {14, 44, 150, 50}, 28);
  name->alignment = ui::TextAnchor::MiddleLeft;
  // The empty nodes only hold places. Counting the button's caption as child 0, the order is Name
  // 1, Frame 2, Accent 3, Spare 4, Owned 5, Max 6, Cash 7, Gold 8. Removing or moving one shifts
  // all that follow, and the screen would then address the wrong child.
  UiNode(w, o, id + "Frame", {0, 0, 0, 0});
  Panel(w, o, id + "Accent", {0, 0, 8, box.h}, kBarFill)->raycastTarget = false;
  UiNode(w, o, id + "Spare", {0, 0, 0, 0});
  UiNode(w, o, id + "Owned", {0, 0, 0, 0});
  auto* hp = UiNode(w, o, id + "Max", {14, 4, 260, 40});
  Label(w, hp, id + "MaxText", "", {0, 0, 260, 40}, 22, {0.7f, 0.74f, 0.82f, 1})->alignment = ui::TextAnchor::MiddleLeft;
  // Cash must come before gold to land on positions 7 and 8. Within each mark the amount is
  // created before the sign, so the amount is the mark's first child. Both marks share one box, so
  // only one can be readable at a time.
  for (auto [slot, sign, color] : {std::tuple{"Cash", "$", kCash}, std::tuple{"Gold", "G", kGold}}) {
    auto* mark = UiNode(w, o, id + slot, {150, 44, 130, 50});
    Label(w, mark, id + slot + "Text", "", {30, 0, 100, 50}, 26, color)->alignment = ui::TextAnchor::MiddleLeft;
    Label(w, mark, id + slot + "Sign", sign, {0, 0, 30, 50}, 26, color);
  }
  return b;
}

// Grid slot i of the engine buttons: two columns from the top.
Box EngineSlot(int i) { return {static_cast<float>(i % 2) * 295.f, 500.f - 100.f * static_cast<float>(i / 2), 285, 92}; }

// The engines the shown car takes, packed into the grid from the top in table order.
void PackEngines(game::CarSwappableEnginesSystem& swap) {
  // Advances only for buttons that are placed, so hidden engines leave no gaps. If only the first,
  // fourth and fifth buttons are active, they take slots 0, 1 and 2.
  int slot = 0;
  for (auto& b : swap.engineButtons) {
    // Tests the button's own active flag and not whether it is visible on screen, so packing also
    // works while the swap panel is closed. swap->Check() has to run first, so that the flags
    // match the car shown.
    if (!b || !b->gameObject().activeSelf()) continue;
    const Box at = EngineSlot(slot++);
    // Only the position changes. Slot 3, for example, is column 1 of row 1: x = 295, y = 500 - 100
    // = 400.
    if (auto* rt = b->GetComponent<ui::RectTransform>()) rt->anchoredPosition = {at.x, at.y};
  }
}

// Everything for the swap hangs under one panel, its buy and select buttons included, so opening
// or closing the tab switches it as a whole.
engine::GameObject* AddEngineSwap(engine::World& w, engine::GameObject* card, game::CarSwappableEnginesSystem* swap) {
  auto* panel = UiNode(w, card, "EngineSwapPanel", {10, 10, 580, 760});
  Label(w, panel, "EngineSwapTorqueCaption", "TORQUE", {0, 712, 200, 40}, 26, {0.7f, 0.74f, 0.82f, 1});
  Panel(w, panel, "EngineTorqueBarBack", {200, 722, 380, 22}, kBarBack)->raycastTarget = false;
  swap->maxTorqueSliderIncrease = Bar(w, panel, "EngineTorqueSliderIncrease", {200, 722, 380, 22}, kBarPreview);
  swap->maxTorqueSlider = Bar(w, panel, "EngineTorqueSlider", {200, 722, 380, 22}, kBarFill);
  // Goes through the same call as the engines, with the id "Stock". It is not added to
  // engineButtons, so PackEngines never moves it.
  MakeButton(w, panel, "StockEngineButton", "STOCK", {0, 610, 580, 90}, [swap] { swap->SwappableEngineButtons("Stock"); },
             kStage);
  // Needs at least twelve entries in kEngineIds. Twelve buttons fill six rows of two, the last at
  // 500 - 100 * 5 = 0, the bottom of the panel.
  for (int i = 0; i < 12; ++i)
    swap->engineButtons.emplace_back(AddEngineButton(w, panel, game::kEngineIds[i], EngineSlot(i), swap));
  // The negative x places the button outside the panel, to its left. The panel starts at 1290 + 10
  // = 1300 across and 150 + 10 = 160 up, so this one lands at 700, 160 and SELECT at 1000, 160.
  // Those are the spots of the page's own BUY and SELECT buttons, so the two pairs must not be
  // shown together.
  swap->purchaseButton = MakeButton(w, panel, "EngineBuyButton", "BUY", {-600, 0, 280, 100}, [swap] { swap->PurchaseButton(); }, kGo);
  swap->selectButton = MakeButton(w, panel, "EngineSelectButton", "SELECT", {-300, 0, 280, 100},
                                  [swap] { swap->SelectButton(); }, kSelect);
  swap->purchaseButton->gameObject().SetActive(false);
  swap->selectButton->gameObject().SetActive(false);
  return panel;
}

// All notices use the same box, centred across the page at 660 + 300 = 960, so two shown at once
// would cover each other. They start hidden.
engine::GameObject* Notice(engine::World& w, engine::GameObject* page, const std::string& name, const std::string& text) {
  auto* n = Panel(w, page, name, {660, 300, 600, 100}, kWarn);
  Label(w, &n->gameObject(), name + "Text", text, {0, 0, 600, 100}, 34);
  n->gameObject().SetActive(false);
  return &n->gameObject();
}

}  // namespace

bool BuildPerformancePage(MenuPage& p) {
  engine::World& w = p.world;
  engine::GameObject* page = p.page;

  // The price and factor tables live on a child of the page and are loaded first, because the
  // stage buttons built below receive pointers to these components.
  auto* data = Node(w, &page->transform(), "GaragePrices");
  auto* factors = data->AddComponent<game::TuningManager>();
  factors->LoadFrom("TuningManager");
  auto* stageTable = data->AddComponent<game::JSONReader>();
  stageTable->LoadText("UpgradePrices");
  auto* typeTable = data->AddComponent<game::JSONReader_Drivetrain>();
  typeTable->LoadText("DrivetrainPrices");

  auto* screenObj = Node(w, &page->transform(), "UpgradesManager");
  auto* screen = screenObj->AddComponent<game::UpgradesManager>();
  auto* swap = screenObj->AddComponent<game::CarSwappableEnginesSystem>();
  // Sets the full scale of the stat bars on the screen component.
  screen->maxTorque = kMaxTorque;
  screen->maxHandling = kMaxHandling;
  screen->maxBrake = kMaxBrake;
  screen->maxTopSpeed = kMaxTopSpeed;

  // Stats on the left.
  auto* stats = &Panel(w, page, "StatsPanel", {30, 300, 620, 650}, kCard)->gameObject();
  screen->carNameText = Label(w, stats, "CarNameText", "", {20, 570, 580, 66}, 46, kGold);
  screen->carModelNameText = Label(w, stats, "CarModelNameText", "", {20, 540, 580, 30}, 22);
  const StatRow torque = AddStat(w, stats, "Torque", "TORQUE", 440);
  const StatRow handling = AddStat(w, stats, "Handling", "HANDLING", 330);
  const StatRow brake = AddStat(w, stats, "Brake", "BRAKES", 220);
  const StatRow speed = AddStat(w, stats, "TopSpeed", "TOP SPEED", 110);
  screen->torqueText = torque.value;
  screen->torqueSlider = torque.bar;
  screen->torqueUpgradeSlider = torque.preview;
  // For handling and brakes the screen receives only the two bars. The value texts of these rows
  // are not handed over and stay empty; torque and top speed also pass theirs.
  screen->handlingSlider = handling.bar;
  screen->handlingUpgradeSlider = handling.preview;
  screen->brakeSlider = brake.bar;
  screen->brakeUpgradeSlider = brake.preview;
  screen->topSpeedText = speed.value;
  screen->topSpeedSlider = speed.bar;
  screen->topSpeedUpgradeSlider = speed.preview;
  screen->hpUpIcon = &Panel(w, stats, "HpUpIcon", {490, 492, 16, 16}, kBarPreview)->gameObject();
  screen->hpUpText = Label(w, stats, "HpUpText", "", {510, 480, 90, 44}, 30, kBarPreview);
  screen->maxSpeedUpIcon = &Panel(w, stats, "MaxSpeedUpIcon", {490, 162, 16, 16}, kBarPreview)->gameObject();
  screen->maxSpeedUpText = Label(w, stats, "MaxSpeedUpText", "", {510, 150, 90, 44}, 30, kBarPreview);
  Label(w, stats, "MassCaption", "MASS", {24, 30, 120, 50}, 28, {0.7f, 0.74f, 0.82f, 1});
  screen->massText = Label(w, stats, "MassText", "", {140, 30, 180, 50}, 32);
  Label(w, stats, "DrivetrainCaption", "DRIVE", {330, 30, 120, 50}, 28, {0.7f, 0.74f, 0.82f, 1});
  screen->drivetrainText = Label(w, stats, "DrivetrainText", "", {450, 30, 140, 50}, 32);

  // The parts' stage lists and the engine swap on the right, one open at a time.
  auto* lists = &Panel(w, page, "StageListPanel", {1290, 150, 600, 800}, kCard)->gameObject();
  // The position in this vector is the tab number: 0 to 4 for the parts, 5 for the drivetrain, 6
  // for the engine swap.
  std::vector<engine::GameObject*> tabsShown;
  for (const PartTab& tab : kParts) tabsShown.push_back(AddStageList(w, lists, tab, screen, stageTable, factors));
  tabsShown.push_back(AddDrivetrainList(w, lists, screen, typeTable, factors));
  tabsShown.push_back(AddEngineSwap(w, lists, swap));

  // One pair of buttons serves every stage list and the drivetrain list, so it hangs on the page
  // and does not close with a tab. What it acts on is whatever the screen last had chosen.
  screen->purchaseButton = MakeButton(w, page, "UpgradePurchaseButton", "BUY", {700, 160, 280, 100},
                                      [screen] { screen->StagePurchase(); }, kGo);
  screen->selectButton = MakeButton(w, page, "UpgradeSelectButton", "SELECT", {1000, 160, 280, 100},
                                    [screen] { screen->StageSelect(); }, kSelect);
  screen->purchaseButton->gameObject().SetActive(false);
  screen->selectButton->gameObject().SetActive(false);
  screen->desriptionMoney = Notice(w, page, "NotEnoughCashNotice", "NOT ENOUGH CASH");
  screen->descriptionGold = Notice(w, page, "NotEnoughGoldNotice", "NOT ENOUGH GOLD");
  screen->stageNotice = Notice(w, page, "StageNotice", "");
  // Looks the label up by the name Notice() gives it, the notice's name plus "Text". The notice is
  // built with empty text, to be filled when there is something to say.
  screen->stageNoticeText = Child(screen->stageNotice.get(), "StageNoticeText")->GetComponent<ui::Text>();

  // Tabs: each opens its list; the engine swap refreshes when opened.
  const char* captions[] = {"ENGINE", "SUSPENSION", "BRAKES", "TURBO", "EXHAUST", "DRIVE", "SWAP"};
  // Captions, names and tabsShown are read with the same index, so a new tab needs an entry at the
  // same position in all three.
  const char* names[] = {"EngineTab", "SuspensionTab", "BrakeTab", "TurboTab", "ExhaustTab", "DrivetrainTab", "EngineSwapTab"};
  // The swap must stay the last list added, as its tab is found by being last.
  const size_t swapTab = tabsShown.size() - 1;
  // The open part's tab is lit and underlined.
  auto tabs = std::make_shared<std::vector<ui::Image*>>();
  // Shared pointers, because each tab's handler copies `light` while the loop is still filling
  // these vectors. All copies see the same finished vectors; with plain copies the first tab's
  // handler would know no tabs at all.
  auto marks = std::make_shared<std::vector<engine::GameObject*>>();
  auto light = [tabs, marks](size_t open) {
    for (size_t k = 0; k < tabs->size(); ++k) {
      (*tabs)[k]->color = k == open ? kTabOpen : kTab;
      (*marks)[k]->SetActive(k == open);
    }
  };
  for (size_t i = 0; i < tabsShown.size(); ++i) {
    // Captures tabsShown by value, which works because that vector is already complete. A press
    // opens list i, closes the others and lights the tab.
    auto open = [tabsShown, i, swap, swapTab, light] {
      for (size_t k = 0; k < tabsShown.size(); ++k) tabsShown[k]->SetActive(k == i);
      light(i);
      // Only the swap tab needs more: Check() first brings the buttons up to date, then
      // PackEngines closes the gaps between those still active.
      if (i != swapTab) return;
      swap->Check();
      PackEngines(*swap);
    };
    // Tabs are 256 wide and start every 266 units: the first at 30, the last at 30 + 266 * 6 =
    // 1626, ending at 1882.
    auto* tab = MakeButton(w, page, names[i], captions[i], {30 + 266.f * static_cast<float>(i), 30, 256, 100}, open, kTab);
    Child(&tab->gameObject(), std::string(names[i]) + "Text")->GetComponent<ui::Text>()->fontSize = 28;
    tabs->push_back(tab->GetComponent<ui::Image>());
    marks->push_back(&Panel(w, &tab->gameObject(), std::string(names[i]) + "Mark", {20, 8, 216, 8}, kGold)->gameObject());
    // The underline lies on top of the tab, so it must not take the press meant for the button.
    marks->back()->GetComponent<ui::Image>()->raycastTarget = false;
  }
  // List 0 is skipped and stays open, which matches lighting tab 0 below. That call has to follow
  // the loop above, as it walks the vectors the loop fills.
  for (size_t k = 1; k < tabsShown.size(); ++k) tabsShown[k]->SetActive(false);
  light(0);

  // Every opening refreshes both screens for the car shown; a notice left from the last visit is gone.
  auto* hook = page->AddComponent<PageOpened>();
  // Runs each time the page is enabled. It leaves the tabs alone, so the page reopens on the list
  // that was open before. For that reason the swap is refreshed whichever tab is open: its list
  // may be the one in view, and the car may have changed since.
  hook->onOpen = [screen, swap] {
    engine::Show(screen->desriptionMoney, false);
    engine::Show(screen->descriptionGold, false);
    engine::Show(screen->stageNotice, false);
    screen->Check();
    swap->Check();
    PackEngines(*swap);
  };
  return true;
}

}  // namespace scenes
