#include <gtest/gtest.h>

#include "driving/KX_UIGameOverPanel.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/format.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/net/client.h"
#include "race_ui_fixture.h"

using engine::Prefs;
using game::KX_PlayerHandler;

namespace {

class ResultsPanelTest : public raceui::RaceUiTest {
 protected:
  // The run of the default-multiplier example: 1172 + 120 + 250 + 0 = 1542.
  KX_PlayerHandler* EndedRunReady(const std::string& gameMode = "FreeDrive") {
    KX_PlayerHandler* p = Spawn(gameMode, 0);
    p->distance = 3.256f;
    p->nearMisses = 4;
    p->highSpeedTotal = 12.5f;
    p->opposideDirectionTotal = 0;
    return p;
  }
  // Runs frames until the results show; the number of frames it took.
  int UntilShown(int maxFrames = 180) {
    for (int f = 1; f <= maxFrames; ++f) {
      w.Frames(1);
      if (Shown("ResultsContent")) return f;
    }
    return -1;
  }
  float RowX(const std::string& name) {
    return w->FindIncludingInactive(name)->GetComponent<ui::RectTransform>()->anchoredPosition.x;
  }
  bool Authored(const std::string& name) { return w->FindIncludingInactive(name)->activeSelf(); }
};

TEST_F(ResultsPanelTest, ShowsTheRunOneRealSecondAfterItEndsAlsoWhilePaused) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused);
    KX_PlayerHandler* p = EndedRunReady();
    if (paused) {
      ASSERT_TRUE(w.Click("PauseButton"));
    }
    p->GameOver();
    const int frames = UntilShown();
    EXPECT_GE(frames, 60);  // 1 s at 60 frames a second
    EXPECT_LE(frames, 62);
    EXPECT_FALSE(p->gameObject().activeSelf());  // the car goes behind the results
    w.Advance(2);  // the count-up ends on the values
    EXPECT_EQ(w.Text("TotalDistanceText"), "3.26");
    EXPECT_EQ(w.Text("TotalNearMissText"), "4");
    EXPECT_EQ(w.Text("TotalOverspeedText"), "12.5");
    EXPECT_EQ(w.Text("TotalOppositeDirectionText"), "0.0");
    EXPECT_EQ(w.Text("TotalMoneyText"), "1542");
    EXPECT_TRUE(Shown("ResultButtons"));
  }
}

TEST_F(ResultsPanelTest, RowsSlideInAndNumbersCountUp) {
  KX_PlayerHandler* p = EndedRunReady();
  // A row the layout moved before the results slides in to where it stands, not where it was authored.
  w->FindIncludingInactive("TotalResultRow")->GetComponent<ui::RectTransform>()->anchoredPosition.x = 40;
  p->GameOver();
  ASSERT_GT(UntilShown(), 0);
  w.Frames(1);
  EXPECT_LT(RowX("DistanceResultRow"), -600);  // starting out at the side
  w.Advance(0.3);
  const float total = Number("TotalMoneyText");
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 1542);
  EXPECT_EQ(w.Text("TotalDistanceText").find('.'), 1u);  // counting keeps the label's two decimals
  w.Advance(1.5);
  for (const char* row : {"DistanceResultRow", "NearMissResultRow", "HighSpeedResultRow", "OncomingResultRow"})
    EXPECT_FLOAT_EQ(RowX(row), 0) << row;
  EXPECT_FLOAT_EQ(RowX("TotalResultRow"), 40);
  EXPECT_EQ(w.Text("TotalMoneyText"), "1542");
}

