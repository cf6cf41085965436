/*
 * Tells the time either from the system or from a frozen count of microseconds that Set starts and
 * Advance moves. Dates become day numbers, then seconds, and are turned back into fields on
 * reading, which is also how overflowing fields roll over and weekdays are found. The ISO parser
 * is stricter: it refuses out-of-range fields before it uses the same conversion. The frozen count
 * is shared by the whole process and has no lock.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/engine/log.h"

namespace engine {
namespace {

namespace chr = std::chrono;
constexpr std::int64_t kSecondsPerDay = 86400;

// A step of 1/60 s is rounded to 16667 microseconds, so sixty of them make 1000020 and the clock
// shows the next second.
constexpr std::int64_t kMicrosPerSecond = 1000000;
// Microseconds since 1970-01-01 00:00:00 on the civil (zone-less) calendar while frozen. Whole microseconds,
// not a double of seconds, so sixty 1/60 s steps add up to a full second instead of 0.99999...
std::optional<std::int64_t> g_frozen;

// Rounds down where plain division rounds towards zero: -1 / 86400 is 0, but here -1, so the
// second before 1970 belongs to the day before. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Day number of the date part, with month and day allowed to overflow into later months and years.
std::int64_t DayNumber(const DateTime& t) {
  // Counting months from year 0 carries any overflow. Month 14 of 2026 gives 24312 + 13 = 24325,
  // which is year 2027 with remainder 1, so February.
  const std::int64_t months = std::int64_t{t.year} * 12 + (t.month - 1);
  // chrono::year holds +-32767; clamping keeps garbage from wrapping.
  const auto y = static_cast<int>(std::clamp<std::int64_t>(FloorDiv(months, 12), -32000, 32000));
  const auto m = static_cast<unsigned>(months - FloorDiv(months, 12) * 12 + 1);
  const chr::sys_days first{chr::year{y} / chr::month{m} / chr::day{1}};
  // The day is an offset from the first of the month, so it may run past the end: 32 January is 1
  // February, and day 0 is the last day of the month before.
  return first.time_since_epoch().count() + (std::int64_t{t.day} - 1);
}

std::int64_t CivilSeconds(const DateTime& t) {
  return DayNumber(t) * kSecondsPerDay + std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
}

DateTime FromCivilSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // Never negative, thanks to the rounding down: -1 second gives day -1 and a rest of 86399, which
  // reads as 23:59:59.
  const std::int64_t rest = seconds - days * kSecondsPerDay;
  const chr::sys_days sd{chr::days{days}};
  const chr::year_month_day ymd{sd};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.weekday = static_cast<int>(chr::weekday{sd}.c_encoding());
  return t;
}

// Small cursor over the text being parsed.
struct Scanner {
  // Only a view, so the text must outlive the scanner.
  std::string_view s;
  std::size_t pos = 0;

  // Needs exactly `width` digits; on failure neither the position nor `out` changes.
  bool Number(int width, int& out) {
    if (pos + static_cast<std::size_t>(width) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < width; ++i) {
      const char c = s[pos + static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(width);
    out = v;
    return true;
  }
  bool Take(char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool TakeAny(std::string_view set) {
    if (pos < s.size() && set.find(s[pos]) != std::string_view::npos) {
      ++pos;
      return true;
    }
    return false;
  }
  bool TakeDigits() {
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    return pos > start;
  }
  bool AtEnd() const { return pos == s.size(); }
};

bool ParseIso(std::string_view text, DateTime& out) {
  while (!text.empty() && std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  Scanner sc{text};
  DateTime t;
  t.hour = t.minute = t.second = 0;
  if (!sc.Number(4, t.year) || !sc.Take('-') || !sc.Number(2, t.month) || !sc.Take('-') || !sc.Number(2, t.day))
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1) return false;
  // Checks the day against the real length of the month, leap years included, so 2026-02-29 is
  // refused here although Set would roll it over to 1 March.
  const chr::year_month_day_last last{chr::year{t.year} / chr::month{static_cast<unsigned>(t.month)} / chr::last};
  if (static_cast<unsigned>(t.day) > static_cast<unsigned>(last.day())) return false;

  // A date alone is complete and keeps midnight. Once anything follows, hours and minutes are both
  // required.
  if (!sc.AtEnd()) {
    if (!sc.TakeAny("Tt ")) return false;
    if (!sc.Number(2, t.hour) || !sc.Take(':') || !sc.Number(2, t.minute)) return false;
    if (sc.Take(':')) {
      if (!sc.Number(2, t.second)) return false;
      // A point or comma must be followed by digits, whose value is dropped.
      if (sc.TakeAny(".,") && !sc.TakeDigits()) return false;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
    // After 'Z' no offset is read. Otherwise "+02", "+0200" and "+02:00" all pass, while a colon
    // without minutes fails.
    if (!sc.TakeAny("Zz") && sc.TakeAny("+-")) {
      int oh = 0, om = 0;
      if (!sc.Number(2, oh)) return false;
      if (sc.Take(':')) {
        if (!sc.Number(2, om)) return false;
      } else if (!sc.AtEnd() && !sc.Number(2, om)) {
        return false;
      }
      if (oh > 23 || om > 59) return false;
    }
    if (!sc.AtEnd()) return false;
  }
  // The text holds no weekday, so it is worked out from the date by converting there and back.
  t.weekday = FromCivilSeconds(CivilSeconds(t)).weekday;
  // Written only after every check, so a failed parse leaves the caller's value alone.
  out = t;
  return true;
}

}  // namespace

DateTime Clock::Now() {
  // Rounding down keeps fractions before 1970 in the right second: half a second before it reads
  // as 23:59:59, not 00:00:00.
  if (g_frozen) return FromCivilSeconds(FloorDiv(*g_frozen, kMicrosPerSecond));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) {
    Log::Error("Clock: local time unavailable, using UTC");
    return FromCivilSeconds(static_cast<std::int64_t>(now));
  }
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = std::min(local.tm_sec, 59);  // a leap second reads as :59
  t.weekday = local.tm_wday;
  return t;
}

void Clock::Set(const DateTime& time) { g_frozen = CivilSeconds(time) * kMicrosPerSecond; }

void Clock::Advance(double seconds) {
  if (!g_frozen) {
    Log::Warning("Clock::Advance ignored: the clock follows system time (call Set first)");
    return;
  }
  // NaN and infinity have no rounded value. At the limit, 1e12 s becomes 1e18 microseconds, which
  // still fits the 64-bit result of the rounding.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12) {
    Log::Warning("Clock::Advance ignored an unusable step of {} s", seconds);
    return;
  }
  *g_frozen += std::llround(seconds * 1e6);
}

void Clock::UseSystem() { g_frozen.reset(); }

bool Clock::IsFrozen() { return g_frozen.has_value(); }

DateTime Clock::FromIso(const std::string& text, bool* ok) {
  DateTime t;
  const bool parsed = ParseIso(text, t);
  if (ok) *ok = parsed;
  return parsed ? t : DateTime{};
}

int Clock::DaysBetween(const DateTime& a, const DateTime& b) {
  // Times of day play no part: from 23:59 to 00:01 the next day counts as 1, and the reverse as
  // -1.
  return static_cast<int>(DayNumber(b) - DayNumber(a));
}

}  // namespace engine
