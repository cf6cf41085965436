/*
 * Follows a race start from the menu to the loaded scene: what the start stores, what the loading
 * screen shows frame by frame, and what happens when the scene is unknown. Tests set the mode and
 * scene after LoadMenu and then call StartRace or click the career buttons. A successful start
 * ends the menu scene, so a handler pointer is good for one start only and each pass of a loop
 * loads the menu again.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/KX_MainMenuHandler.h"
#include "frontend/menu_fixture.h"
#include "platform/engine/guarded_prefs.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "scenes/build.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::KX_MainMenuHandler;

namespace {

// The built menu scene with its handler, loading screen and career page.
class MenuStartTest : public menu_testing::MenuSceneTest {
};

// Without this a timed race would leave its flag behind for the next ordinary one.
TEST_F(MenuStartTest, MenuStartClearsTheTimeLeftMode) {
  Prefs::SetInt("IsTimeleftMode", 1);
  LoadMenu();
  EXPECT_EQ(Prefs::GetInt("IsTimeleftMode", -1), 0);
}

TEST_F(MenuStartTest, StartRaceLoadsTheSelectedSceneShowingItsProgress) {
  // A Ref turns false when its object is destroyed, which the end of this test checks; a raw
  // pointer would dangle once the city is loaded.
  engine::Ref<KX_MainMenuHandler> h = LoadMenu();
  ASSERT_TRUE(h);
  h->SelectScene("City");
  h->SelectMode(2);
  EXPECT_EQ(Prefs::GetString("SelectedScene"), "City");
  EXPECT_EQ(Prefs::GetInt("SelectedModeIndex", -1), 2);
  Prefs::SetString("GameMode", "FreeDrive");
  h->StartRace();
  EXPECT_TRUE(Shown("LoadingScreen"));
  EXPECT_FALSE(Shown("CarShop"));
  ASSERT_TRUE(h->async);
  // The engine reports progress at every frame end and the screen shows it on the next frame; the frame
  // that shows 0.6 ends with the new scene.
  const float expected[] = {0.f, 0.3f};
  for (float p : expected) {
    w.Frames(1);
    ASSERT_TRUE(h) << "loaded too early";
    EXPECT_FLOAT_EQ(h->loadingBar->value(), p);
    EXPECT_FLOAT_EQ(h->progressImage->fillAmount(), p);
    // The label drops the fraction, so 0.3 reads "%30".
    EXPECT_EQ(w.Text("LoadingValueText"), "%" + std::to_string(static_cast<int>(p * 100)));
  }
  w.Frames(1);
  EXPECT_EQ(w->activeScene().name, "City");
  EXPECT_FALSE(h);  // the load ended the menu scene and its handler
}

TEST_F(MenuStartTest, OnlyCareerStartsCountALevelEntry) {
  struct Case {
    const char* mode;
    int added;
  };
  const Case cases[] = {{"Career", 1}, {"DragCareer", 1}, {"FreeDrive", 0}, {"MainMenu", 0}, {"QuickRace", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto* h = LoadMenu();
    ASSERT_NE(h, nullptr);
    // Set again in each pass, so every case counts from 4: Career ends at 5 and FreeDrive stays at
    // 4.
    Prefs::SetInt("LevelEnterCount", 4);
    Prefs::SetString("GameMode", c.mode);
    h->SelectScene("City");
    h->StartRace();
    EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 4 + c.added);
    w.Frames(4);
    EXPECT_EQ(w->activeScene().name, "City");
  }
}

TEST_F(MenuStartTest, UnknownSceneIsRefusedAndTheOpenMenuComesBack) {
  for (const char* scene : {"Moon", ""}) {
    SCOPED_TRACE(scene);
    auto* h = LoadMenu();
    ASSERT_NE(h, nullptr);
    Prefs::SetInt("LevelEnterCount", 2);
    // Career is a mode that counts entries, so an unchanged count shows that the refusal comes
    // before the counting.
    Prefs::SetString("GameMode", "Career");
    h->EnableMenu(h->modsSelectionMenu);
    h->SelectScene(scene);
    h->StartRace();
    EXPECT_FALSE(h->async);
    // Ten frames are well beyond a normal load, so a late scene change would be noticed.
    w.Frames(10);
    EXPECT_EQ(w->activeScene().buildIndex, scenes::kMenuScene);
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_TRUE(Shown("ModsSelectionMenu"));
    EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 2);  // nothing was entered
  }
}

TEST_F(MenuStartTest, NewPlayersCareerStartPlaysTheFirstMissionInTheCity) {
  LoadMenu();
  // Written after LoadMenu because the menu clears the flag as it starts. The final check then
  // proves that the career start clears it too.
  Prefs::SetInt("IsTimeleftMode", 1);  // a time-left choice earlier in this menu visit
  ASSERT_TRUE(w.Click("CareerButton"));
  w.Frames(1);
  // Opening the career page stores "MainMenu"; only the start button turns the mode into "Career".
  EXPECT_EQ(Prefs::GetString("GameMode"), "MainMenu");
  ASSERT_TRUE(w.Click("CareerStartButton"));
  EXPECT_TRUE(Shown("LoadingScreen"));
  w.Frames(4);
  EXPECT_EQ(w->activeScene().name, "City");
  EXPECT_EQ(Prefs::GetString("GameMode"), "Career");
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID", -1), 0);
  EXPECT_EQ(Prefs::GetInt("ChapterIndex", -1), 0);
  EXPECT_EQ(Prefs::GetInt("SelectedModeIndex", -1), 2);
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 1);
  EXPECT_EQ(Prefs::GetInt("IsTimeleftMode", -1), 0);
}

}  // namespace
