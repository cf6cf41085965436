#include <gtest/gtest.h>

#include <variant>

#include "driving/PauseMenu_UI.h"
#include "platform/engine/log.h"
#include "platform/template/options_menu.h"
#include "race_ui_fixture.h"

using engine::AudioListener;
using engine::GuardedPrefs;
using engine::Prefs;

namespace {

// Stand-in for the ad hub: takes rewarded-ad requests the way the hub will.
class FakeAdHub : public engine::Component {
 public:
  FakeAdHub() {
    OnMessage("ShowRewardedAdsV2", [this](const engine::MessageArg& a) {
      if (auto* s = std::get_if<std::string>(&a)) requests.push_back(*s);
    });
  }
  std::vector<std::string> requests;
};

class PauseMenuTest : public raceui::RaceUiTest {
 protected:
  game::PauseMenu_UI* menu() { return Get<game::PauseMenu_UI>(); }
  // Loads a career level at chapter `chapter`, mission row `row`, and opens the pause menu.
  void CareerPaused(int chapter, int row) {
    Prefs::SetInt("ChapterIndex", chapter);
    GuardedPrefs::SetInt("CareerLevelID", row);
    Spawn("Career", 1);
    ASSERT_TRUE(w.Click("PauseButton"));
  }
  FakeAdHub* AddHub() {
    auto* o = w->CreateObject("AdsHub");
    o->tag = "AdsManager";
    return o->AddComponent<FakeAdHub>();
  }
  // The load happens at the end of the frame; the new scene starts in the next.
  bool Reloaded(const engine::Ref<game::KX_GamePlayHandler>& before) {
    w.Frames(2);
    return !before && core() != nullptr;
  }
};

TEST_F(PauseMenuTest, PauseStopsTimeAndResumeBringsBackWhatRanBefore) {
  struct Case {
    float timeScale;
    float volume;
    bool listenerPaused;
  };
  for (const Case& c : {Case{1, 0.8f, false}, Case{0.5f, 0.3f, false}, Case{1, 0.f, true}}) {
    SCOPED_TRACE(c.timeScale);
    Spawn("FreeDrive", 0);
    w->SetTimeScale(c.timeScale);
    AudioListener::SetVolume(c.volume);
    AudioListener::SetPause(c.listenerPaused);
    ASSERT_TRUE(w.Click("PauseButton"));
    EXPECT_EQ(w->time().timeScale, 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(Shown("PausePanel"));
    const std::string count = w.Text("CountdownText");
    const double gameTime = w->time().time;
    w.Advance(2);
    EXPECT_EQ(w.Text("CountdownText"), count);  // time stands still
    EXPECT_EQ(w->time().time, gameTime);
    menu()->PauseButton();  // a second press keeps the state from before the first
    ASSERT_TRUE(w.Click("ResumeButton"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(w->time().timeScale, c.timeScale);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
    EXPECT_EQ(AudioListener::pause(), c.listenerPaused);
  }
}

TEST_F(PauseMenuTest, RestartAndNextLevelCountALevelEntryAndReload) {
  struct Case {
    const char* button;
    bool storedBefore;
    int countAfter;
    int sceneAfter;
  };
  const Case cases[] = {
      {"RestartButton", false, 1, 1},        // absent counts from 0
      {"ResultsRestartButton", true, 6, 1},  // the results' restart is the same operation
      {"MainMenuButton", true, 5, 0},        // the way back is no level entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.storedBefore) Prefs::SetInt("LevelEnterCount", 5);
    else Prefs::DeleteKey("LevelEnterCount");
    Spawn("FreeDrive", 0);
    ASSERT_TRUE(w.Click("PauseButton"));
    engine::Ref<game::KX_GamePlayHandler> before(core());
    if (std::string(c.button) == "ResultsRestartButton") {
      menu()->Restart();
    } else {
      ASSERT_TRUE(w.Click(c.button));
    }
    if (c.sceneAfter == 1) {
      EXPECT_TRUE(Shown("LoadingPanel"));
    }
    EXPECT_EQ(Prefs::GetInt("LevelEnterCount", -1), c.countAfter);
    w.Frames(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(w->activeScene().buildIndex, c.sceneAfter);
    EXPECT_EQ(w->time().timeScale, 1);  // no scene starts frozen
  }
  // Next level is the same reload: the career has already moved on when the level was won.
  Spawn("Career", 1);
  menu()->NextLevel();
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 6);
}

TEST_F(PauseMenuTest, SkipWithoutAnActiveAdHubIsLoggedAndChangesNothing) {
  enum Hub { kNone, kInactive, kNotAHub };
  for (Hub hub : {kNone, kInactive, kNotAHub}) {
    SCOPED_TRACE(hub);
    CareerPaused(0, 0);
    if (hub == kInactive) AddHub()->gameObject().SetActive(false);
    if (hub == kNotAHub) w->CreateObject("Tagged")->tag = "AdsManager";
    engine::Ref<game::KX_GamePlayHandler> before(core());
    engine::LogCapture log;
    ASSERT_TRUE(w.Click("SkipLevelButton"));
    EXPECT_TRUE(log.Contains("no active ad hub"));
    EXPECT_FALSE(Prefs::HasKey("LevelEnterCount"));
    EXPECT_EQ(w.Text("SkipLevelText"), "0/2");
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 0);
    EXPECT_FALSE(Shown("LoadingPanel"));
    w.Frames(1);
    EXPECT_TRUE(before);  // no reload
  }
}

TEST_F(PauseMenuTest, EveryRequestCountsAndTheLastNeededAdSkipsTheLevel) {
  CareerPaused(0, 0);  // mission row 0 needs 2 ads
  FakeAdHub* hub = AddHub();
  EXPECT_EQ(w.Text("SkipLevelText"), "0/2");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.Click("SkipLevelButton"));
  EXPECT_EQ(hub->requests, (std::vector<std::string>{"SkipLevel", "SkipLevel", "SkipLevel"}));
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), 3);  // watched to the end or not
  menu()->ShowAd();  // only one was watched to the end
  EXPECT_EQ(w.Text("SkipLevelText"), "1/2");
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 0);
  engine::Ref<game::KX_GamePlayHandler> before(core());
  menu()->ShowAd();
  EXPECT_EQ(w.Text("SkipLevelText"), "2/2");
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 1);
  EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), 1);
  EXPECT_EQ(Prefs::GetString("GameMode"), "Career");
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_TRUE(Reloaded(before));
  EXPECT_EQ(w.Text("SkipLevelText"), "0/1");  // the new level starts its own count
}

