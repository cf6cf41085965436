/*
 * Checks the calendar clock: setting and advancing a frozen time, returning to system time,
 * parsing ISO text and counting days between dates. The clock is static state, so the fixture puts
 * it back to system time after each test. Weekdays count from Sunday as 0 and are worked out from
 * the date. Set rolls fields that are out of range over into the next unit, while FromIso refuses
 * them.
 */
#include "platform/engine/clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/engine/log.h"

namespace engine {

// Compares the weekday too, so a right date with a wrong weekday fails. It is used with
// EXPECT_PRED2, which prints both values when they differ.
static bool SameFields(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.weekday == b.weekday;
}
// Stands in namespace engine, outside the unnamed one, so that gtest can find it through the
// argument's type and print dates in readable form.
static std::ostream& operator<<(std::ostream& os, const DateTime& t) {
  return os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second
            << " wd" << t.weekday;
}

namespace {

// The default weekday of -1 matches no real day, so an expected value that leaves it out fails
// against a computed one.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int wd = -1) { return {y, mo, d, h, mi, s, wd}; }

class ClockTest : public ::testing::Test {
 protected:
  // A time frozen by one test would otherwise carry over into the next.
  void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, SetRecomputesWeekdayOfKnownDates) {
  struct Case {
    DateTime date;
    int weekday;
  };
  const Case cases[] = {
      {At(1970, 1, 1), 4}, {At(2000, 1, 1), 6}, {At(2024, 2, 29), 4}, {At(2026, 12, 26, 7, 54, 24), 6},
      {At(1900, 3, 1), 4}, {At(2100, 2, 28), 0}, {At(2025, 1, 1), 3},
  };
  for (const auto& c : cases) {
    DateTime wrongWeekday = c.date;
    // Adding 3 modulo 7 gives a valid weekday that differs from the right one: 4 becomes 0, 6
    // becomes 2.
    wrongWeekday.weekday = (c.weekday + 3) % 7;  // Set must ignore what the caller put here
    Clock::Set(wrongWeekday);
    DateTime expected = c.date;
    expected.weekday = c.weekday;
    EXPECT_PRED2(SameFields, Clock::Now(), expected);
  }
  EXPECT_TRUE(Clock::IsFrozen());
}

// Each field carries into the next larger one, in both directions. Month 13 is January of the next
// year and month 0 is December of the one before, day 0 is the last day of the previous month, and
// second -1 on 1 January goes back to 23:59:59 on 31 December.
TEST_F(ClockTest, SetRollsOverOutOfRangeFields) {
  struct Case {
    DateTime given, expected;
  };
  const Case cases[] = {
      {At(2026, 1, 32), At(2026, 2, 1, 0, 0, 0, 0)},
      {At(2024, 2, 30), At(2024, 3, 1, 0, 0, 0, 5)},
      {At(2023, 2, 29), At(2023, 3, 1, 0, 0, 0, 3)},
      {At(2025, 13, 1), At(2026, 1, 1, 0, 0, 0, 4)},
      {At(2025, 0, 1), At(2024, 12, 1, 0, 0, 0, 0)},
      {At(2025, 3, 0), At(2025, 2, 28, 0, 0, 0, 5)},
      {At(2025, 12, 31, 24, 0, 0), At(2026, 1, 1, 0, 0, 0, 4)},
      {At(2025, 1, 1, 0, 0, -1), At(2024, 12, 31, 23, 59, 59, 2)},
  };
  for (const auto& c : cases) {
    Clock::Set(c.given);
    EXPECT_PRED2(SameFields, Clock::Now(), c.expected) << "given " << c.given;
  }
}

TEST_F(ClockTest, AdvanceMovesFrozenTimeAcrossBoundaries) {
  Clock::Set(At(2024, 12, 31, 23, 59, 30));
  Clock::Advance(45);
  EXPECT_PRED2(SameFields, Clock::Now(), At(2025, 1, 1, 0, 0, 15, 3));
  Clock::Advance(-45);
  EXPECT_PRED2(SameFields, Clock::Now(), At(2024, 12, 31, 23, 59, 30, 2));
  // Fractions accumulate instead of being dropped per step (frame-sized steps).
  for (int i = 0; i < 60; ++i) Clock::Advance(1.0 / 60.0);
  // Sixty steps of 1/60 make one second, so 30 becomes 31. Cutting each step to whole seconds
  // would leave the clock at 30.
  EXPECT_EQ(Clock::Now().second, 31);
  // 2025 has 365 days, so 366 days from 31 December 2024 end on 1 January 2026.
  Clock::Advance(86400.0 * 366);
  EXPECT_PRED2(SameFields, Clock::Now(), At(2026, 1, 1, 23, 59, 31, 4));
}

// An advance that cannot be applied leaves the clock as it was and logs one line. That covers
// system time, which cannot be moved, and steps that are not finite or are too large for a date,
// such as 1e300.
TEST_F(ClockTest, UnusableAdvanceIsIgnoredWithWarning) {
  LogCapture capture;
  Clock::UseSystem();
  Clock::Advance(3600);
  EXPECT_FALSE(Clock::IsFrozen());
  EXPECT_TRUE(capture.Contains("Advance", LogLevel::Warning));

  // Cleared so that the count of 3 at the end covers just the three bad steps below.
  capture.Clear();
  Clock::Set(At(2026, 6, 1, 12, 0, 0));
  Clock::Advance(std::numeric_limits<double>::quiet_NaN());
  Clock::Advance(std::numeric_limits<double>::infinity());
  Clock::Advance(1e300);
  EXPECT_PRED2(SameFields, Clock::Now(), At(2026, 6, 1, 12, 0, 0, 1));
  EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(ClockTest, SystemTimeIsAValidDateWithMatchingWeekday) {
  // Freezes an old date first: if UseSystem failed to release it, the year would read 2001 and
  // fail the check below.
  Clock::Set(At(2001, 1, 1));
  Clock::UseSystem();
  const DateTime now = Clock::Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12) << now;
  EXPECT_TRUE(now.day >= 1 && now.day <= 31) << now;
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59) << now;
  // 2000-01-02 was a Sunday, so the weekday follows from the day count.
  const int days = Clock::DaysBetween(At(2000, 1, 2), now);
  EXPECT_EQ(now.weekday, days % 7) << now;
}

// The offset is checked for form but does not shift the time, fractions of a second are dropped,
// and parts left out become zero. The weekday is filled in although the text holds none.
TEST_F(ClockTest, FromIsoAcceptsTheUsualForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2026-12-26T07:54:24.123+00:00", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26T07:54:24.1234567", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26T07:54:24Z", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26T07:54:24-05:30", At(2026, 12, 26, 7, 54, 24, 6)},  // fields kept as written
      {"2026-12-26T07:54:24+0100", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26T07:54:24+01", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26 07:54:24", At(2026, 12, 26, 7, 54, 24, 6)},
      {"2026-12-26T07:54", At(2026, 12, 26, 7, 54, 0, 6)},
      {"2026-12-26", At(2026, 12, 26, 0, 0, 0, 6)},
      {"  2024-02-29T23:59:59\n", At(2024, 2, 29, 23, 59, 59, 4)},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const DateTime t = Clock::FromIso(c.text, &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_PRED2(SameFields, t, c.expected) << c.text;
  }
}

