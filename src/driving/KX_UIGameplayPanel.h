#pragma once
// The in-race counter display: picks the rows of the race kind at its first frame, then writes the run
// counters into them every frame, with the career objective's progress, the combo bar and the clock's pulse.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/format.h"

namespace ui {
class Text;
class Image;
}  // namespace ui

namespace game {

class KX_PlayerHandler;
struct LevelManager;

class KX_UIGameplayPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;  // the whole HUD, shown from the spawn to the end of the run
  // Career and general rows; a label's parent object is its row. combo and speed are always written.
  engine::Ref<ui::Text> score, timeLeft, combo, speed, distance, highSpeed, overtake, progress;
  engine::Ref<ui::Image> comboImage;         // the combo bar: full right after a near miss
  engine::Ref<engine::GameObject> comboPanel;  // shown while a combo runs
  // Free-drive rows.
  engine::Ref<ui::Text> highSpeedFreeDrive, distanceFreeDrive, overtakeFreeDrive, scoreFreeDrive;
  const LevelManager* levelManagerCareer = nullptr;  // the mission table
  // The clock's pulse effect, off until the last seconds; the scene hands it over with the label.
  engine::Ref<engine::Component> clockPulse;

  // The counted car, or null before the spawn and after the end of the run.
  KX_PlayerHandler* player() const { return player_.get(); }
  // True when the first frame chose the career layout (value over target, progress).
  bool careerLayout() const { return careerModeCheck_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnPlayerSpawned(KX_PlayerHandler* p);
  void OnPlayerDied(KX_PlayerHandler* p, std::array<int, 4> scores);
  void WriteCareer();
  void WriteGeneral();
  void PulseClock();

  engine::Ref<KX_PlayerHandler> player_;
  // The last text of each number written every frame.
  struct Shown {
    engine::fmtn::FixedText speed, score, distance, highSpeed, timeLeft;
    engine::fmtn::FixedText highSpeedFreeDrive, distanceFreeDrive, overtakeFreeDrive, scoreFreeDrive;
  } shown_;
  int levelIndex_ = 0;
  bool careerModeCheck_ = false;
  int selectedModeIndex_ = 0;
  // Removed on disable and, when the world ends without callbacks, on destruction.
  engine::Subscription<KX_PlayerHandler*> spawned_;
  engine::Subscription<KX_PlayerHandler*, std::array<int, 4>> died_;
};

}  // namespace game
