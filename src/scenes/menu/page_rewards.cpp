// The rewards page: a hub of six entries (calendar, chests, wiper, free rewards, follow, missions), each
// opening its section; and the daily card offered over the main panel at the menu's start.
#include "scenes/menu/page_rewards.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "economy/KX_PlayerCars.h"
#include "frontend/UI_Manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "rewards/AdButton.h"
#include "rewards/CardSystem.h"
#include "rewards/ChestSystem.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/Day.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardTables.h"
#include "rewards/SpinTheWheel.h"
#include "services/AdsVariables.h"

namespace scenes {

namespace rewards {

// Builds a full-page screen on the page itself, beside the hub rather than under it, so that
// hiding the hub leaves the section visible. BACK swaps the two: the section goes off, the hub
// comes on. Both are captured as plain pointers and have to live as long as the button. The screen
// is returned inactive; the hub's entry opens it.
Section MakeSection(MenuPage& p, engine::GameObject* hub, const std::string& name, const std::string& title) {
  auto& w = p.world;
  auto* s = &Panel(w, p.page, name, {0, 0, 1920, 980}, kSection)->gameObject();
  Label(w, s, name + "Title", title, {460, 870, 1000, 80}, 56, kGold);
  MakeButton(w, s, name + "BackButton", "BACK", {60, 40, 240, 90}, [s, hub] {
    s->SetActive(false);
    hub->SetActive(true);
  }, kCard);
  s->SetActive(false);
  return {s};
}

// Looks among inactive objects too, and gives null when the object is absent or carries no text.
// Callers store the result while building, so the top bar has to exist before the rewards page is
// built.
ui::Text* TopBarLabel(engine::World& w, const char* name) {
  auto* o = w.FindIncludingInactive(name);
  return o ? o->GetComponent<ui::Text>() : nullptr;
}

// The caption fills the whole box and is a child named after the picture plus "Caption". An empty
// caption adds no child at all.
engine::GameObject* Picture(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                            Box box, engine::Color color, int fontSize, engine::Color ink) {
  auto* o = &Panel(w, parent, name, box, color)->gameObject();
  if (!caption.empty()) Label(w, o, name + "Caption", caption, {0, 0, box.w, box.h}, fontSize, ink);
  return o;
}

namespace {

// One day of the calendar. The amount counts for money and gold, the car index for a car: the
// seventh row has amount 0 and car 1.
struct DayOffer {
  game::RewardType type;
  int amount, car;
};
// The week of the calendar; the seventh day gives a car of the list.
const DayOffer kWeek[] = {{game::RewardType::Money, 1000, 0}, {game::RewardType::Gold, 5, 0},
                         {game::RewardType::Money, 2500, 0}, {game::RewardType::Gold, 10, 0},
                         {game::RewardType::Money, 5000, 0}, {game::RewardType::Gold, 25, 0},
                         {game::RewardType::Car, 0, 1}};

const engine::Color kCarPaint{0.85f, 0.2f, 0.15f, 1};

// The car list's name of car `index`, in capitals; empty for none.
std::string CarName(int index) {
  const auto* cars = game::KX_PlayerCars::Instance();
  // The range check comes before the cast to size_t, since a negative index would turn into a huge
  // one. A missing car list gives the same empty name as a bad index.
  if (!cars || index < 0 || index >= cars->Count()) return "";
  std::string n = cars->cars[static_cast<size_t>(index)].vehicleName;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// The page's way home: the REWARDS tab, pressed while a section is open, brings the hub back.
class RewardsHome : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hub;
  std::vector<engine::Ref<engine::GameObject>> sections;

 protected:
  // Awake registers the handler and touches neither field. The hub and the sections are read when
  // the message arrives, so BuildRewardsPage may fill them after adding the component. Sending the
  // message while the hub is already open changes nothing that is seen.
  void Awake() override {
    OnMessage("ShowHub", [this](const engine::MessageArg&) {
      for (auto& s : sections) engine::Show(s, false);
      engine::Show(hub, true);
    });
  }
};

}  // namespace

// Returns the inactive screen and fills onOpen with the work to do at each opening. The caller
// takes its copy of onOpen after this returns, so it has to be set before then.
engine::GameObject* BuildCalendar(MenuPage& p, engine::GameObject* hub, std::function<void()>& onOpen) {
  auto& w = p.world;
  auto* s = MakeSection(p, hub, "CalendarSection", "DAILY REWARDS").screen;
  Label(w, s, "CalendarHint", "Come back every day: one day opens per day of play.", {360, 800, 1200, 60}, 32, kDim);
  // The manager fetches today's date when the menu starts, so it lives outside the closed page.
  auto* manager = w.CreateObject("DailyRewardsManager")->AddComponent<game::DailyRewardsManager>();
  // Without the links object the manager keeps its own values for both addresses.
  if (const auto* links = game::RewardLinks::Instance()) {
    manager->url = links->url;
    manager->urlDate = links->urlDate;
  }
  manager->offlineNotice = &Label(w, s, "CalendarOfflineText",
                                  "No connection: the days open once today's date can be read. Come back online.",
                                  {160, 220, 1600, 60}, 34, {1, 0.35f, 0.35f, 1})->gameObject();
  manager->offlineNotice->SetActive(false);
  // Seven tiles 220 wide at steps of 240 fit the row: the last starts at 1440 and ends at 1660,
  // inside the 1670.
  auto* days = UiNode(w, s, "Days", {125, 330, 1670, 380});
  manager->daysParent = days;
  for (int i = 0; i < 7; ++i) {
    const float x = static_cast<float>(i) * 240.f;
    auto* tile = UiNode(w, days, "Day" + std::to_string(i + 1), {x, 0, 220, 380});
    tile->AddComponent<ui::Image>()->color = engine::Color::FromRgba255(65, 65, 65);
    auto* button = tile->AddComponent<ui::Button>();
    auto* day = tile->AddComponent<game::Day>();
    day->dayCountText = Label(w, tile, "DayLabel", "", {0, 310, 220, 60}, 38);  // first child: tinted by the check
    day->goldIcon = Icon(w, tile, "GoldIcon", "gold_pile_2", {45, 140, 130, 130}, kGold);
    day->moneyIcon = Icon(w, tile, "MoneyIcon", "cash_pile_2", {45, 140, 130, 130}, kCash);
    // The gold, money and car pictures share the middle of the tile, and all three are made for
    // every day. The car's name is a child of the car picture, so it is hidden along with it.
    day->CarIcon = Icon(w, tile, "CarIcon", "car", {20, 130, 180, 150}, kCarPaint);
    // The reward label says "Car" and its number; the car's own name shows under the picture.
    Label(w, &day->CarIcon->gameObject(), "CarNameText", CarName(kWeek[i].car), {-15, -2, 210, 36}, 24, kDim);
    day->rewardText = Label(w, tile, "RewardText", "", {0, 90, 220, 50}, 36);
    day->collectButton = Picture(w, tile, "CollectMark", "CLAIM", {30, 20, 160, 56}, kCash, 28);
    day->goldColor = kGold;
    day->moneyColor = kCash;
    day->carColor = kKey;
    // The day takes its reward from its row of the week: tile 7 has index 6 and gets the car type,
    // amount 0 and car 1.
    day->rewardType = kWeek[i].type;
    day->rewardAmount = kWeek[i].amount;
    day->carIndex = kWeek[i].car;
    day->dailyRewardsManager = manager;
    day->moneyText = TopBarLabel(w, "MainCashText");
    day->goldText = TopBarLabel(w, "MainGoldText");
    // A tile starts locked. Its listener is attached now, but a press has no effect until the
    // button is made interactable.
    button->interactable = false;
    button->onClick.AddListener([day] { day->OnClickedButton(); });
  }
  // Captures the manager and not the onOpen parameter, which refers to a local variable of
  // BuildRewardsPage. The days are set before the daily check, so the check finds the tiles filled
  // in.
  onOpen = [manager] {
    manager->SetAllDays();
    manager->DailyCheck();
  };
  return s;
}

// The card system gets an object of its own and its panel hangs on the canvas, not on the rewards
// page: the page is closed at the menu's start, when the card is offered, and would hide it.
void BuildCard(MenuPage& p) {
  auto& w = p.world;
  auto* card = w.CreateObject("CardSystem")->AddComponent<game::CardSystem>();
  card->rewardList = game::CardSystemParts::Instance();
  card->cardMultiplier = game::RewardMultiplier::Instance();
  auto* panel = &Panel(w, p.canvas, "CardPanel", {0, 0, 1920, 980}, kSection)->gameObject();
  Label(w, panel, "CardTitle", "DAILY CARD", {460, 860, 1000, 80}, 56, kGold);
  Label(w, panel, "CardHint", "Turn one card", {460, 790, 1000, 60}, 34, kDim);
  card->cardPanel = panel;
  // Null when there is no UI manager or it lists no main panels; front() on an empty list would be
  // undefined.
  card->mainPanel = p.ui && !p.ui->mainPanels.empty() ? p.ui->mainPanels.front().get() : nullptr;
  auto* collect = MakeButton(w, panel, "CardCollectButton", "COLLECT", {810, 60, 300, 100}, nullptr, kGo);
  card->collectButton = &collect->gameObject();
  for (int c = 0; c < 3; ++c) {
    const std::string n = "Card" + std::to_string(c + 1);
    // Cards 320 wide at steps of 440 start at 360, 800 and 1240. The last ends at 1560, leaving
    // the same 360 on the right of a 1920 page.
    auto* face = UiNode(w, panel, n, {360.f + static_cast<float>(c) * 440.f, 230, 320, 480});
    auto* faceImage = face->AddComponent<ui::Image>();
    faceImage->color = {0.97f, 0.95f, 0.88f, 1};
    faceImage->sprite = "card_face";
    auto* cashPictures = UiNode(w, face, n + "CashPictures", {0, 0, 320, 480});
    auto* goldPictures = UiNode(w, face, n + "GoldPictures", {0, 0, 320, 480});
    // Two neighbouring steps share a picture: i / 2 + 1 gives piles 1, 1, 2, 2, 3, 3, 4, 4. All
    // are hidden one by one, while their parent stays active, so showing a single child is enough.
    for (int i = 0; i < 8; ++i)
      Icon(w, cashPictures, n + "Cash" + std::to_string(i), "cash_pile_" + std::to_string(std::min(i / 2 + 1, 5)),
           {40, 160, 240, 220}, kCash)->gameObject().SetActive(false);
    for (int i = 0; i < 4; ++i)
      Icon(w, goldPictures, n + "Gold" + std::to_string(i), "gold_pile_" + std::to_string(i + 1), {40, 160, 240, 220}, kGold)
          ->gameObject().SetActive(false);
    auto* cashMark = Label(w, face, n + "CashMark", "CASH", {0, 390, 320, 60}, 40, {0.1f, 0.5f, 0.2f, 1});
    auto* goldMark = Label(w, face, n + "GoldMark", "GOLD", {0, 390, 320, 60}, 40, {0.72f, 0.5f, 0.05f, 1});
    cashMark->bold = goldMark->bold = true;
    cashMark->gameObject().SetActive(false);
    goldMark->gameObject().SetActive(false);
    auto* amount = Label(w, face, n + "Amount", "", {0, 70, 320, 80}, 60, {0.12f, 0.12f, 0.16f, 1});
    amount->bold = true;
    // The cover is one picture: its colour is what fades.
    auto* cover = Icon(w, face, n + "Cover", "card_back", {0, 0, 320, 480}, {0.62f, 0.12f, 0.16f, 1});
    auto* button = face->AddComponent<ui::Button>();
    // The three cards share one card system, so a press first hands over the parts of the card
    // that was pressed. ShowCard has to come last: called earlier, it would work with missing
    // parts or with those of another card. Everything is captured by value, since the loop's
    // variables are gone by then.
    button->onClick.AddListener([card, cover, amount, cashPictures, goldPictures, cashMark, goldMark] {
      card->_CardBG(cover);
      card->_Reward(amount);
      card->_CashIcons(cashPictures);
      card->_GoldIcons(goldPictures);
      card->_Cash(&cashMark->gameObject());
      card->_Gold(&goldMark->gameObject());
      card->ShowCard();
    });
  }
  // COLLECT closes the card and brings back the main panel; it gives no reward itself. The main
  // panel is read from the card system at the press.
  collect->onClick.AddListener([card, panel] {
    panel->SetActive(false);
    engine::Show(card->mainPanel, true);
  });
  collect->gameObject().SetActive(false);
  panel->SetActive(false);
}

}  // namespace rewards

// Must run after BuildRewardsPage, which adds the components searched for here. One ad entry is
// enough to reach the whole list, because all ten hold the same parent. If there is none,
// freeRewards keeps its value.
void ConnectRewardsPage(MenuPage& p, game::AdsVariables& ads) {
  // The page is closed at this point: its features are found among the inactive objects too.
  if (auto* entry = p.world.FindObjectOfType<game::AdButton>(true)) ads.freeRewards = entry->adParent;
  ads.wiperSystem = p.world.FindObjectOfType<game::SpinTheWheel>(true);
  ads.chestSystem = p.world.FindObjectOfType<game::ChestSystem>(true);
}

bool BuildRewardsPage(MenuPage& p) {
  using namespace rewards;
  auto& w = p.world;
  auto* hub = UiNode(w, p.page, "RewardsHub", {0, 0, 1920, 980});
  Label(w, hub, "RewardsTitle", "REWARDS", {460, 860, 1000, 90}, 60, kGold);
  // Filled by the calendar and mission builders while the entries are being listed. The entries
  // hold just the addresses of these locals, so nothing that outlives this function may keep such
  // an address.
  std::function<void()> calendarOpened, missionsOpened;
  struct Entry {
    const char* name;
    const char* caption;
    // Null means the section is still to be built in the loop below, as for the wiper.
    engine::GameObject* section;
    std::function<void()>* onOpen;
    const char* picture;
    engine::Color tint;
  };
  // Items in a braced list are evaluated from left to right, so the sections are built in the
  // order shown, the wiper's excepted.
  std::vector<Entry> entries = {
      {"CalendarEntry", "DAILY REWARDS", BuildCalendar(p, hub, calendarOpened), &calendarOpened, "calendar", {0.85f, 0.25f, 0.2f, 1}},
      {"ChestsEntry", "CHESTS", BuildChests(p, hub), nullptr, "chest", kGold},
      {"WiperEntry", "WIPER SPIN", nullptr, nullptr, "wiper", {0.45f, 0.68f, 0.86f, 1}},
      {"FreeRewardsEntry", "FREE REWARDS", BuildAdList(p, hub), nullptr, "gift", {0.2f, 0.65f, 0.35f, 1}},
      {"FollowEntry", "FOLLOW US", BuildFollow(p, hub), nullptr, "follow", {0.75f, 0.25f, 0.55f, 1}},
      {"MissionsEntry", "MISSIONS", BuildMissions(p, hub, missionsOpened), &missionsOpened, "missions", {0.85f, 0.2f, 0.2f, 1}},
  };
  auto* home = p.page->AddComponent<RewardsHome>();
  home->hub = hub;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Three columns and two rows: entry 4 has column 1 and the lower row, so it stands at x 730, y
    // 130.
    const float x = 210.f + static_cast<float>(i % 3) * 520.f, y = i < 3 ? 470.f : 130.f;
    Entry& e = entries[i];
    // Made without an action, because the wiper's section needs this button before it can exist;
    // the listener is added at the end of the loop.
    auto* b = MakeButton(w, hub, e.name, e.caption, {x, y, 460, 280}, nullptr, kCard);
    // The entry's picture over its caption.
    Icon(w, &b->gameObject(), std::string(e.name) + "Picture", e.picture, {150, 85, 160, 160}, e.tint);
    // The caption shrinks to a band at the foot of the button: it starts at 10 and is 75 high, so
    // it ends at 85, exactly where the picture begins.
    if (auto* t = Child(&b->gameObject(), std::string(e.name) + "Text"))
      if (auto* rt = t->GetComponent<ui::RectTransform>()) {
        rt->anchoredPosition = {0, 10};
        rt->size = {460, 75};
      }
    // The wiper's entry is its pop-up's entry button, off once no spin is left.
    if (!e.section) e.section = BuildWiper(p, hub, &b->gameObject());
    // Added after the wiper's section has been built, so that the way home can close that one as
    // well.
    home->sections.emplace_back(e.section);
    // Copies the function itself, not the pointer, because the local it points to ends with this
    // function. Entries without one get an empty function, which the listener skips.
    std::function<void()> open = e.onOpen ? *e.onOpen : nullptr;
    // The section is captured by value, since e refers into a vector that is destroyed on return.
    // It is switched on before open runs, so the refresh works on active objects.
    b->onClick.AddListener([hub, section = e.section, open] {
      hub->SetActive(false);
      section->SetActive(true);
      if (open) open();
    });
  }
  // The daily card belongs to the menu's start and is no entry of the hub, so it is built apart
  // from the sections.
  BuildCard(p);
  return true;
}

}  // namespace scenes