// Parsing is strict where Set is lenient: 29 February 2023 is refused here, while Set turns it
// into 1 March. Failure gives a default DateTime, not one filled in halfway.
TEST_F(ClockTest, FromIsoRejectsGarbage) {
  const char* bad[] = {
      "",
      "garbage",
      "2026-12-26T",
      "2026-13-01",
      "2026-00-10",
      "2023-02-29",
      "2026-04-31",
      "2026-12-00",
      "2026-12-26T24:00:00",
      "2026-12-26T07:60:00",
      "2026-12-26T07:54:61",
      "2026-12-26T07:54:24.",
      "2026-12-26T07:54:24+25:00",
      "2026-12-26T07:54:24+01:",
      "2026-12-26T07:54:24 trailing",
      "2026-12-26X07:54:24",
      "26-12-26",
      "2026/12/26",
      "2026-1-5",
      "2026-12-26T7:54:24",
  };
  for (const char* text : bad) {
    // Starts as true, so the check fails if the parser leaves the flag untouched.
    bool ok = true;
    const DateTime t = Clock::FromIso(text, &ok);
    EXPECT_FALSE(ok) << '"' << text << '"';
    EXPECT_PRED2(SameFields, t, DateTime{}) << text;
  }
  Clock::FromIso("nonsense", nullptr);  // a null flag is allowed
}

// The time of day is ignored and the result is negative when the second date is earlier. From 28
// February 2024 to 1 March 2025 is 366 days to the same date a year on, plus 1, so 367. The year
// 2000 has a 29 February and 2100 has none. The weekday is -1 in these inputs and must not matter.
TEST_F(ClockTest, DaysBetweenCountsCalendarDays) {
  struct Case {
    DateTime a, b;
    int days;
  };
  const Case cases[] = {
      {At(2026, 5, 10, 23, 59, 59), At(2026, 5, 11, 0, 0, 1), 1},  // a minute apart, still a new day
      {At(2026, 5, 10, 0, 0, 0), At(2026, 5, 10, 23, 59, 59), 0},
      {At(2026, 1, 31), At(2026, 2, 1), 1},
      {At(2026, 12, 31), At(2027, 1, 1), 1},
      {At(2024, 2, 28), At(2024, 3, 1), 2},
      {At(2023, 2, 28), At(2023, 3, 1), 1},
      {At(2000, 2, 28), At(2000, 3, 1), 2},
      {At(2100, 2, 28), At(2100, 3, 1), 1},
      {At(2024, 2, 28), At(2025, 3, 1), 367},
      {At(1970, 1, 1), At(2000, 1, 1), 10957},
      {At(2027, 1, 1), At(2026, 12, 31), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Clock::DaysBetween(c.a, c.b), c.days) << c.a << " -> " << c.b;
}

}  // namespace
}  // namespace engine
