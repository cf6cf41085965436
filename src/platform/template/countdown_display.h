#pragma once
// The racing template's countdown display: "3", "2", "1", "GO" over the race start's countdown, on game
// time (a paused game holds the count), then hidden.
#include <string>

#include "platform/engine/component.h"
#include "platform/template/event_link.h"

namespace ui {
class Text;
}

namespace tmpl {

class CountdownDisplay : public engine::Component {
 public:
  engine::Ref<ui::Text> text;  // the count; its object is shown while counting
  float seconds = 4;           // = 4 s of game time for the whole count, a quarter per step

  // Starts the count whenever `started` is raised (the race core's countdown start).
  void Follow(engine::Event<>& started);
  // Starts (or restarts) the count now.
  void Begin();
  bool counting() const { return counting_; }

 protected:
  void OnEnable() override { link_.On(); }
  void OnDisable() override { link_.Off(); }
  void Update() override;

 private:
  void SetShown(bool on);
  EventLink link_;
  bool counting_ = false;
  double startTime_ = 0;
};

}  // namespace tmpl
