#pragma once
// Glue of the wheel and spoiler panels: Buy and leave address the shop buttons by child position of
// their containers (child i sells index i).
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

class CustomizationManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> wheels;    // container of the wheel buttons
  engine::Ref<engine::GameObject> spoilers;  // container of the spoiler buttons

  // Panel opened: a new visit, in which Buy acts only after a tap.
  void OpenWheels();
  void OpenSpoilers();
  // A button's tap through the panel: the button's Upgrade, and Buy may act.
  void TapWheel(int index);
  void TapSpoiler(int index);
  // Buy on the button of the stored "WheelButtonIndex" / "SpoilerButtonIndex" (nothing without a tap this visit).
  void PurchaseWheel();
  void PurchaseSpoiler();
  // Leaving: the stored selection mounted again; a car without one gets its own wheels / no spoiler back.
  void ResetWheel();
  void ResetSpoiler();
  // CheckButtons on every button, in child order.
  void CheckButtons();
  void CheckButtonsSpoiler();

 private:
  template <typename T>
  T* Button(const engine::Ref<engine::GameObject>& container, int index, const char* what) const;
  bool wheelTapped_ = false, spoilerTapped_ = false;
};

}  // namespace game
