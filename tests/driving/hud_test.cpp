#include <gtest/gtest.h>

#include <set>

#include "driving/KX_UIGameplayPanel.h"
#include "frontend/ScaleButton.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "race_ui_fixture.h"

using engine::GuardedPrefs;
using engine::Prefs;
using game::KX_PlayerHandler;

namespace {

class HudTest : public raceui::RaceUiTest {
 protected:
  // Every row of the HUD, so a layout can be checked as "these and no others".
  const std::vector<std::string> rows_ = {"TimeLeftRow", "ProgressRow", "ScoreRow", "DistanceRow", "OvertakeRow",
                                          "HighSpeedRow", "DistanceFreeDriveRow", "OvertakeFreeDriveRow",
                                          "ScoreFreeDriveRow", "HighSpeedFreeDriveRow"};
  std::set<std::string> ShownRows() {
    std::set<std::string> out;
    for (auto& r : rows_)
      if (Shown(r)) out.insert(r);
    return out;
  }
  // Keeps the car at a speed along the road for `seconds` (the counters read it from the car).
  void Drive(float metresPerSecond, double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      auto* rb = core()->player->Rigid();
      rb->SetVelocity({0, rb->velocity().y, metresPerSecond});
      w.Frames(1);
    }
  }
};

TEST_F(HudTest, CareerObjectiveShowsValueOverTargetAndTruncatedPercent) {
  struct Case {
    int row;
    void (*set)(KX_PlayerHandler&);
    const char* label;
    const char* value;
    const char* percent;
  };
  const Case cases[] = {
      // The distance target is in km and shown in metres.
      {0, [](KX_PlayerHandler& p) { p.distance = 1.234f; }, "DistanceText", "1234/2500", "49%"},
      {1, [](KX_PlayerHandler& p) { p.highSpeedTotal = 12.34f; }, "HighSpeedText", "12.3/30.0", "41%"},
      // Not capped at 100.
      {2, [](KX_PlayerHandler& p) { p.score = 1500.4f; }, "ScoreText", "1500/1000", "150%"},
      {3, [](KX_PlayerHandler& p) { p.nearMisses = 7; }, "OvertakeText", "7/10", "70%"},
  };
  const char* objectiveRows[] = {"DistanceRow", "HighSpeedRow", "ScoreRow", "OvertakeRow"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GuardedPrefs::SetInt("CareerLevelID", c.row);
    KX_PlayerHandler* p = Spawn("Career", 1);
    ASSERT_NE(p, nullptr);
    c.set(*p);
    p->timeLeft = 42.25f;
    w.Frames(1);  // still in the countdown: nothing is counted, only shown
    EXPECT_EQ(w.Text(c.label), c.value);
    EXPECT_EQ(w.Text("ProgressText"), c.percent);
    EXPECT_EQ(w.Text("TimeLeftText"), "42.3");
    EXPECT_EQ(ShownRows(), (std::set<std::string>{"TimeLeftRow", "ProgressRow", objectiveRows[c.row]}));
  }
}

TEST_F(HudTest, RowsFollowTheRaceKind) {
  struct Case {
    const char* gameMode;
    int modeIndex;
    std::set<std::string> rows;
  };
  const std::set<std::string> freeDrive = {"DistanceFreeDriveRow", "OvertakeFreeDriveRow", "ScoreFreeDriveRow",
                                           "HighSpeedFreeDriveRow"};
  const Case cases[] = {
      {"FreeDrive", 0, freeDrive},
      {"FreeDrive", 2, {"ScoreRow", "TimeLeftRow"}},  // the time-left mode outside the career
      {"FreeDrive", 1, {}},
      {"DragCareer", 2, {}},
      {"Career", 2, {"TimeLeftRow", "ProgressRow", "DistanceRow"}},  // row 0 is a distance mission
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gameMode) + " " + std::to_string(c.modeIndex));
    GuardedPrefs::SetInt("CareerLevelID", 0);
    Spawn(c.gameMode, c.modeIndex);
    w.Frames(1);
    EXPECT_EQ(ShownRows(), c.rows);
  }
}

