/*
 * Checks how a player's name is accepted, stored, shown and changed, and what the profile page
 * displays. The name rules are tried on the cleaning function alone; the other tests load the menu
 * scene, click its buttons or call the player component's handlers, and compare Prefs with the
 * visible texts. Prefs keep their values across scene loads within a test, which is how a
 * returning player is played out. LoadMenu has to run before Type, which goes through the pointer
 * it sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/PlayerName.h"
#include "frontend/Player_MainMenu.h"
#include "frontend/Profile_MainMenu.h"
#include "frontend/UI_Manager.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/input_field.h"
#include "scenes/build.h"

using engine::Prefs;

namespace {

// Characters are dropped before the blank and length checks: "<b>Mira</b>" loses its four angle
// brackets and is kept as "bMira/b", while "<>\t" ends up empty and gets the reason for a blank
// name. Each Å takes two bytes in UTF-8, so a limit counted in bytes would refuse the last row.
TEST(PlayerName, KeepsTheNameAsTypedAndRefusesBlankOrTooLongOnesSayingWhy) {
  struct Case {
    const char* typed;
    const char* kept;  // null: refused
    const char* why;   // the reason shown for a refused name
  } cases[] = {
      {"Mira", "Mira", ""},
      {"  Mira Vale  ", "  Mira Vale  ", ""},  // as typed
      {"A", "A", ""},                          // short names are names
      {"Ab", "Ab", ""},
      {"   ", nullptr, "Type a name first"},
      {"", nullptr, "Type a name first"},
      {"abcdefghijklmnop", "abcdefghijklmnop", ""},  // 16 fit the name tag
      {"abcdefghijklmnopq", nullptr, "A name has at most 16 characters"},
      {"<b>Mira</b>", "bMira/b", ""},  // no markup reaches the lobby or the labels
      {"Mi\tra\n", "Mira", ""},
      {"<>\t", nullptr, "Type a name first"},  // nothing left once the dropped characters go
      {"Enter your name", "Enter your name", ""},
      {"Zoë Åström", "Zoë Åström", ""},  // counted in characters, not bytes
      {"ÅÅ", "ÅÅ", ""},
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", ""},
  };
  for (const Case& c : cases) {
    // Starts with a value no row expects, so an accepted name passes only if the function clears
    // the reason to an empty string.
    std::string why = "unset";
    auto got = game::CleanPlayerName(c.typed, &why);
    if (c.kept) {
      ASSERT_TRUE(got) << c.typed;
      EXPECT_EQ(*got, c.kept);
    } else {
      EXPECT_FALSE(got) << c.typed << " -> " << got.value_or("");
    }
    EXPECT_EQ(why, c.why) << c.typed;
  }
}

// The menu scene: name panel and profile page.
class PlayerProfileTest : public ::testing::Test {
 protected:
  // The cache is emptied so no resource loaded by an earlier test is reused, and the scenes are
  // registered before anything asks to load one.
  void SetUp() override {
    engine::Resources::ClearCache();
    scenes::RegisterBuild(w.world());
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  // Every load builds new objects, so player is looked up again each time. A failed ASSERT in here
  // leaves only this helper, not the test that called it.
  void LoadMenu() {
    ASSERT_TRUE(w->LoadSceneNow(scenes::kMenuScene));
    w.Frames(1);
    player = w->FindObjectOfType<game::Player_MainMenu>(true);
    ASSERT_NE(player, nullptr);
  }
  void Type(const std::string& s) { player->usernameInput->SetText(s); }
  // True only when the object and all its parents are active; a name that is not found counts as
  // not shown.
  bool Shown(const std::string& name) {
    auto* o = w->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  void OpenProfile() {
    ASSERT_TRUE(w.Click("ProfileButton"));
    w.Frames(1);
  }
  engine::testing::World w;
  game::Player_MainMenu* player = nullptr;
};

TEST_F(PlayerProfileTest, ANewPlayerNamesThemselvesOnce) {
  LoadMenu();
  // A first launch asks for the consent answer before the name.
  EXPECT_FALSE(Shown("UsernamePanel"));
  ASSERT_TRUE(w.Click("AgreeButton"));
  w.Frames(1);
  EXPECT_TRUE(Shown("UsernamePanel"));
  Type("   ");
  player->StartButton();
  EXPECT_TRUE(Shown("UsernamePanel"));
  EXPECT_FALSE(Prefs::HasKey("Username"));
  EXPECT_TRUE(Shown("NameRefusedText"));
  EXPECT_EQ(w.Text("NameRefusedText"), "Type a name first");
  // The refusal stays up for 5 s at most, and 5.1 s lands just past that.
  w.Advance(5.1);
  EXPECT_FALSE(Shown("NameRefusedText"));
  Type("Mo");
  player->StartButton();
  EXPECT_FALSE(Shown("UsernamePanel"));
  EXPECT_EQ(Prefs::GetString("Username"), "Mo");
  EXPECT_EQ(w.Text("UsernameText"), "Mo");
  LoadMenu();  // a named player is not asked again
  EXPECT_FALSE(Shown("UsernamePanel"));
  EXPECT_EQ(w.Text("UsernameText"), "Mo");
}

TEST_F(PlayerProfileTest, AFullNameFieldSaysWhereTheNameStops) {
  LoadMenu();
  ASSERT_TRUE(w.Click("AgreeButton"));
  w.Frames(1);
  // 15 characters bring no message. The 16th is accepted and brings the message at once, so the
  // player learns of the cap before a letter is lost.
  Type("abcdefghijklmno");  // one short of the cap
  EXPECT_FALSE(Shown("NameRefusedText"));
  EXPECT_TRUE(player->usernameInput->AppendInput("p"));
  EXPECT_TRUE(Shown("NameRefusedText"));
  EXPECT_EQ(w.Text("NameRefusedText"), "A name has at most 16 characters");
  EXPECT_FALSE(player->usernameInput->AppendInput("q"));  // the field keeps no letter past the cap
  player->StartButton();  // a full name is a name
  EXPECT_EQ(Prefs::GetString("Username"), "abcdefghijklmnop");
  EXPECT_FALSE(Shown("NameRefusedText"));
}

TEST_F(PlayerProfileTest, RenameChargesGoldOnlyForAUsableNameAndSaysWhyOtherwise) {
  Prefs::SetString("Username", "Mira");
  LoadMenu();
  // The price is read from the component, so the sums below hold whatever the scene sets it to.
  const int price = player->gold;
  Prefs::SetInt("Gold", price - 1);
  // Renaming reuses the first-launch panel, with the start button hidden and the rename controls
  // shown in its place.
  player->ChangeName();
  EXPECT_TRUE(Shown("UsernamePanel"));
  EXPECT_FALSE(Shown("StartButton"));
  EXPECT_TRUE(Shown("ChangeNameObjects"));
  Type("Nova");
  player->OkayButton();
  // One gold short: neither the gold nor the stored name may change.
  EXPECT_EQ(Prefs::GetInt("Gold"), price - 1);
  EXPECT_EQ(Prefs::GetString("Username"), "Mira");
  EXPECT_TRUE(Shown("NotEnoughGoldText"));
  w.Advance(5.1);
  EXPECT_FALSE(Shown("NotEnoughGoldText"));

  Prefs::SetInt("Gold", price + 10);
  Type("  ");  // refused, saying why: nothing charged
  player->OkayButton();
  EXPECT_EQ(Prefs::GetInt("Gold"), price + 10);
  EXPECT_EQ(Prefs::GetString("Username"), "Mira");
  EXPECT_EQ(w.Text("NameRefusedText"), "Type a name first");
  EXPECT_TRUE(Shown("NameRefusedText"));
  Type("Nova");
  player->OkayButton();
  // The purse held price + 10, so exactly one charge leaves 10. A charge for the blank name before
  // it would have shown up here too.
  EXPECT_EQ(Prefs::GetInt("Gold"), 10);
  EXPECT_EQ(Prefs::GetString("Username"), "Nova");
  EXPECT_EQ(w.Text("UsernameText"), "Nova");
  EXPECT_EQ(w.Text("MainGoldText"), "10");
  EXPECT_TRUE(Shown("UsernamePanel"));  // the panel stays open
  EXPECT_FALSE(Shown("NameRefusedText"));
}

TEST_F(PlayerProfileTest, ProfileOfANewPlayerSeedsTheOnlineRecord) {
  LoadMenu();
  // Loading the menu does not create the record; opening the profile does. The default of -1 below
  // tells a stored 0 from a missing key.
  EXPECT_FALSE(Prefs::HasKey("MultiplayerWin"));
  OpenProfile();
  EXPECT_EQ(Prefs::GetInt("MultiplayerWin", -1), 0);
  EXPECT_EQ(Prefs::GetInt("MultiplayerLose", -1), 0);
  EXPECT_EQ(w.Text("WinsText"), "0");
  EXPECT_EQ(w.Text("LossesText"), "0");
  // With no games played the rate is a plain 0, although wins divided by games would be 0 / 0.
  EXPECT_EQ(w.Text("WinRateText"), "%0");
  EXPECT_EQ(w.Text("DistanceText"), "00 KM");
  EXPECT_EQ(w.Text("OwnedCarText"), "1");  // the free first car
  // Only the part before the slash is compared, so the number of trophies may change freely.
  EXPECT_EQ(w.Text("UnlockedTrophies").substr(0, 2), "0/");
}

TEST_F(PlayerProfileTest, WinRateAndDistanceFormats) {
  // The rate is wins over all games as a whole percentage: 3 of 4 gives 75, 1 of 3 gives 33.
  // Distance is rounded, padded to two digits and grouped by thousands: 12.6 becomes 13, 0.4
  // becomes 00, 7 becomes 07 and 1234.4 becomes 1,234.
  struct Case {
    int wins, losses;
    float km;
    const char* rate;
    const char* distance;
  } cases[] = {{3, 1, 12.6f, "%75", "13 KM"}, {1, 2, 1234.4f, "%33", "1,234 KM"}, {2, 0, 0.4f, "%100", "00 KM"},
               {0, 5, 7, "%0", "07 KM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Written before the load, so that the freshly built page shows this row's values.
    Prefs::SetInt("MultiplayerWin", c.wins);
    Prefs::SetInt("MultiplayerLose", c.losses);
    Prefs::SetFloat("Distance", c.km);
    Prefs::SetString("Username", "Mira");
    LoadMenu();
    OpenProfile();
    EXPECT_EQ(w.Text("WinRateText"), c.rate);
    EXPECT_EQ(w.Text("DistanceText"), c.distance);
    EXPECT_EQ(w.Text("ProfileUsername"), "Mira");
  }
}

}  // namespace
