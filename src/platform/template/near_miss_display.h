#pragma once
// The racing template's floating near-miss score: "+points" beside the car on the side of the pass,
// drifting up for a moment on game time, then hidden.
#include <array>

#include "platform/engine/component.h"
#include "platform/template/event_link.h"

namespace ui {
class Text;
}

namespace tmpl {

class NearMissDisplay : public engine::Component {
 public:
  engine::Ref<ui::Text> leftText, rightText;  // one label per side, hidden while idle
  float showSeconds = 1;                      // = 1 s of game time on screen
  float rise = 60;                            // = 60 canvas units of upward drift while shown

  // Shows every near miss of `e` (the run counters' near-miss event: car, points, side 0 left / 1 right).
  template <typename Player, typename Side>
  void Follow(engine::Event<Player*, int, Side>& e) {
    link_.Bind(e, [this](Player*, int points, Side side) { Show(points, static_cast<int>(side)); });
    if (isActiveAndEnabled()) link_.On();
  }
  // Shows "+points" on side 0 (left) or 1 (right); any other side is not shown.
  void Show(int points, int side);
  float remaining(int side) const { return side == 0 || side == 1 ? remaining_[static_cast<size_t>(side)] : 0.f; }

 protected:
  void OnEnable() override { link_.On(); }
  void OnDisable() override { link_.Off(); }
  void Update() override;

 private:
  engine::Ref<ui::Text>& LabelOf(int side) { return side == 0 ? leftText : rightText; }
  EventLink link_;
  std::array<float, 2> remaining_{0, 0};
  std::array<float, 2> baseY_{0, 0};
  std::array<bool, 2> hasBase_{false, false};
};

}  // namespace tmpl
