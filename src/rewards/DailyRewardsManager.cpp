/*
 * Fetches today's date from the network and uses it to decide which day tile may be claimed. Start
 * sends a probe, OnProbe follows it with the date request and OnDate puts the checked date in
 * sDate; a failure on the way goes to DateFailed. DailyCheck compares sDate with the date in Prefs
 * and paints the tiles. It can run before the answer arrives, so OnDate and DateFailed run it
 * again when the calendar is on screen. Prefs also hold the count of opened tiles and the position
 * of the tile still open.
 */
#include "rewards/DailyRewardsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "rewards/Day.h"

namespace game {

using engine::Color;
using engine::Prefs;

namespace {

DailyRewardsManager* g_instance = nullptr;

constexpr const char* kDateKey = "PlayDateOld";
constexpr const char* kCountKey = "PlayGameCount";
// Position of the tile opened on the stored day; -1 once it was claimed. Keeps today's tile claimable
// when the calendar is closed and opened again the same day.
constexpr const char* kOpenTileKey = "PlayDayOpen";

struct TileColors {
  Color background, label;
};
const TileColors kLocked{Color::FromRgba255(65, 65, 65), Color::FromRgba255(255, 255, 255)};
const TileColors kEarlier{Color::FromRgba255(181, 181, 181), Color::FromRgba255(50, 50, 50)};
const TileColors kOpenToday{Color::FromRgba255(110, 235, 0), Color::FromRgba255(50, 50, 50)};

std::string IsoDate(const engine::DateTime& d) {
  char buf[48];
  // Three ints of up to 11 characters, two dashes and the terminator need 36 bytes, so 48 is
  // enough for any value.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// Reads up to maxDigits digits from position i and leaves i on the character after them; false
// means there was no digit. The callers ask for four at most, which keeps the number far below the
// limit of int.
bool ReadNumber(const std::string& s, size_t& i, int maxDigits, int& out) {
  size_t start = i;
  out = 0;
  while (i < s.size() && i - start < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s[i])))
    out = out * 10 + (s[i++] - '0');
  return i > start;
}

}  // namespace

DailyRewardsManager* DailyRewardsManager::Instance() { return g_instance; }

void DailyRewardsManager::Awake() {
  // The first manager stays registered; OnDestroy clears the pointer only for that one, so a
  // second manager leaving does not unregister it.
  if (!g_instance) g_instance = this;
}

void DailyRewardsManager::OnDestroy() {
  // A late answer must not reach a manager that is gone.
  if (probe_) probe_->Abort();
  if (date_) date_->Abort();
  if (g_instance == this) g_instance = nullptr;
}

void DailyRewardsManager::Start() {
  if (url.empty()) {
    engine::Log::Warning("calendar: no connectivity probe address is set");
    engine::Log::Info("Not Connect Internet");
    return DateFailed();
  }
  // The callback holds a bare this, which is why OnDestroy aborts the request.
  probe_ = engine::Web::Get(url, [this](const engine::WebResponse& r) { OnProbe(r); }, timeoutSeconds);
}

bool DailyRewardsManager::fetching() const {
  return (probe_ && !probe_->Done()) || (date_ && !date_->Done());
}

void DailyRewardsManager::OnProbe(const engine::WebResponse& r) {
  // Offline: a transport error, a status outside 2xx or an empty answer.
  if (!r.ok || r.body.empty()) {
    engine::Log::Info("Not Connect Internet");
    return DateFailed();
  }
  engine::Log::Info("Success Internet");
  if (urlDate.empty()) {
    engine::Log::Warning("calendar: no time service address is set");
    return DateFailed();
  }
  date_ = engine::Web::Get(urlDate, [this](const engine::WebResponse& d) { OnDate(d); }, timeoutSeconds);
}

void DailyRewardsManager::OnDate(const engine::WebResponse& r) {
  if (!r.ok || r.body.empty()) {
    engine::Log::Info("Not Connect Internet");
    return DateFailed();
  }
  const std::string date = DateOf(r.body);
  if (date.empty()) {
    engine::Log::Warning("calendar: the time service's answer holds no date; the calendar stays locked");
    return DateFailed();
  }
  sDate = date;
  engine::Log::Info("{}", sDate);
  // Opened before the answer came: the calendar on screen catches up.
  if (daysParent && daysParent->activeInHierarchy()) {
    SetAllDays();
    DailyCheck();
  }
}

void DailyRewardsManager::DateFailed() {
  // Set before DailyCheck, which shows the offline notice only with this flag up.
  dateFailed_ = true;
  if (daysParent && daysParent->activeInHierarchy()) DailyCheck();  // the calendar on screen says why
}

// Scans for the one field by hand, allowing spaces around the colon: "currentDateTime" :
// "2024-03-07T10:15" gives 2024-03-07. A missing part, a short value or a date FromIso refuses
// gives an empty string.
std::string DailyRewardsManager::DateOf(const std::string& answer) {
  static const std::string kMarker = "\"currentDateTime\"";
  size_t i = answer.find(kMarker);
  if (i == std::string::npos) return "";
  i += kMarker.size();
  auto skipSpace = [&] {
    while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
  };
  skipSpace();
  if (i >= answer.size() || answer[i] != ':') return "";
  ++i;
  skipSpace();
  if (i >= answer.size() || answer[i] != '"') return "";
  ++i;
  // Here i is at most the size, so the unsigned subtraction cannot wrap.
  if (answer.size() - i < 10) return "";
  const std::string date = answer.substr(i, 10);
  bool ok = false;
  engine::Clock::FromIso(date, &ok);
  return ok ? date : "";
}

