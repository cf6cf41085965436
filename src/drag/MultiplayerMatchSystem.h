#pragma once
// The menu's quick-race matchmaking, presented as an online match: a connectivity probe, a search with
// an estimated wait, the found racer; the draw of the match row and of the opponent car from the pool
// by a torque band around the player's car; and the stored keys the city scene races from.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/web.h"

namespace ui {
class Text;
}
namespace vehicle {
class VDX_CarController;
class VDX_SceneManager;
}  // namespace vehicle

namespace game {

struct MultiplayerDragRace;

class MultiplayerMatchSystem : public engine::Component {
 public:
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;  // = none: the scene's own
  const MultiplayerDragRace* multiplayerDragRace = nullptr;
  std::string aiCarName;  // the drawn opponent car's object name
  engine::Ref<engine::GameObject> quickRacePanel, connectionPanel, notConnectedPanel, searchingPanel, matchPanel;
  engine::Ref<ui::Text> playerName, userName;  // the opponent's and the player's names on the match panel
  engine::Ref<ui::Text> estimatedTimeText;
  int estimatedTime = 0;               // the search estimate, s
  std::vector<std::string> carPool;    // candidates of the last draw
  std::string probeUrl;                // = "" (a setting); the address the connectivity probe fetches
  double probeTimeoutSeconds = 10;     // = 10 s, the web layer's time-out

  static constexpr double kProbeDelay = 1;  // s before the probe starts

  // The quick-race button: starts the connectivity check.
  void OnClickButton();
  // Draws the match and the opponent car and stores the keys.
  void Check();
  // Leaves the search: back to the connection panel; running probe and search routines stop.
  void CancelButton();
  // The race start: counts the quick races entered ("QuickRaceEnterCount").
  void OnClickStart();

  // The row the last draw chose (-1 before any draw or after a refused one).
  int drawnMatch() const { return drawn_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Probe();
  engine::Routine Search();
  void ProbeAnswered(const engine::WebResponse& r);
  int MatchRow();
  void Stop();

  engine::Ref<vehicle::VDX_CarController> carController_;
  engine::WebHandle request_;
  engine::RoutineHandle probe_, search_;
  int drawn_ = -1;
};

}  // namespace game
