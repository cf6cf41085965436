/*
 * Takes a list of AdButton entries through their cycle and checks what is paid, stored and shown.
 * Build lays out the nodes, fills in the entries and runs one frame so that they start; Earn then
 * asks the list for its next entry and pays it as if an ad had been watched. Progress is kept in
 * Prefs and the balances in KX_API, so a second Build within a test goes on where the first
 * stopped. Tests about the day set the engine clock between builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/clock.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"
#include "reward_fixtures.h"
#include "rewards/AdButton.h"
#include "scenes/authoring.h"

namespace game {
namespace {

using engine::Prefs;

// The flags can be combined, and the one amount then serves each kind set: {true, false, true, 40}
// pays 40 cash and 40 keys.
struct EntryOffer {
  bool cash, gold, key;
  int amount;
};

class AdListTest : public ::testing::Test {
 protected:
  // A list of entries as the menu builds it, started at the next frame.
  std::vector<AdButton*> Build(std::vector<EntryOffer> offers = {}) {
    // The default is ten entries, cash and gold in turn: entry 1 pays 100 cash, entry 2 pays 200
    // gold, entry 3 pays 300 cash, up to 1000 gold for entry 10.
    if (offers.empty())
      for (int i = 0; i < 10; ++i) offers.push_back({i % 2 == 0, i % 2 == 1, false, 100 * (i + 1)});
    engine::World& world = w.world();
    // The counter keeps the canvas names apart when one test builds several lists; list and notice
    // then point at the newest one, which is the list Earn works on.
    auto* canvas = scenes::Canvas(world, "Canvas" + std::to_string(++builds_));
    list = scenes::UiNode(world, canvas, "AdList", {0, 0, 100, 100});
    notice = scenes::UiNode(world, canvas, "NoAdsLeft", {0, 0, 10, 10});
    notice->SetActive(false);
    std::vector<AdButton*> out;
    for (size_t i = 0; i < offers.size(); ++i) {
      auto* o = scenes::UiNode(world, list, "Entry" + std::to_string(i + 1), {0, 0, 10, 10});
      auto* e = o->AddComponent<AdButton>();
      // Counted from 1 like the stored "WatchAdIndex", which names the entry due next.
      e->adIndex = static_cast<int>(i) + 1;
      e->cash = offers[i].cash;
      e->gold = offers[i].gold;
      e->key = offers[i].key;
      e->amount = offers[i].amount;
      // The amount label is made as the first child of its mark, and Label() below relies on that
      // position.
      auto mark = [&](const char* name) {
        auto* m = scenes::UiNode(world, o, name, {0, 0, 10, 10});
        scenes::Label(world, m, std::string(name) + "Amount", "", {0, 0, 10, 10});
        m->SetActive(false);
        return m;
      };
      e->cashImage = mark("Cash");
      e->goldImage = mark("Gold");
      e->keyImage = mark("Key");
      e->lockedImage = scenes::UiNode(world, o, "Locked", {0, 0, 10, 10});
      e->completedImage = scenes::UiNode(world, o, "Completed", {0, 0, 10, 10});
      e->lockedImage->SetActive(false);
      e->completedImage->SetActive(false);
      // One notice is shared by the whole list, so it does not matter which entry is asked when no
      // ads are left.
      e->indexImage = notice;
      e->indexText = scenes::Label(world, o, "Left", "", {0, 0, 10, 10});
      e->titleText = scenes::Label(world, o, "Title", "WATCH", {0, 0, 10, 10});
      e->adParent = list;
      out.push_back(e);
    }
    w.Frames(1);
    return out;
  }
  static std::string Label(AdButton* e, const char* mark) {
    auto* m = scenes::Child(&e->gameObject(), mark);
    return m->transform().children().front()->gameObject().GetComponent<ui::Text>()->text;
  }
  // "o" open, "c" completed, "l" locked for every entry.
  static std::string States(const std::vector<AdButton*>& entries) {
    std::string s;
    for (auto* e : entries) {
      // Completed is looked at first, so an entry with both marks active reads as 'c'.
      const bool done = e->completedImage->activeSelf(), locked = e->lockedImage->activeSelf();
      s += done ? 'c' : (locked ? 'l' : 'o');
    }
    return s;
  }
  // Next picks the entry, so a test cannot pay one out of turn except by changing "WatchAdIndex".
  // No ad is asked for on this path.
  void Earn() { AdButton::Next(*list)->WatchAdButton(); }

  engine::testing::World w;
  engine::GameObject* list = nullptr;
  engine::GameObject* notice = nullptr;
  int builds_ = 0;
};

TEST_F(AdListTest, EarnedAdsPayTheEntriesInOrder) {
  auto entries = Build();
  EXPECT_EQ(Prefs::GetInt("AdSystemIndex"), 10);
  EXPECT_EQ(Prefs::GetInt("WatchAdIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("AdSystemDay"), 1);  // the test clock is on a Monday
  EXPECT_EQ(States(entries), "ollllllll" "l");
  for (auto* e : entries) EXPECT_EQ(e->indexText->text, "10/10");
  EXPECT_EQ(entries[0]->titleText->text, "");

  // Three ads leave 10 - 3 = 7 and move the next entry to 1 + 3 = 4.
  for (int i = 0; i < 3; ++i) Earn();
  EXPECT_EQ(States(entries), "cccollllll");
  EXPECT_EQ(Prefs::GetInt("AdSystemIndex"), 7);
  EXPECT_EQ(Prefs::GetInt("WatchAdIndex"), 4);
  for (auto* e : entries) EXPECT_EQ(e->indexText->text, "7/10");
  EXPECT_EQ(KX_API::GetCurrency(), 100 + 300);
  EXPECT_EQ(KX_API::GetGold(), 200);
}

TEST_F(AdListTest, AmountsAndMarks) {
  auto entries = Build({{false, true, false, 1500}, {true, false, false, 1500}, {true, false, false, 5}, {true, false, true, 40}});
  EXPECT_EQ(Label(entries[0], "Gold"), "1500");
  // Cash is grouped by thousands and padded to two digits, while the gold label above shows the
  // same 1500 without a separator.
  EXPECT_EQ(Label(entries[1], "Cash"), "1,500");
  EXPECT_EQ(Label(entries[2], "Cash"), "05");
  EXPECT_TRUE(entries[3]->cashImage->activeSelf());
  EXPECT_TRUE(entries[3]->keyImage->activeSelf());
  EXPECT_EQ(Label(entries[3], "Key"), "40");
  EXPECT_EQ(Label(entries[3], "Cash"), "");  // the key mark's label is the one in use
  // Jumps straight to the fourth entry, so the balances below come from it alone.
  Prefs::SetInt("WatchAdIndex", 4);
  Earn();
  EXPECT_EQ(KX_API::GetCurrency(), 40);
  EXPECT_EQ(KX_API::GetKey(), 40);
}

TEST_F(AdListTest, TheDayResetsOnAnotherWeekdayOnly) {
  Build();
  for (int i = 0; i < 4; ++i) Earn();
  // A later menu start on the same day, then a week later on the same weekday: the counts stay.
  auto again = Build();
  EXPECT_EQ(again[0]->index, 6);
  // Both dates are Mondays. The stored day is a weekday number, so a gap of exactly a week looks
  // like the same day and the count stays at 10 - 4 = 6.
  engine::Clock::Set({2026, 1, 12, 9, 0, 0, 0});
  again = Build();
  EXPECT_EQ(again[0]->index, 6);
  EXPECT_EQ(States(again), "cccco" "lllll");
  // The next day starts over.
  engine::Clock::Set({2026, 1, 13, 9, 0, 0, 0});
  again = Build();
  EXPECT_EQ(Prefs::GetInt("AdSystemIndex"), 10);
  EXPECT_EQ(Prefs::GetInt("WatchAdIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("AdSystemDay"), 2);
  EXPECT_EQ(States(again), "olllllllll");
}

TEST_F(AdListTest, NoAdIsAskedForOnceTheDayIsUsedUp) {
  auto entries = Build();
  auto* hub = testing::MakeAdHub(w.world());
  w.Frames(1);
  entries[0]->AskForAd();
  EXPECT_EQ(hub->asked, std::vector<std::string>{"FreeRewards"});
  for (int i = 0; i < 10; ++i) Earn();
  EXPECT_EQ(States(entries), "cccccccccc");
  EXPECT_EQ(Prefs::GetInt("AdSystemIndex"), 0);
  // Cash and gold are added up because the entries alternate: 2500 cash and 3000 gold make 5500,
  // and a further payment of either kind would change the sum.
  const int paid = KX_API::GetCurrency() + KX_API::GetGold();

  // With nothing left the notice shows at once and no ad is watched for nothing.
  AdButton::Next(*list)->AskForAd();
  EXPECT_EQ(hub->asked.size(), 1u);
  EXPECT_TRUE(notice->activeSelf());
  // The two steps bracket the time the notice stays up: still there after 2.9 seconds, gone after
  // 3.1.
  w.Advance(2.9);
  EXPECT_TRUE(notice->activeSelf());
  w.Advance(0.2);
  EXPECT_FALSE(notice->activeSelf());
  // An earned ad reaching the list anyway (the eleventh) pays nothing.
  Earn();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(KX_API::GetCurrency() + KX_API::GetGold(), paid);
  EXPECT_EQ(Prefs::GetInt("AdSystemIndex"), 0);
}

}  // namespace
}  // namespace game
