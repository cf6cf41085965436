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
  // The reset drives the plate white when offered: a round plate, so the dark arrow on it shows.
  auto* o = UiNode(w, s.canvas, "FlipResetButton", {1700, 560, 150, 150});
  auto* plate = o->AddComponent<ui::Image>();
  plate->color = {1, 1, 1, 0};
  plate->sprite = "disc";
  plate->preserveAspect = true;
  auto* button = o->AddComponent<ui::Button>();
  Icon(w, o, "FlipResetIcon", "flip_reset", {30, 30, 90, 90}, {0.05f, 0.06f, 0.09f, 1});
  engine::Ref<game::CarRotReset> ref(reset);
  button->onClick.AddListener([ref] {
    if (ref) ref->ResetButton();
  });
  reset->yourButton = button;
}

}  // namespace scenes
