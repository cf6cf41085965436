#pragma once
// Widgets the race HUDs (the race HUD, the in-car block, the drag HUD and its results) are built from.
#include <functional>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"
#include "scenes/authoring.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

namespace scenes {

namespace hud {
// The results and pause buttons' plates.
inline const engine::Color kGreen{0.2f, 0.75f, 0.35f, 1};
inline const engine::Color kBlue{0.15f, 0.45f, 0.85f, 1};
inline const engine::Color kGrey{0.3f, 0.32f, 0.38f, 1};
}  // namespace hud

// Shows or hides `target` the first frame `when` holds, then rests: a HUD part whose moment has come or gone.
class SwitchWhen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  bool show = false;
  std::function<bool()> when;

 protected:
  void Update() override {
    if (!when || !when()) return;
    if (target) target->SetActive(show);
    SetEnabled(false);
  }
};

// Scales and pulses about the middle of the rect instead of its corner; the rect stays where it was.
void CenterPivot(engine::GameObject* o);
// A filled image (a bar or an arc) `fill` full, which never takes a press.
ui::Image* FillImage(engine::World& w, engine::GameObject* parent, const std::string& name, Box box, engine::Color c,
                     ui::FillMethod method, float fill);
// A bold text that never takes a press.
ui::Text* Caption(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text, Box box,
                  int fontSize, engine::Color c = engine::Color::White);
// A shift-up button: grows about its middle in the shift window, drawn white while pressed (the drag HUD
// tints the pressed colour to mark the window).
ui::Button* ShiftButton(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& caption,
                        Box box, engine::Color plate);

}  // namespace scenes
