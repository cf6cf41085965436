// The flip reset of a race scene: its button on the HUD canvas and the watcher behind it.
#include "driving/CarRotReset.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "scenes/authoring.h"
#include "scenes/race_parts.h"

namespace scenes {

void AddFlipReset(RaceScene& s) {
  engine::World& w = s.world;
  auto* reset = w.CreateObject("CarRotReset")->AddComponent<game::CarRotReset>();
  if (!s.canvas) {
    engine::Log::Warning("race scene '{}' has no HUD canvas; the flip reset has no button", s.name);
    return;
  }
  // Right side, above the pedals; withdrawn (see-through, not pressable) until the car stops.
  auto* o = UiNode(w, s.canvas, "FlipResetButton", {1700, 560, 150, 150});
  o->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
  auto* button = o->AddComponent<ui::Button>();
  auto* icon = Panel(w, o, "FlipResetIcon", {25, 25, 100, 100}, {1, 1, 1, 1});
  icon->sprite = "flip_reset";
  icon->raycastTarget = false;
  engine::Ref<game::CarRotReset> ref(reset);
  button->onClick.AddListener([ref] {
    if (ref) ref->ResetButton();
  });
  reset->yourButton = button;
}

}  // namespace scenes
