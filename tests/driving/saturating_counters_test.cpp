// Run counters, score parts and stored counts at absurd sizes hold at the int range instead of wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "driving/PauseMenu_UI.h"
#include "race_ui_fixture.h"

using engine::Prefs;

namespace {

class SaturatingCountersTest : public raceui::RaceUiTest {};

// Each part is driven past the int range in its own way: a finite float that overflows, a count
// already at the top, infinity and NaN. The first three parts are held at INT_MAX; NaN has no size
// to hold at, so its part is 0.
TEST_F(SaturatingCountersTest, HugeRunTotalsGiveTheLargestPartsNotNegativeOnes) {
  game::KX_PlayerHandler* p = Spawn("FreeDrive", 0);
  ASSERT_NE(p, nullptr);
  p->distance = 3e38f;
  p->nearMisses = INT_MAX;
  p->highSpeedTotal = std::numeric_limits<float>::infinity();
  p->opposideDirectionTotal = std::nanf("");
  p->score = 1e30f;
  std::vector<std::array<int, 4>> ends;
  // The handler fills ends by reference, so the subscription is declared after it and is destroyed
  // first.
  engine::Subscription<game::KX_PlayerHandler*, std::array<int, 4>> sub(
      game::KX_GamePlayHandler::OnPlayerDied, [&](game::KX_PlayerHandler*, std::array<int, 4> s) { ends.push_back(s); });
  p->GameOver();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], (std::array<int, 4>{INT_MAX, INT_MAX, INT_MAX, 0}));
  core()->FinishRace();
  EXPECT_EQ(Prefs::GetInt("bestScoreOneWay"), INT_MAX);
}

TEST_F(SaturatingCountersTest, LevelEntryCountStopsAtTheLargestInt) {
  // Starts at the limit, so the single entry counted through the restart would overflow.
  Prefs::SetInt("LevelEnterCount", INT_MAX);
  Spawn("FreeDrive", 0);
  ASSERT_TRUE(w.Click("PauseButton"));
  ASSERT_TRUE(w.Click("RestartButton"));
  EXPECT_EQ(Prefs::GetInt("LevelEnterCount"), INT_MAX);
}

}  // namespace