TEST_F(PauseMenuTest, TheSkipAdvancesTheCareerAtMostOncePerScene) {
  struct Case {
    int chapter;
    int row;
    const char* modeAfter;
    int careerIdAfter;
  };
  // Mission to mission moves the mission id; mission to the first drag chapter leaves the drag id absent.
  for (const Case& c : {Case{0, 0, "Career", 1}, Case{1, 1, "DragCareer", 1}}) {
    SCOPED_TRACE(c.chapter);
    GuardedPrefs::DeleteKey("DragCareerLevelID");
    CareerPaused(c.chapter, c.row);
    menu()->TestSkipLeve();
    menu()->TestSkipLeve();
    for (int i = 0; i < 3; ++i) menu()->ShowAd();  // past the needed count: equal only once
    EXPECT_EQ(Prefs::GetInt("ChapterIndex"), c.chapter + 1);
    EXPECT_EQ(Prefs::GetString("GameMode"), c.modeAfter);
    EXPECT_EQ(GuardedPrefs::GetInt("CareerLevelID"), c.careerIdAfter);
    EXPECT_FALSE(GuardedPrefs::HasKey("DragCareerLevelID"));
  }
}

TEST_F(PauseMenuTest, OutsideTheCareerTheSkipStaysHiddenAndTheCounterNamesTheStoredRow) {
  struct Case {
    int stored;
    const char* counter;
    bool warned;
  };
  for (const Case& c : {Case{3, "0/3", false}, Case{42, "0/2", true}}) {
    SCOPED_TRACE(c.stored);
    GuardedPrefs::SetInt("CareerLevelID", c.stored);
    engine::LogCapture log;
    Spawn("FreeDrive", 0);
    ASSERT_TRUE(w.Click("PauseButton"));
    EXPECT_FALSE(Shown("SkipLevelButton"));
    EXPECT_TRUE(Shown("RestartButton"));  // as authored
    EXPECT_EQ(w.Text("SkipLevelText"), c.counter);
    EXPECT_EQ(log.Contains("outside the 4 mission rows", engine::LogLevel::Warning), c.warned);
  }
}