bool DailyRewardsManager::ParseStoredDate(const std::string& text, engine::DateTime& out) {
  bool ok = false;
  if (text.size() >= 10) {
    const engine::DateTime d = engine::Clock::FromIso(text.substr(0, 10), &ok);
    if (ok) return out = d, true;
  }
  // The older form: month/day/year, then a time of day.
  size_t i = 0;
  int month = 0, day = 0, year = 0;
  // Each bound is tested before text[i++], which also steps over the slash: "3/7/2024 10:15"
  // yields 3, 7 and 2024, rebuilt below as 2024-03-07.
  if (!ReadNumber(text, i, 2, month) || i >= text.size() || text[i++] != '/') return false;
  if (!ReadNumber(text, i, 2, day) || i >= text.size() || text[i++] != '/') return false;
  if (!ReadNumber(text, i, 4, year) || year < 1000) return false;
  // Also turns away a fifth year digit, which ReadNumber leaves unread.
  if (i < text.size() && text[i] != ' ') return false;
  char iso[48];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
  const engine::DateTime d = engine::Clock::FromIso(iso, &ok);
  if (ok) out = d;
  return ok;
}

int DailyRewardsManager::TileCount() const {
  return daysParent ? static_cast<int>(daysParent->transform().children().size()) : 0;
}

void DailyRewardsManager::SetAllDays() {
  if (!daysParent) return engine::Log::Error("calendar: no day tiles are set");
  for (auto* child : daysParent->transform().children())
    if (auto* day = child->gameObject().GetComponent<Day>()) day->Set();
}

namespace {

void PaintTile(engine::GameObject& tile, const TileColors& c, bool claimable) {
  if (auto* b = tile.GetComponent<ui::Button>()) b->interactable = claimable;
  // Only a tile that can be claimed offers its claim mark.
  if (auto* day = tile.GetComponent<Day>()) engine::Show(day->collectButton, claimable);
  if (auto* bg = tile.GetComponent<ui::Image>()) bg->color = c.background;
  const auto& kids = tile.transform().children();
  if (!kids.empty())
    if (auto* label = kids.front()->gameObject().GetComponent<ui::Text>()) label->color = c.label;
}

}  // namespace

void DailyRewardsManager::Paint(int position, bool openToday) {
  // Position -1, stored for a claimed tile, ends here and paints nothing.
  if (position < 0 || position >= TileCount()) return;
  PaintTile(daysParent->transform().children()[static_cast<size_t>(position)]->gameObject(),
            openToday ? kOpenToday : kLocked, openToday);
}

void DailyRewardsManager::PaintEarlier(int position) {
  if (position < 0 || position >= TileCount()) return;
  PaintTile(daysParent->transform().children()[static_cast<size_t>(position)]->gameObject(), kEarlier, false);
}

void DailyRewardsManager::LockAll() {
  for (int i = 0; i < TileCount(); ++i) Paint(i, false);
}

// Changes only the stored position, not the tile on screen; a later DailyCheck on the same day
// then finds no open tile.
void DailyRewardsManager::Claimed() { Prefs::SetInt(kOpenTileKey, -1); }

void DailyRewardsManager::DailyCheck() {
  const int tiles = TileCount();
  // Locked is the base coat; earlier and open tiles are painted over it, the open one last so that
  // it wins.
  LockAll();
  // Without today's date (offline, not answered yet, garbled) nothing can open and nothing is stored.
  bool todayOk = false;
  const engine::DateTime today = engine::Clock::FromIso(sDate, &todayOk);
  const bool known = todayOk && sDate.size() == 10;
  engine::Show(offlineNotice, !known && dateFailed_);
  if (!known) {
    engine::Log::Info("calendar: today's date is not known; every day stays locked");
    return;
  }
  const std::string old = Prefs::GetString(kDateKey);
  if (old.empty()) {
    engine::Log::Info("FirstGame");
    engine::Log::Info("FirstReward");
    Paint(0, true);
    Prefs::SetString(kDateKey, sDate);
    Prefs::SetInt(kCountKey, 1);
    Prefs::SetInt(kOpenTileKey, 0);
    return;
  }
  const int count = Prefs::GetInt(kCountKey);
  // The count includes the tile opened last, so with a count of 4 tiles 0 to 3 turn grey, and one
  // still unclaimed today is repainted below.
  for (int i = 0; i < std::min(count, tiles); ++i) PaintEarlier(i);

  engine::DateTime last;
  // An unreadable stored date counts as a long absence.
  const int d = ParseStoredDate(old, last) ? engine::Clock::DaysBetween(last, today) : 2;
  if (d < 0) return;  // a stored date after today: it never moves backwards
  if (d == 0) {
    Paint(Prefs::GetInt(kOpenTileKey, -1), true);  // today's tile, until it is claimed
    return;
  }
  if (d == 1) {
    engine::Log::Info("Day:{}", count);
    if (count >= 1) {
      // Past the last tile the cycle starts again at the first.
      const bool wrap = count >= tiles;
      // With seven tiles, a count of 3 opens position 3 and stores 4; a count of 7 opens position
      // 0 and stores 1.
      const int open = wrap ? 0 : count;
      Paint(open, true);
      Prefs::SetInt(kCountKey, wrap ? 1 : count + 1);
      Prefs::SetInt(kOpenTileKey, open);
    } else {
      Prefs::SetInt(kOpenTileKey, -1);
    }
  } else {
    Paint(0, true);
    Prefs::SetInt(kOpenTileKey, 0);
  }
  // Rewrites an older month/day/year entry in ISO form, and makes a further check on the same day
  // take the d == 0 path.
  Prefs::SetString(kDateKey, IsoDate(today));
}

}  // namespace game