TEST_F(ResultsPanelTest, TwoPlayerWinnerSwitchesLayoutAndCountsTheResult) {
  struct Case {
    bool won;
    bool stored;  // a count from before
    const char* key;
    int after;
  };
  const Case cases[] = {
      {true, true, "MultiplayerWin", 5},
      {false, true, "MultiplayerLose", 5},
      {false, false, "MultiplayerLose", 1},  // absent counts from 0: no result is lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(c.won ? " won" : " lost"));
    Prefs::DeleteKey("MultiplayerWin");
    Prefs::DeleteKey("MultiplayerLose");
    if (c.stored) Prefs::SetInt(c.key, 4);
    KX_PlayerHandler* p = EndedRunReady();
    p->gameObject().AddComponent<net::NetworkView>()->viewId = 7;
    auto* other = w->CreateObject("Opponent");
    auto* view = other->AddComponent<net::NetworkView>();
    view->viewId = 8;
    view->isMine = false;
    other->AddComponent<KX_PlayerHandler>();
    for (const char* row : {"DistanceResultRow", "NearMissResultRow", "HighSpeedResultRow", "TotalResultRow"})
      w->FindIncludingInactive(row)->GetComponent<ui::RectTransform>()->anchoredPosition.x = 150;

    // The relay ends the run and announces the winner right after.
    p->GameOver();
    Get<game::KX_UIGameOverPanel>()->KX_GamePlayHandler_OnNetworkPlayerWon(c.won ? 7 : 8);
    EXPECT_EQ(Authored("MultiplayerWinText"), c.won);
    EXPECT_EQ(Authored("MultiplayerLoseText"), !c.won);
    for (const char* gone : {"X2RewardButton", "WinText", "LoseText", "ResultButtons", "LevelImage"})
      EXPECT_FALSE(Authored(gone)) << gone;
    EXPECT_TRUE(Authored("ResultsMenuButton"));
    EXPECT_EQ(Prefs::GetInt(c.key), c.after);
    EXPECT_EQ(Prefs::HasKey(c.won ? "MultiplayerLose" : "MultiplayerWin"), false);

    ASSERT_GT(UntilShown(), 0);  // the results then show inside that layout
    w.Advance(1.5);
    for (const char* row : {"DistanceResultRow", "NearMissResultRow", "HighSpeedResultRow", "TotalResultRow"})
      EXPECT_FLOAT_EQ(RowX(row), 0) << row;  // centred, and the slide-in ends there
    EXPECT_EQ(w.Text("TotalMoneyText"), "1542");
  }
}

TEST_F(ResultsPanelTest, TimedRunEndsAtTimeUpWithTheResults) {
  KX_PlayerHandler* p = Spawn("FreeDrive", 2);
  w.Advance(4.1);
  ASSERT_TRUE(core()->gameStarted);
  EXPECT_TRUE(Shown("TimeLeftRow"));
  p->timeLeft = 0.5f;
  w.Advance(0.6);
  EXPECT_TRUE(p->crashed);
  EXPECT_FALSE(Shown("HudContent"));
  ASSERT_GT(UntilShown(), 0);
  w.Advance(1.5);
  for (const char* label : {"TotalDistanceText", "TotalNearMissText", "TotalOverspeedText", "TotalOppositeDirectionText",
                            "TotalMoneyText"})
    EXPECT_TRUE(Shown(label)) << label;
  EXPECT_EQ(w.Text("TotalDistanceText"), engine::fmtn::Fixed(p->distance, 2));
  EXPECT_EQ(w.Text("TotalOppositeDirectionText"), "0.0");  // the oncoming clock runs in the two-way kind only
}

TEST_F(ResultsPanelTest, TheScoreRowsCarryNoMoneyMark) {
  EndedRunReady();
  // The total is for display only: nothing on a row may read as cash.
  for (const char* row :
       {"DistanceResultRow", "NearMissResultRow", "HighSpeedResultRow", "OncomingResultRow", "TotalResultRow"}) {
    engine::GameObject* o = w->FindIncludingInactive(row);
    ASSERT_NE(o, nullptr) << row;
    for (auto* image : o->GetComponentsInChildren<ui::Image>(true))
      EXPECT_NE(image->sprite, "cash") << row << " " << image->gameObject().name;
  }
}

}  // namespace
