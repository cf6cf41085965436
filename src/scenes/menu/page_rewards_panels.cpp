// The rewards page's sections besides the calendar: chests, wiper spin, the rewarded-ad list, follow and
// rating, and the mission tiles.
#include <string>
#include <vector>

#include "frontend/UI_Manager.h"
#include "platform/engine/format.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "rewards/AdButton.h"
#include "rewards/ChestSystem.h"
#include "rewards/MissionsController.h"
#include "rewards/MissionsInfo.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardTables.h"
#include "rewards/SpinTheWheel.h"
#include "rewards/freeRewards.h"
#include "scenes/menu/page_rewards.h"

namespace scenes::rewards {

namespace {

// One chest's card: its name, what opens it and the button.
ui::Button* ChestCard(engine::World& w, engine::GameObject* s, const std::string& name, const std::string& caption,
                      const std::string& price, float x, engine::Color color, std::function<void()> open) {
  // The object names are built from the chest's name, and BuildChests finds parts by them: "Wood"
  // gives "WoodCard", "WoodPrice" and "WoodButton". A changed suffix has to be changed there too.
  auto* card = &Panel(w, s, name + "Card", {x, 300, 400, 460}, kCard)->gameObject();
  Label(w, card, name + "Name", caption, {0, 390, 400, 60}, 40, color)->bold = true;
  Icon(w, card, name + "Chest", "chest", {70, 160, 260, 230}, color);
  // Made even when the price is empty, because the wood chest uses this label for its ad text.
  Label(w, card, name + "Price", price, {0, 110, 400, 50}, 34, kDim);
  return MakeButton(w, card, name + "Button", "OPEN", {80, 20, 240, 80}, std::move(open), kGo);
}

}  // namespace

// Builds three cards, then the purchase and reward panels over them, and ties them all to one
// chest system. SILVER and GOLD lead to the purchase panel, where BUY pays; WOOD asks for an ad
// instead and has no price.
engine::GameObject* BuildChests(MenuPage& p, engine::GameObject* hub) {
  auto& w = p.world;
  auto* s = MakeSection(p, hub, "ChestsSection", "CHESTS").screen;
  // The system sits on the page and not on the section, so it stays active when BACK closes the
  // section.
  auto* chest = p.page->AddComponent<game::ChestSystem>();
  chest->woodChestParts = game::ChestSystemParts::Load("ChestSystemParts");
  chest->silverChestParts = game::ChestSystemParts::Load("SilverChestParts");
  chest->goldChestParts = game::ChestSystemParts::Load("GoldChestParts");
  chest->treatChestParts = game::ChestSystemParts::Load("TreatChestParts");
  chest->chestSystemMultiplers = game::ChestSystemMultipliers::Instance();
  // Both prices have to be set before the price texts below are made from them. This keeps the
  // card, the question in the purchase panel and the chest system at the same figure.
  chest->silverAmount = 5000;
  chest->goldAmount = 100;

  auto* wood = ChestCard(w, s, "Wood", "WOOD", "", 260, {0.6f, 0.4f, 0.2f, 1}, [chest] { chest->AskForWoodAd(); });
  // The card gives its button the caption OPEN; this one opens through an ad and says so.
  if (auto* t = Child(&wood->gameObject(), "WoodButtonText")) t->GetComponent<ui::Text>()->text = "WATCH AD";
  wood->GetComponent<ui::Image>()->color = kAd;
  // Hidden switches the object off and hands it back, so it can be stored in the same line. The
  // wood button therefore starts out of sight.
  chest->woodAdButton = Hidden(&wood->gameObject());
  // Found by its path below the section, with no check for null: the card and the label have to
  // keep these names.
  chest->adText = Child(s, "WoodCard/WoodPrice")->GetComponent<ui::Text>();
  const std::string silverPrice = "$ " + engine::fmtn::Grouped(chest->silverAmount);
  const std::string goldPrice = "G " + engine::fmtn::Grouped(chest->goldAmount);
  auto* silver =
      ChestCard(w, s, "Silver", "SILVER", silverPrice, 760, {0.75f, 0.78f, 0.82f, 1}, [chest] { chest->SilverChest(); });
  auto* gold = ChestCard(w, s, "Gold", "GOLD", goldPrice, 1260, kGold, [chest] { chest->GoldChest(); });

  // The selected chest's panel, the not-enough notice and the reward panel over the cards.
  auto* buy = Hidden(&Panel(w, s, "ChestPurchasePanel", {560, 300, 800, 400}, kDialog)->gameObject());
  chest->purchasePanel = buy;
  // The panel names the chest and its price, so BUY says what it costs before it is pressed.
  auto* title = Label(w, buy, "ChestPurchaseTitle", "OPEN THIS CHEST?", {0, 280, 800, 80}, 44, kGold);
  // A second listener on the same button, next to the one from ChestCard that selects the chest.
  // The panel is shared by both chests, so its title has to be written anew at each press, or it
  // would still name the other one. The price text is captured as a copy.
  silver->onClick.AddListener([title, silverPrice] { title->SetText("SILVER CHEST FOR " + silverPrice + "?"); });
  gold->onClick.AddListener([title, goldPrice] { title->SetText("GOLD CHEST FOR " + goldPrice + "?"); });
  MakeButton(w, buy, "ChestPurchaseButton", "BUY", {90, 60, 280, 100}, [chest] { chest->PurchaseButton(); }, kGo);
  // CLOSE hides the panel and tells the chest system nothing, so the chest selected last stays
  // selected there.
  MakeButton(w, buy, "ChestPurchaseCloseButton", "CLOSE", {430, 60, 280, 100}, [buy] { buy->SetActive(false); }, kCard);
  // Called a panel by its field, but it is the line of text for a purchase that can't be paid. It
  // starts hidden inside the purchase panel.
  chest->keyPanel = Hidden(&Label(w, buy, "ChestNotEnough", "Not enough to buy this chest", {0, 190, 800, 60}, 34,
                                  {1, 0.35f, 0.35f, 1})->gameObject());

  auto* reward = Hidden(&Panel(w, s, "ChestRewardPanel", {460, 180, 1000, 640}, kDialog)->gameObject());
  chest->rewardPanel = reward;
  Label(w, reward, "ChestRewardTitle", "YOU GOT", {0, 540, 1000, 80}, 48, kGold);
  // Bigger piles for bigger rewards.
  auto group = [&](const std::string& name, const std::string& pile, int count, engine::Color color) {
    // Hidden on two levels: the group and each picture in it. To show a pile, both the group and
    // one of its children have to be switched on. The children's order is the order of size, so
    // their index can pick the pile.
    auto* g = Hidden(UiNode(w, reward, name, {0, 0, 1000, 640}));
    for (int i = 0; i < count; ++i)
      Hidden(&Icon(w, g, name + std::to_string(i), pile + std::to_string(i + 1), {350, 240, 300, 280}, color)->gameObject());
    return g;
  };
  // The counts have to match the numbered pictures: five piles of cash, five of gold, three of
  // keys. The third cash child, with index 2, shows "cash_pile_3".
  chest->cashIcon = group("ChestCashPictures", "cash_pile_", 5, kCash);
  chest->goldIcon = group("ChestGoldPictures", "gold_pile_", 5, kGold);
  chest->keyIcon = group("ChestKeyPictures", "key_pile_", 3, kKey);
  chest->rewardText = Label(w, reward, "ChestRewardText", "", {0, 160, 1000, 70}, 56);
  // The reward is collected while its panel is still active, and then the panel closes over the
  // cards.
  auto* collect = MakeButton(w, reward, "ChestCollectButton", "COLLECT", {350, 40, 300, 100}, [chest, reward] {
    chest->CollectButton();
    reward->SetActive(false);
  }, kGo);
  chest->collectButton = &collect->gameObject();
  return s;
}

// Needs the hub's entry button to exist already, because the wheel keeps it as its own. That is
// why BuildRewardsPage builds this section inside its loop and not in the list with the others.
engine::GameObject* BuildWiper(MenuPage& p, engine::GameObject* hub, engine::GameObject* entry) {
  auto& w = p.world;
  auto* s = MakeSection(p, hub, "WiperSection", "WIPER SPIN").screen;
  auto* wiper = p.page->AddComponent<game::SpinTheWheel>();
  wiper->rewardList = game::SpinTheWheelParts::Instance();
  wiper->wiperMultiplier = game::RewardMultiplier::Instance();
  wiper->topPanelButton = entry->GetComponent<ui::Button>();
  // The section serves as the wheel's pop-up and the hub as its main panel, so the wheel can
  // switch between the two by itself.
  wiper->popUpPanel = s;
  wiper->mainPanel = hub;
  Label(w, s, "WiperHint", "Two ads make one spin. Ten spins a day.", {360, 780, 1200, 60}, 34, kDim);
  Label(w, s, "WiperAdsCaption", "ADS", {560, 600, 300, 50}, 32, kDim);
  // This text and the spin count are starting values that match the hint above; they stand until
  // the wheel writes its own.
  wiper->watchIndexText = Label(w, s, "WiperWatchText", "0/2", {560, 500, 300, 100}, 72);
  Label(w, s, "WiperSpinsCaption", "SPINS LEFT", {1060, 600, 300, 50}, 32, kDim);
  wiper->notificationText = Label(w, s, "WiperSpinsText", "10", {1060, 500, 300, 100}, 72, kGold);
  MakeButton(w, s, "WiperWatchAdButton", "WATCH AD", {810, 280, 300, 110}, [wiper] { wiper->AskForAd(); }, kAd);

  // The spin view over the whole page: the windscreen, the two arms, the reward and the collect button.
  auto* view = Hidden(UiNode(w, p.page, "WiperSystem", {0, 0, 1920, 980}));
  // The view hangs on the page, not on the section, so it can stay visible while the section is
  // switched off. It starts hidden.
  wiper->wiperSystem = view;
  // The background starts with alpha 0, as do the reward's plate and text below. Making the view
  // active is not enough to show them: their alpha has to be raised too.
  wiper->background = Panel(w, view, "WiperBackground", {0, 0, 1920, 980}, {0.08f, 0.16f, 0.24f, 0});
  Icon(w, view, "Windscreen", "windscreen", {260, 200, 1400, 640}, {0.42f, 0.62f, 0.78f, 0.6f});
  // The arms turn about their pivots at the foot of the glass.
  auto arm = [&](const std::string& name, float x) {
    auto* o = &Icon(w, view, name, "wiper_arm", {x, 212, 620, 36}, {0.08f, 0.08f, 0.1f, 1})->gameObject();
    // A pivot of 0 and 0.5 is the middle of the arm's left end, so a turn swings the far end and
    // leaves this one in place.
    o->GetComponent<ui::RectTransform>()->pivot = {0, 0.5f};
    // The arm is drawn lying flat, 620 by 36; 80 degrees about the z axis stand it almost upright
    // as its starting position.
    o->transform().SetLocalEulerAngles({0, 0, 80});
    return o;
  };
  wiper->leftWiper = arm("LeftWiper", 420);
  wiper->rightWiper = arm("RightWiper", 1020);
  auto* reward = Hidden(UiNode(w, view, "WiperRewardButton", {760, 420, 400, 240}));
  wiper->rewardButton = reward;
  auto* plate = Panel(w, reward, "WiperRewardPlate", {0, 0, 400, 240}, {0.1f, 0.12f, 0.2f, 0});
  // The wheel takes a list of backgrounds; this view has a single plate to give it.
  wiper->buttonBackgrounds = {plate};
  const Box picture{120, 100, 160, 140};
  // Six cash steps share three pictures: i / 2 + 1 gives 1, 1, 2, 2, 3, 3. The four gold steps
  // below have a picture each. The place in the list is what counts for the wheel's index, so the
  // order has to stay.
  for (int i = 0; i < 6; ++i)
    wiper->cashIcons.push_back(Icon(w, reward, "WiperCash" + std::to_string(i), "cash_pile_" + std::to_string(i / 2 + 1), picture, kCash));
  for (int i = 0; i < 4; ++i)
    wiper->goldIcons.push_back(Icon(w, reward, "WiperGold" + std::to_string(i), "gold_pile_" + std::to_string(i + 1), picture, kGold));
  for (auto& icon : wiper->cashIcons) icon->gameObject().SetActive(false);
  for (auto& icon : wiper->goldIcons) icon->gameObject().SetActive(false);
  wiper->rewardText = Label(w, reward, "WiperRewardText", "", {0, 20, 400, 90}, 64, {1, 1, 1, 0});
  // The view is hidden first, so whatever CollectButton then does to the panels is not covered by
  // it.
  auto* collect = MakeButton(w, view, "WiperCollectButton", "COLLECT", {810, 60, 300, 100}, [wiper, view] {
    view->SetActive(false);
    wiper->CollectButton();
  }, kGo);
  wiper->collectButton = Hidden(&collect->gameObject());
  return s;
}

// Ten entries in a fixed order and one WATCH AD button for them all: the button asks the list for
// its next entry instead of each entry having its own button.
engine::GameObject* BuildAdList(MenuPage& p, engine::GameObject* hub) {
  auto& w = p.world;
  auto* screen = MakeSection(p, hub, "FreeRewardsSection", "FREE REWARDS").screen;
  Label(w, screen, "FreeRewardsHint", "Watch an ad for the next reward. Ten a day.", {360, 800, 1200, 60}, 34, kDim);
  auto* list = UiNode(w, screen, "AdList", {160, 250, 1600, 520});
  auto* notice = Hidden(&Label(w, screen, "NoAdsLeftText", "No rewarded ad left today", {460, 180, 1000, 60}, 36,
                               {1, 0.35f, 0.35f, 1})->gameObject());
  struct Offer {
    // Exactly one of the three is true in each row, and the amount is counted in that kind.
    bool cash, gold, key;
    int amount;
  };
  const Offer offers[10] = {{true, false, false, 500}, {false, true, false, 5},  {true, false, false, 1000},
                          {false, false, true, 1},   {true, false, false, 1500}, {false, true, false, 10},
                          {true, false, false, 2500}, {false, false, true, 2},  {true, false, false, 5000},
                          {false, true, false, 25}};
  for (int i = 0; i < 10; ++i) {
    const std::string n = "AdEntry" + std::to_string(i + 1);
    // Five columns and two rows: entry 8 has index 7, so it stands in column 2 of the lower row,
    // at x 640, y 0.
    auto* o = &Panel(w, list, n, {static_cast<float>(i % 5) * 320.f, i < 5 ? 270.f : 0.f, 300, 250}, kCard)->gameObject();
    auto* e = o->AddComponent<game::AdButton>();
    // The entries count from 1 while the table counts from 0: the first row, 500 in cash, belongs
    // to adIndex 1.
    e->adIndex = i + 1;
    e->cash = offers[i].cash;
    e->gold = offers[i].gold;
    e->key = offers[i].key;
    e->amount = offers[i].amount;
    // Builds one kind's amount and symbol as a hidden group. Each entry gets all three groups in
    // the same place, so no more than one should be shown at a time. The amount is left empty here
    // and filled in later.
    auto mark = [&](const char* kind, const char* symbol, engine::Color color) {
      auto* m = Hidden(UiNode(w, o, n + kind, {0, 60, 300, 130}));
      Label(w, m, n + kind + "Amount", "", {0, 0, 300, 70}, 48, color);  // first child: the amount
      Label(w, m, n + kind + "Symbol", symbol, {0, 70, 300, 60}, 40, color);
      return m;
    };
    e->cashImage = mark("Cash", "CASH", kCash);
    e->goldImage = mark("Gold", "GOLD", kGold);
    e->keyImage = mark("Key", "KEYS", kKey);
    e->titleText = Label(w, o, n + "Title", "DAY " + std::to_string(i + 1), {0, 200, 300, 44}, 28, kDim);
    e->indexText = Label(w, o, n + "Left", "", {0, 10, 300, 44}, 26, kDim);
    // The state marks take the title's band (the title is cleared at refresh), clear of the reward.
    e->lockedImage = Hidden(Picture(w, o, n + "Locked", "LOCKED", {0, 196, 300, 54}, {0.1f, 0.1f, 0.12f, 0.85f}, 30, kDim));
    e->completedImage =
        Hidden(Picture(w, o, n + "Done", "DONE", {0, 196, 300, 54}, {0.1f, 0.5f, 0.25f, 0.85f}, 30, engine::Color::White));
    // All ten entries share this one notice under the list, so showing it from one of them shows
    // it for all.
    e->indexImage = notice;
    // The common parent is how the rest of the menu reaches the list: ConnectRewardsPage takes it
    // from whichever entry it finds.
    e->adParent = list;
  }
  MakeButton(w, screen, "FreeRewardsWatchButton", "WATCH AD", {810, 60, 300, 100}, [list] {
    // The next entry is looked up at each press, since it changes as ads are watched. When there
    // is none, the press does nothing.
    if (auto* next = game::AdButton::Next(*list)) next->AskForAd();
  }, kAd);
  return screen;
}

// Two follow buttons and a rating dialog, all served by one component on the page. The dialog
// starts hidden over the buttons; its stars report a number from 1 to 5 and SUBMIT finishes the
// rating.
engine::GameObject* BuildFollow(MenuPage& p, engine::GameObject* hub) {
  auto& w = p.world;
  auto* s = MakeSection(p, hub, "FollowSection", "FOLLOW US").screen;
  auto* follow = p.page->AddComponent<game::freeRewards>();
  // Without the links object the three addresses stay as the component set them.
  if (const auto* links = game::RewardLinks::Instance()) {
    follow->instagramUrl = links->instagram;
    follow->youtubeUrl = links->youtube;
    follow->storeUrl = links->store;
  }
  // May be null when the top bar has no such label, as TopBarLabel allows.
  follow->moneyText = TopBarLabel(w, "MainCashText");
  Label(w, s, "FollowHint", "Follow us once and get $ 10,000 each.", {360, 780, 1200, 60}, 34, kDim);
  follow->instagram = MakeButton(w, s, "InstagramButton", "FOLLOW PHOTOS", {260, 480, 440, 140}, [follow] { follow->Instagram(); },
                                 {0.6f, 0.2f, 0.5f, 1});
  follow->youtube = MakeButton(w, s, "YoutubeButton", "FOLLOW VIDEOS", {740, 480, 440, 140}, [follow] { follow->Youtube(); },
                               {0.7f, 0.12f, 0.12f, 1});
  follow->rateUsButton = MakeButton(w, s, "RateUsButton", "RATE US", {1220, 480, 440, 140}, [follow] { follow->RateUs(); }, kGo);

  auto* dialog = Hidden(&Panel(w, s, "RatingPanel", {510, 200, 900, 460}, kDialog)->gameObject());
  follow->panel = dialog;
  Label(w, dialog, "RatingTitle", "HOW DO YOU LIKE IT?", {0, 370, 900, 70}, 44, kGold);
  // Five stars 120 wide at steps of 145 fill the bar exactly: the last starts at 580 and ends at
  // 700.
  auto* stars = UiNode(w, dialog, "RatingStars", {100, 200, 700, 140});
  follow->ratingBarParent = stars;
  follow->ratingBarColor = kGold;
  for (int i = 0; i < 5; ++i) {
    // The index is captured by value, so each star keeps its own number: the third has i = 2 and
    // reports 3.
    auto* star = MakeButton(w, stars, "Star" + std::to_string(i + 1), "*", {static_cast<float>(i) * 145.f, 0, 120, 120},
                            [follow, i] { follow->RatingBar(i + 1); }, engine::Color::White);
    // The buttons are white, so their caption is made dark to be readable on them, also once a
    // star is painted gold.
    if (auto* t = Child(&star->gameObject(), "Star" + std::to_string(i + 1) + "Text"))
      t->GetComponent<ui::Text>()->color = {0.1f, 0.1f, 0.1f, 1};
  }
  follow->submit = MakeButton(w, dialog, "SubmitButton", "SUBMIT", {300, 40, 300, 100}, [follow] { follow->Submit(); }, kGo);
  return s;
}

// Builds eight tiles from a table and fills onOpen with the refresh to run at each opening. Each
// tile holds its own target and reward; the controller gets the list that contains them.
engine::GameObject* BuildMissions(MenuPage& p, engine::GameObject* hub, std::function<void()>& onOpen) {
  auto& w = p.world;
  auto* s = MakeSection(p, hub, "MissionsSection", "MISSIONS").screen;
  auto* controller = p.page->AddComponent<game::MissionsController>();
  // The profile counts the missions by the tiles of this list.
  auto* list = UiNode(w, s, "ContentMissions", {110, 170, 1700, 660});
  // The profile page looks this list up by name while it is being built, so the rewards page has
  // to be built before it; otherwise the profile is left with null.
  controller->missionsObject = list;
  struct Offer {
    // Goes unchanged into the tile's name, while the caption is just for display. Several tiles
    // may share one stat with different targets, as OverTaking does with 100, 500 and 1500.
    const char* stat;
    const char* caption;
    int target;
    // True pays the reward in gold, false in money.
    bool gold;
    int reward;
  };
  const Offer offers[8] = {{"OverTaking", "NEAR MISSES", 100, false, 2000}, {"OverTaking", "NEAR MISSES", 500, true, 25},
                         {"OverTaking", "NEAR MISSES", 1500, false, 10000}, {"CarMission", "OWN CARS", 3, true, 50},
                         {"Wheels", "BUY WHEELS", 3, false, 3000},          {"Spoiler", "BUY SPOILERS", 2, false, 3000},
                         {"Season1", "FINISH SEASON 1", 1, true, 100},      {"Season2", "FINISH SEASON 2", 1, true, 200}};
  for (int i = 0; i < 8; ++i) {
    const std::string n = "Mission" + std::to_string(i + 1);
    // Four columns and two rows: index 5 stands in column 1 of the lower row, at x 430, y 0. The
    // last column ends at 1690, inside the list's 1700.
    auto* o = &Panel(w, list, n, {static_cast<float>(i % 4) * 430.f, i < 4 ? 340.f : 0.f, 400, 310}, kCard)->gameObject();
    auto* t = o->AddComponent<game::MissionsInfo>();
    t->name = offers[i].stat;
    t->amount = offers[i].target;
    t->gold = offers[i].gold;
    // Set as the opposite of gold, so a tile always has exactly one kind of reward.
    t->money = !offers[i].gold;
    t->rewardAmount = offers[i].reward;
    Label(w, o, n + "Caption", offers[i].caption, {0, 250, 400, 50}, 32, kDim);
    t->countText = Label(w, o, n + "Count", "", {0, 200, 400, 50}, 34);
    Panel(w, o, n + "BarBack", {30, 170, 340, 20}, {0.03f, 0.04f, 0.07f, 1});
    t->progress = Panel(w, o, n + "Bar", {30, 170, 340, 20}, kCash);
    // The bar has the same box as its back. As a filled image it shows part of itself according to
    // its fill amount, so progress needs no change of size.
    t->progress->type = ui::ImageType::Filled;
    // The money and gold icons share one place, and so do the two amounts after them. The tile has
    // to hide the pair that doesn't match its reward, or they overlap.
    t->moneyIcon = &Label(w, o, n + "MoneyIcon", "$", {90, 100, 60, 60}, 44, kCash)->gameObject();
    t->goldIcon = &Label(w, o, n + "GoldIcon", "G", {90, 100, 60, 60}, 44, kGold)->gameObject();
    t->moneyText = Label(w, o, n + "MoneyText", "", {150, 100, 200, 60}, 40, kCash);
    t->goldText = Label(w, o, n + "GoldText", "", {150, 100, 200, 60}, 40, kGold);
    // White with a dark caption, so the button can take the state colours that the controller
    // gives it.
    t->collect = MakeButton(w, o, n + "CollectButton", "COLLECT", {80, 15, 240, 75}, [t] { t->Collect(); }, engine::Color::White);
    if (auto* c = Child(&t->collect->gameObject(), n + "CollectButtonText")) c->GetComponent<ui::Text>()->color = {0.1f, 0.1f, 0.1f, 1};
    // Lies in the same box as COLLECT and has no action: it is a mark in the shape of a button. It
    // starts hidden, to take the place of COLLECT once the reward is claimed.
    t->collected = MakeButton(w, o, n + "CollectedMark", "CLAIMED", {80, 15, 240, 75}, nullptr, {0.25f, 0.25f, 0.3f, 1});
    t->collected->gameObject().SetActive(false);
    t->goldT = TopBarLabel(w, "MainGoldText");
    t->moneyT = TopBarLabel(w, "MainCashText");
  }
  // The tiles' own check runs at their first frame, after the opening: the panel's refresh runs again once
  // they have, so its colours (grey below target, green when claimable) are the ones shown.
  onOpen = [controller] {
    controller->CheckMissions();
    controller->Invoke(0, [controller] { controller->CheckMissions(); });
  };
  return s;
}

}  // namespace scenes::rewards
