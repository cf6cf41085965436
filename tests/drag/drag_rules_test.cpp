/*
 * Checks the pure drag rules with plain numbers and no scene: clock text, shift windows, gear
 * labels, camera kicks and progress fill. Most cases sit on a limit and one step beyond it, so a
 * changed comparison or rounding shows up at once.
 */
#include "drag/DragRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace game::drag;

TEST(DragRules, RaceClockCutsEachPartDown) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Parts are cut, not rounded: 59.99 stays below the minute. 125.5 s is 2 minutes, 5 seconds and
  // 50 hundredths, and a negative time reads as zero.
  for (const Case& c : {Case{0, "00:00.00"}, Case{29.7f, "00:29.70"}, Case{59.99f, "00:59.99"}, Case{60, "01:00.00"},
                        Case{125.5f, "02:05.50"}, Case{-3, "00:00.00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(RaceClock(c.seconds), c.text);
  }
}

TEST(DragRules, PerfectWindowNarrowsGearByGearAndKeepsItsIntegerBracket) {
  struct Case {
    float rpm;
    int gears, gear;
    bool perfect;
  };
  // The upper limit is shift point + 500 - (gear - 1) x (700 div gears). For 6 gears the step is
  // 116: gear 0 ends at 6616, gear 1 at 6500 and gear 5 at 6500 - 464 = 6036. An undivided
  // remainder would put that last limit near 6033 and fail the case.
  const Case cases[] = {
      {6616, 6, 0, true}, {6617, 6, 0, false}, {6500, 6, 1, true}, {6501, 6, 1, false}, {6036, 6, 5, true},
      {6037, 6, 5, false}, {5500, 7, 6, true}, {6000, 7, 6, true}, {6001, 7, 6, false}, {6675, 4, 0, true},
      {6150, 4, 3, true}, {6151, 4, 3, false},
      // No gears counts as one gear, so nothing divides by zero.
      {6500, 0, 1, true}, {6501, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rpm << " rpm, gear " << c.gear << " of " << c.gears);
    EXPECT_EQ(InPerfectWindow(c.rpm, 6000, c.gears, c.gear), c.perfect);
  }
  // The lower limit does not move with the gear; it stays 500 below the shift point.
  for (int g = 0; g < 6; ++g) {
    EXPECT_TRUE(InPerfectWindow(5500, 6000, 6, g));
    EXPECT_FALSE(InPerfectWindow(5499, 6000, 6, g));
  }
  // The needle's window uses g itself: one step of 700 div T narrower.
  EXPECT_TRUE(InTipWindow(6500, 6000, 6, 0));
  EXPECT_FALSE(InTipWindow(6501, 6000, 6, 0));
  EXPECT_TRUE(InNearWindow(5000, 6000));
  EXPECT_TRUE(InNearWindow(7000, 6000));
  EXPECT_FALSE(InNearWindow(7001, 6000));
}

TEST(DragRules, GearLabels) {
  struct Case {
    int gear;
    const char *number, *suffix;
  };
  for (const Case& c : {Case{0, "1", "ST"}, Case{1, "2", "ND"}, Case{2, "3", "RD"}, Case{3, "4", "TH"}, Case{5, "6", "TH"}}) {
    SCOPED_TRACE(c.gear);
    EXPECT_EQ(GearLabelOf(c.gear).number, c.number);
    EXPECT_EQ(GearLabelOf(c.gear).suffix, c.suffix);
  }
}

TEST(DragRules, CameraKicksRiseAndFallBackToRest) {
  EXPECT_FLOAT_EQ(NosKickFov(1), 65);
  // The nitrous kick falls in a straight line from 65 at 1 s to 50 at 4 s, so 1.5 s into the fall
  // it has lost 7.5.
  EXPECT_FLOAT_EQ(NosKickFov(2.5f), 57.5f);
  EXPECT_FLOAT_EQ(NosKickFov(4.01f), 50);
  EXPECT_FLOAT_EQ(PerfectKickFov(0.1f), 52);
  EXPECT_NEAR(PerfectKickFov(0.2f), 50, 1e-4);
  EXPECT_FLOAT_EQ(BadKickFov(0.2f), 46);
  EXPECT_NEAR(BadKickFov(0.4f), 50, 1e-4);
  EXPECT_FLOAT_EQ(BadKickFov(0.5f), 50);
}

TEST(DragRules, ProgressFillIsZeroForAZeroSpanOrNaN) {
  // The arguments are position, start and end: (240 - 40) / (440 - 40) = 0.5.
  EXPECT_FLOAT_EQ(ProgressFill(240, 40, 440), 0.5f);
  EXPECT_FLOAT_EQ(ProgressFill(40, 40, 40), 0);
  EXPECT_FLOAT_EQ(ProgressFill(std::numeric_limits<float>::quiet_NaN(), 40, 440), 0);
  EXPECT_FLOAT_EQ(ProgressFill(10, std::numeric_limits<float>::infinity(), 440), 0);
}

}  // namespace
