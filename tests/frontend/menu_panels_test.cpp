/*
 * Drives the real menu scene through its handler, its panels and its buttons, and checks what
 * becomes visible, what is stored and which scene follows. Most tests write their preferences
 * first, then call LoadMenu, because the menu reads them while it starts up. Clicks and direct
 * calls act on the objects the build created, so the object names used here must match those in
 * the scene. The last test needs no menu and runs a Loading_City in an empty world.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/KX_MainMenuHandler.h"
#include "frontend/menu_fixture.h"
#include "frontend/Loading_City.h"
#include "frontend/UI_Manager.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/audio_listener.h"
#include "platform/engine/render/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "scenes/build.h"
#include "scenes/layout_checks.h"

using engine::Prefs;
using game::KX_MainMenuHandler;

namespace {

// The built menu scene with the build's relay prefab.
class MenuPanelsTest : public menu_testing::MenuSceneTest {
 protected:
  // Counts root objects only, by name; a relay placed under a parent would not be seen.
  int Relays() {
    int n = 0;
    for (auto* r : w->Roots()) n += r->name == "KX_Net Handler";
    return n;
  }
};

// Time scale and listener pause outlive a scene, so the menu must reset both. With no volumes
// stored it also writes the 0.35 defaults back to Prefs.
TEST_F(MenuPanelsTest, CreationRestoresTimeVolumeAndStartsTheMusic) {
  w->SetTimeScale(0);  // as left by a paused race
  engine::AudioListener::SetPause(true);
  LoadMenu();
  EXPECT_FLOAT_EQ(w->time().timeScale, 1);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MasterVolume"), 0.35f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.35f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.35f);
  auto* music = w->FindWithTag("Soundtrack");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->name, "Main Menu Soundtrack");
  auto* src = music->GetComponent<engine::AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->loop);
  // The music has to keep playing even when the listener is paused.
  EXPECT_TRUE(src->ignoreListenerPause);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume(), 0.35f);
}

TEST_F(MenuPanelsTest, StoredVolumesAreAppliedAndKept) {
  Prefs::SetFloat("MasterVolume", 0.2f);
  Prefs::SetFloat("MusicVolume", 0.7f);
  LoadMenu();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.2f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MasterVolume"), 0.2f);
  EXPECT_FLOAT_EQ(w->FindWithTag("Soundtrack")->GetComponent<engine::AudioSource>()->volume(), 0.7f);
}

// Each pass reloads the menu with another bad index. The handler must both show car 0 and
// overwrite the stored value, so that later readers of the key don't meet the bad index.
TEST_F(MenuPanelsTest, AStoredCarOutsideTheListShowsAndSelectsCarZero) {
  for (int stored : {12, -1, 1000000}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt("SelectedPlayerCarIndex", stored);
    auto* h = LoadMenu();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->carIndex, 0);
    // The default of -5 cannot be mistaken for a corrected 0, so a removed key would fail too.
    EXPECT_EQ(Prefs::GetInt("SelectedPlayerCarIndex", -5), 0);
    ASSERT_TRUE(h->createdCars[0]);
    EXPECT_TRUE(h->createdCars[0]->activeSelf());
  }
}

// Opening a menu closes the one before it. The scores are filled in from Prefs, and a kind without
// a stored score shows 0.
TEST_F(MenuPanelsTest, EnableMenuOpensOneMenuAndTheRaceKindMenuShowsTheBestScores) {
  Prefs::SetInt("bestScoreOneWay", 1200);
  Prefs::SetInt("bestScoreBomb", 7);
  auto* h = LoadMenu();
  ASSERT_NE(h, nullptr);
  h->EnableMenu(h->sceneSelectionMenu);
  EXPECT_TRUE(Shown("SceneSelectionMenu"));
  EXPECT_FALSE(Shown("CarShop"));
  h->EnableMenu(h->modsSelectionMenu);
  EXPECT_FALSE(Shown("SceneSelectionMenu"));
  EXPECT_TRUE(Shown("ModsSelectionMenu"));
  EXPECT_EQ(w.Text("BestScoreOneWay"), "BEST SCORE\n1200");
  EXPECT_EQ(w.Text("BestScoreTwoWay"), "BEST SCORE\n0");
  EXPECT_EQ(w.Text("BestScoreBomb"), "BEST SCORE\n7");
  h->EnableMenu(h->creditsMenu);
  EXPECT_TRUE(Shown("CreditsMenu"));
  EXPECT_FALSE(Shown("ModsSelectionMenu"));
}

// Each click settles one part of the choice, and the race kind button also starts the load, so no
// separate start is needed.
TEST_F(MenuPanelsTest, FreeDriveOnTheHighwayTwoWay) {
  LoadMenu();
  ASSERT_TRUE(w.Click("FreeDriveButton"));
  ASSERT_TRUE(w.Click("HighwaySunnyButton"));
  ASSERT_TRUE(w.Click("TwoWayButton"));
  EXPECT_TRUE(Shown("LoadingScreen"));
  // The load spans several frames; four are enough for the new scene to be active.
  w.Frames(4);
  EXPECT_EQ(w->activeScene().name, "HighwaySunny");
  EXPECT_EQ(Prefs::GetInt("SelectedModeIndex", -1), 1);
  EXPECT_EQ(Prefs::GetString("GameMode"), "FreeDrive");
  EXPECT_EQ(Prefs::GetInt("IsTimeleftMode", -1), 0);
}

// The timed race has the same path as free drive but stores mode index 2 and raises the
// IsTimeleftMode flag, which the plain two-way race stores as 0.
TEST_F(MenuPanelsTest, TimeLeftModeIsATimedFreeDrive) {
  LoadMenu();
  ASSERT_TRUE(w.Click("FreeDriveButton"));
  ASSERT_TRUE(w.Click("CityButton"));
  ASSERT_TRUE(w.Click("TimeLeftModeButton"));
  EXPECT_EQ(Prefs::GetInt("IsTimeleftMode"), 1);
  EXPECT_EQ(Prefs::GetInt("SelectedModeIndex", -1), 2);
  EXPECT_EQ(Prefs::GetString("SelectedScene"), "City");
  w.Frames(4);
  EXPECT_EQ(w->activeScene().name, "City");
}

TEST_F(MenuPanelsTest, OnlineSwitchMakesOneRelayAndRemovesIt) {
  auto* h = LoadMenu();
  ASSERT_NE(h, nullptr);
  h->SetMultiplayer(false);  // without a relay it only stores
  EXPECT_EQ(Prefs::GetInt("Multiplayer", -1), 0);
  h->SetMultiplayer(true);
  // Switching on twice must not leave two relays.
  h->SetMultiplayer(true);
  w.Frames(1);
  EXPECT_EQ(Prefs::GetInt("Multiplayer"), 1);
  EXPECT_EQ(Relays(), 1);
  h->SetMultiplayer(false);
  // The relay is counted after a full frame, which gives its removal time to take effect.
  w.Frames(1);
  EXPECT_EQ(Prefs::GetInt("Multiplayer", -1), 0);
  EXPECT_EQ(Relays(), 0);
}

TEST_F(MenuPanelsTest, TopPanelsOpenOneAtATimeAndIgnoreBadIndices) {
  auto* h = LoadMenu();
  ASSERT_NE(h, nullptr);
  auto* ui = w->FindObjectOfType<game::UI_Manager>();
  ASSERT_NE(ui, nullptr);
  const auto count = static_cast<int>(ui->mainPanels.size());
  ASSERT_GE(count, 3);
  ui->TopPanelButton(2);
  for (int i = 0; i < count; ++i) EXPECT_EQ(ui->mainPanels[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
  // count is the first index past the end. A bad index has to be ignored entirely: closing the
  // open panel without opening another would leave the page empty.
  for (int bad : {-1, count, 99}) {
    ui->TopPanelButton(bad);
    EXPECT_TRUE(ui->mainPanels[2]->activeSelf()) << bad;
  }
}

// The showroom engine follows the open page: off when the menu loads, on for the main page, off in
// the garage. The Home button must have the same effect as the direct call.
TEST_F(MenuPanelsTest, GarageQuietsTheShowroomCarAndHomeStartsIt) {
  auto* h = LoadMenu();
  ASSERT_NE(h, nullptr);
  auto* ui = w->FindObjectOfType<game::UI_Manager>();
  ASSERT_TRUE(h->currentCar);
  EXPECT_FALSE(h->currentCar->engineRunning);  // the menu starts quiet
  ui->OnMainMenuButtonClicked();
  EXPECT_TRUE(h->currentCar->engineRunning);
  ui->OnGarageButtonClicked();
  EXPECT_FALSE(h->currentCar->engineRunning);
  ASSERT_TRUE(w.Click("HomeButton"));
  EXPECT_TRUE(h->currentCar->engineRunning);
  EXPECT_TRUE(Shown("CarShop"));
}

TEST_F(MenuPanelsTest, TheTierReadsAsATierAndTheShortfallPopUpHasItsKindsTitle) {
  using layout_checks::Overlap;
  using layout_checks::RectOf;
  // The car reached by three clicks costs 150 gold, so a balance of 30 gives the shortfall of 120
  // expected below.
  Prefs::SetInt("Gold", 30);
  LoadMenu();
  // The shown car's tier, captioned, clear of the car's and the player's names.
  EXPECT_TRUE(layout_checks::Captioned(w.world(), "CarTier", "CarTierCaption", "TIER"));
  // Neither the tier nor its caption may cover the names or the season lock's objects, which share
  // that part of the screen.
  for (const char* tier : {"CarTier", "CarTierCaption"})
    for (const char* other : {"VehicleNameText", "UsernameText", "Locked", "SeasonText"})
      EXPECT_FALSE(Overlap(RectOf(w.world(), tier), RectOf(w.world(), other))) << tier << " over " << other;

  // A gold car beyond the balance: the message the shop passes, under the pop-up's own heading.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.Click("NextCarButton"));
  ASSERT_TRUE(w.Click("BuyCarButton"));
  ASSERT_TRUE(Shown("NotEnoughMoneyPanel"));
  EXPECT_EQ(w.Text("NotEnoughMoneyText"), "You have to earn 120 more coins to buy this vehicle");
  EXPECT_TRUE(Shown("NotEnoughMoneyTitle"));
  EXPECT_EQ(w.Text("NotEnoughMoneyTitle"), "NOT ENOUGH MONEY");
  const ui::Rect title = RectOf(w.world(), "NotEnoughMoneyTitle"), text = RectOf(w.world(), "NotEnoughMoneyText");
  EXPECT_FALSE(Overlap(title, text));
  // Here y grows upwards, so the title's lower edge must be at or above the text's upper edge.
  EXPECT_GE(title.y, text.yMax());
  w.Advance(3.1);
  EXPECT_FALSE(Shown("NotEnoughMoneyTitle"));  // it goes with its panel
}

TEST(LoadingCity, KeepsTheLoadingScreenOnWhileEnabled) {
  engine::testing::World w;
  auto* screen = w->CreateObject("LoadingScreen");
  auto* l = w->CreateObject("Loader")->AddComponent<game::Loading_City>();
  l->loadingScreen = screen;
  // Lets the component run once before the screen is hidden, so that the next frame tests an
  // update and not the start.
  w.Frames(1);
  screen->SetActive(false);
  w.Frames(1);
  EXPECT_TRUE(screen->activeSelf());
  // Disabled before the screen is hidden; otherwise the next frame would show it again.
  l->SetEnabled(false);
  screen->SetActive(false);
  w.Frames(2);
  EXPECT_FALSE(screen->activeSelf());
}

}  // namespace