TEST_F(HudTest, StoredMissionRowOutsideTheTableFallsBackToRowZero) {
  for (int stored : {99, -1, 4}) {
    SCOPED_TRACE(stored);
    GuardedPrefs::SetInt("CareerLevelID", stored);
    engine::LogCapture log;
    KX_PlayerHandler* p = Spawn("Career", 1);
    EXPECT_TRUE(log.Contains("outside the 4 mission rows", engine::LogLevel::Warning));
    p->distance = 0.5f;
    w.Frames(1);
    EXPECT_TRUE(Shown("DistanceRow"));
    EXPECT_EQ(w.Text("DistanceText"), "500/2500");
    EXPECT_EQ(w.Text("ProgressText"), "20%");
  }
}

TEST_F(HudTest, ClockPulsesFromFiveSecondsLeftAndKeepsPulsing) {
  GuardedPrefs::SetInt("CareerLevelID", 0);
  KX_PlayerHandler* p = Spawn("Career", 1);
  auto* pulse = w->FindIncludingInactive("TimeLeftText")->GetComponent<game::ScaleButton>();
  ASSERT_NE(pulse, nullptr);
  p->timeLeft = 5.1f;
  w.Frames(1);
  EXPECT_FALSE(pulse->enabled());
  p->timeLeft = 5.0f;
  w.Frames(1);
  EXPECT_TRUE(pulse->enabled());
  p->timeLeft = 30;  // once on, it stays on for the scene
  w.Frames(1);
  EXPECT_TRUE(pulse->enabled());
}

TEST_F(HudTest, ScaleButtonPulsesBetweenItsScaleAndOnePointTwo) {
  auto* o = w->CreateObject("Pulse");
  auto* pulse = o->AddComponent<game::ScaleButton>();
  w.Frames(1);
  EXPECT_NEAR(o->transform().localScale().x, 1.0f, 0.01f);
  w.Advance(0.5);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 0.01f);  // half way, on the sine's middle
  w.Advance(0.5);
  EXPECT_NEAR(o->transform().localScale().y, 1.2f, 0.01f);
  w.Advance(1);
  EXPECT_NEAR(o->transform().localScale().z, 1.0f, 0.01f);  // back down, and on again
  w.Advance(1);
  EXPECT_NEAR(o->transform().localScale().x, 1.2f, 0.01f);
  w->SetTimeScale(0);
  w.Advance(0.5);
  EXPECT_NEAR(o->transform().localScale().x, 1.2f, 0.01f);  // game time: a paused game holds it
  (void)pulse;
}

TEST_F(HudTest, FreeDriveShowsTheCurrentHighSpeedStretch) {
  KX_PlayerHandler* p = Spawn("FreeDrive", 0);
  p->distance = 3.256f;
  p->nearMisses = 4;
  p->score = 812.6f;
  w.Frames(1);
  EXPECT_EQ(w.Text("DistanceFreeDriveText"), "3.26");
  EXPECT_EQ(w.Text("OvertakeFreeDriveText"), "4");
  EXPECT_EQ(w.Text("ScoreFreeDriveText"), "813");
  w.Advance(4.1);
  ASSERT_TRUE(core()->gameStarted);
  Drive(33, 1.5);  // about 119 km/h
  EXPECT_NEAR(Number("SpeedText"), 119, 3);
  const float stretch = Number("HighSpeedFreeDriveText");
  EXPECT_GT(stretch, 0.5f);
  Drive(8, 0.1);  // below the threshold: the stretch ends at once, the run's total stays
  EXPECT_EQ(w.Text("HighSpeedFreeDriveText"), "0.0");
  EXPECT_GT(p->highSpeedTotal, 0.5f);
  // In reverse the digits read the speed's size: no minus sign behind the leading zeros.
  Drive(-9, 0.5);
  EXPECT_LT(p->speed, -30);
  EXPECT_EQ(w.Text("SpeedText").find('-'), std::string::npos);
  EXPECT_NEAR(Number("SpeedText"), 32, 2);
}

