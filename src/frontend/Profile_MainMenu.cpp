/*
 * Start creates the two race counters if they are missing, then Check reads the figures afresh
 * from Prefs, KX_API and the mission tiles.
 */
#include "frontend/Profile_MainMenu.h"

#include <string>

#include "economy/KX_API.h"
#include "platform/engine/format.h"
#include "platform/engine/prefs.h"
#include "platform/engine/ui/text.h"

namespace game {

using engine::Prefs;

namespace {
void Set(const engine::Ref<ui::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void Profile_MainMenu::Start() {
  // The results panel counts online races only into existing keys, so the record starts here.
  if (!Prefs::HasKey("MultiplayerWin")) Prefs::SetInt("MultiplayerWin", 0);
  if (!Prefs::HasKey("MultiplayerLose")) Prefs::SetInt("MultiplayerLose", 0);
  Check();
}

void Profile_MainMenu::Check() {
  // Widened to long long so that wins * 100 cannot overflow an int.
  const long long wins = Prefs::GetInt("MultiplayerWin"), losses = Prefs::GetInt("MultiplayerLose");
  Set(username, Prefs::GetString("Username"));
  Set(winsText, std::to_string(wins));
  Set(lossesText, std::to_string(losses));
  Set(ownedCarText, std::to_string(KX_API::UnlockedVehicles().size()));
  Set(distance, engine::fmtn::Grouped(Prefs::GetFloat("Distance")) + " KM");
  const int tiles = contentMissions ? contentMissions->transform().childCount() : 0;
  Set(unlockedTrophies, std::to_string(Prefs::GetInt("Missions")) + "/" + std::to_string(tiles));
  const long long played = wins + losses;
  // Whole-number division cuts the fraction: 2 wins and 1 loss give 200 / 3, shown as %66. With no
  // races played it shows %0 instead of dividing by zero.
  Set(winRateText, "%" + std::to_string(played <= 0 ? 0 : wins * 100 / played));
}

}  // namespace game
