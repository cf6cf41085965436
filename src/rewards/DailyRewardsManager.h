#pragma once
// The login calendar: learns today's date from a time service (after a connectivity probe), opens one
// day tile per calendar day of play, and colours the tiles. The tiles are the children of daysParent.
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/web.h"

namespace game {

class DailyRewardsManager : public engine::Component {
 public:
  std::string url;                           // connectivity probe; a setting of the build
  std::string urlDate;                       // time service answering JSON with "currentDateTime"; a setting
  std::string sDate;                         // today's ISO date "YYYY-MM-DD" once fetched, "" before
  engine::Ref<engine::GameObject> daysParent;  // its children, in order, are the day tiles
  double timeoutSeconds = 10;                // = 10 s per web request
  engine::Ref<engine::GameObject> offlineNotice;  // why every day stays locked once the date could not be had

  // The registered manager (the first one created while none was alive), or null.
  static DailyRewardsManager* Instance();

  // Fills every tile (Day::Set); bound to the opening of the calendar.
  void SetAllDays();
  // Opens today's tile, if any, and colours every tile; bound to the opening of the calendar.
  void DailyCheck();
  // A tile has been claimed: today's tile is taken.
  void Claimed();
  // True while the probe or the date request is under way.
  bool fetching() const;

  // The 10-character ISO date after "currentDateTime" in a time-service answer; "" without a valid one.
  static std::string DateOf(const std::string& answer);
  // Reads a stored date: ISO "YYYY-MM-DD[...]" or the older "M/D/YYYY h:mm:ss AM" form; false otherwise.
  static bool ParseStoredDate(const std::string& text, engine::DateTime& out);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnProbe(const engine::WebResponse& r);
  void OnDate(const engine::WebResponse& r);
  int TileCount() const;
  void Paint(int position, bool openToday);  // open-today (button on) or locked
  void PaintEarlier(int position);
  void LockAll();

  // The fetch has ended without a date: the calendar on screen says so.
  void DateFailed();

  engine::WebHandle probe_, date_;
  bool dateFailed_ = false;
};

}  // namespace game