TEST_F(HudTest, ComboBarDrainsOverTheComboWindow) {
  KX_PlayerHandler* p = Spawn("FreeDrive", 0);
  w.Advance(4.1);
  ASSERT_TRUE(core()->gameStarted);
  auto* bar = w->FindIncludingInactive("ComboBar")->GetComponent<ui::Image>();
  EXPECT_FALSE(Shown("ComboPanel"));
  // What a near miss leaves in the counters.
  p->combo = 2;
  p->comboTime = 0;
  w.Frames(1);
  EXPECT_TRUE(Shown("ComboPanel"));
  EXPECT_EQ(w.Text("ComboText"), "2");
  EXPECT_GT(bar->fillAmount(), 0.98f);
  w.Advance(1.5);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  EXPECT_TRUE(Shown("ComboPanel"));
  w.Advance(1.55);  // 3 s without a near miss: the chain closes
  EXPECT_EQ(p->combo, 0);
  EXPECT_FALSE(Shown("ComboPanel"));
}

TEST_F(HudTest, ContentFollowsTheSpawnAndTheEndOfTheRun) {
  Load("FreeDrive", 2);
  EXPECT_FALSE(Shown("HudContent"));  // nothing shown before the car exists
  w.Frames(1);
  EXPECT_TRUE(Shown("HudContent"));
  auto* hud = Get<game::KX_UIGameplayPanel>();
  KX_PlayerHandler* p = core()->player.get();
  ASSERT_EQ(hud->player(), p);
  p->score = 77;
  w.Frames(1);
  EXPECT_EQ(w.Text("ScoreText"), "77");
  p->GameOver();
  EXPECT_FALSE(Shown("HudContent"));
  EXPECT_EQ(hud->player(), nullptr);
  p->score = 500;
  w.Frames(1);
  EXPECT_EQ(w.Text("ScoreText"), "77");  // no car, nothing written
}

TEST_F(HudTest, CountdownShowsThreeTwoOneGoOnGameTime) {
  Spawn("FreeDrive", 0);
  EXPECT_TRUE(Shown("CountdownText"));
  EXPECT_EQ(w.Text("CountdownText"), "3");
  w.Advance(1.05);
  EXPECT_EQ(w.Text("CountdownText"), "2");
  w->SetTimeScale(0);  // paused: the count holds
  w.Advance(3);
  EXPECT_EQ(w.Text("CountdownText"), "2");
  w->SetTimeScale(1);
  w.Advance(1);
  EXPECT_EQ(w.Text("CountdownText"), "1");
  w.Advance(1);
  EXPECT_EQ(w.Text("CountdownText"), "GO");
  EXPECT_FALSE(core()->gameStarted);
  w.Advance(1);
  EXPECT_FALSE(Shown("CountdownText"));
  EXPECT_TRUE(core()->gameStarted);  // the count ends with the race start
}

TEST_F(HudTest, CountdownDoesNotRunWhereTheRaceCoreStartsNone) {
  Spawn("DragCareer", 0);
  w.Frames(2);
  EXPECT_FALSE(Shown("CountdownText"));
}

TEST_F(HudTest, NearMissPointsFloatOnTheSideOfThePass) {
  KX_PlayerHandler* p = Spawn("FreeDrive", 0);
  KX_PlayerHandler::OnNearMiss.Raise(p, 200, KX_PlayerHandler::Side::Right);
  EXPECT_TRUE(Shown("NearMissRightText"));
  EXPECT_FALSE(Shown("NearMissLeftText"));
  EXPECT_EQ(w.Text("NearMissRightText"), "+200");
  w.Advance(0.5);
  KX_PlayerHandler::OnNearMiss.Raise(p, 100, KX_PlayerHandler::Side::Left);
  KX_PlayerHandler::OnNearMiss.Raise(p, 300, KX_PlayerHandler::Side::Center);  // no such side on screen
  EXPECT_EQ(w.Text("NearMissLeftText"), "+100");
  w.Advance(0.6);
  EXPECT_FALSE(Shown("NearMissRightText"));  // a moment, then gone
  EXPECT_TRUE(Shown("NearMissLeftText"));
  w.Advance(0.5);
  EXPECT_FALSE(Shown("NearMissLeftText"));
}

}  // namespace
