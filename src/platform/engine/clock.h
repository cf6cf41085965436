#pragma once
// Device wall clock that tests and scenarios can freeze and step (main thread).
#include <string>

namespace engine {

// Civil date and time of day; weekday 0 = Sunday .. 6 = Saturday.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 4;
};

class Clock {
 public:
  // Current local time, or the frozen time after Set.
  static DateTime Now();
  // Freezes the clock at `time`; out-of-range fields roll over (day 32 -> next month), weekday is recomputed.
  static void Set(const DateTime& time);
  // Moves a frozen clock by `seconds` (negative goes back); ignored with a warning while on system time.
  static void Advance(double seconds);
  // Back to the device's local time.
  static void UseSystem();
  // True while frozen by Set.
  static bool IsFrozen();

  // Parses "2026-12-26T07:54:24.123+00:00" and shorter forms (date only, no seconds, no fraction, no zone).
  // The fields are taken as written: a zone suffix is checked but not applied. On garbage *ok = false and the
  // result is 1970-01-01 00:00:00. `ok` may be null.
  static DateTime FromIso(const std::string& text, bool* ok);
  // Whole calendar days from a to b (date parts only): positive when b is later.
  static int DaysBetween(const DateTime& a, const DateTime& b);
};

}  // namespace engine