TEST_F(PauseMenuTest, InADragChapterTheCounterNamesTheDragRow) {
  struct Case {
    int stored;
    const char* counter;
    const char* warning;  // logged, or null
  };
  const Case cases[] = {
      {1, "0/1", nullptr},
      {0, "0/2", nullptr},
      {7, "0/0", "outside the 2 drag rows"},  // no race is placed for it: nothing to skip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GuardedPrefs::SetInt("DragCareerLevelID", c.stored);
    GuardedPrefs::SetInt("CareerLevelID", 3);  // a mission row with another count: not the one read
    engine::LogCapture log;
    Spawn("DragCareer", 0);
    ASSERT_TRUE(w.Click("PauseButton"));
    EXPECT_TRUE(Shown("SkipLevelButton"));
    EXPECT_EQ(w.Text("SkipLevelText"), c.counter);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
    }
  }
  // One earned ad on a row that needs one skips it.
  GuardedPrefs::SetInt("DragCareerLevelID", 1);
  Prefs::SetInt("ChapterIndex", 2);
  Spawn("DragCareer", 0);
  engine::Ref<game::KX_GamePlayHandler> before(core());
  menu()->ShowAd();
  EXPECT_EQ(w.Text("SkipLevelText"), "1/1");
  EXPECT_EQ(Prefs::GetInt("ChapterIndex"), 3);
  EXPECT_TRUE(Reloaded(before));
}

TEST_F(PauseMenuTest, PauseIsOfferedWhileTheRunCanGoOnAndNeverOnline) {
  struct Case {
    const char* what;
    int multiplayer;
    bool ended;
    bool offered;
  };
  const Case cases[] = {
      {"free drive", 0, false, true},
      {"after the run has ended", 0, true, false},
      {"online race", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetInt("Multiplayer", c.multiplayer);
    Spawn("FreeDrive", 0);
    if (c.ended) core()->player->GameOver();
    w.Frames(1);
    EXPECT_EQ(Shown("PauseButton"), c.offered);
    engine::Input::Press("Pause");
    w.Frames(1);
    engine::Input::Release("Pause");
    EXPECT_EQ(Shown("PausePanel"), c.offered);
    EXPECT_EQ(w->time().timeScale == 0, c.offered);
    if (c.offered) {
      // Once paused the key always resumes.
      engine::Input::Press("Pause");
      w.Frames(1);
      engine::Input::Release("Pause");
      EXPECT_FALSE(Shown("PausePanel"));
    }
    Prefs::DeleteKey("Multiplayer");
  }
}

// The key and the touch button open the one pause menu; the key closes it again, from its settings page too.
TEST_F(PauseMenuTest, KeyAndButtonOpenTheOnePauseMenu) {
  Spawn("FreeDrive", 0);
  w->SetTimeScale(0.5f);
  auto key = [&] {
    engine::Input::Press("Pause");
    w.Frames(1);
    engine::Input::Release("Pause");
  };
  key();
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("SettingsButton"));
  EXPECT_EQ(w->time().timeScale, 0);
  ASSERT_TRUE(w.Click("SettingsButton"));
  EXPECT_TRUE(Shown("SettingsPanel"));
  key();
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(w->time().timeScale, 0.5f);
  ASSERT_TRUE(w.Click("PauseButton"));
  EXPECT_TRUE(Shown("PausePanel"));
  key();
  EXPECT_FALSE(Shown("PausePanel"));
  ASSERT_TRUE(w.Click("PauseButton"));
  ASSERT_TRUE(w.Click("MainMenuButton"));
  w.Frames(1);
  EXPECT_EQ(w->activeScene().buildIndex, 0);
  EXPECT_EQ(w->time().timeScale, 0.5f);  // what ran before the pause
}

}  // namespace
