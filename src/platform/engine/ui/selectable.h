#pragma once
// Base of the interactive widgets: the interactable switch, the tint per state and pressed/hover tracking.
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/graphic.h"

namespace ui {

// Tints a selectable's target graphic per state.
struct ColorBlock {
  engine::Color normalColor = engine::Color::White;                // = white
  engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};           // = (0.96, 0.96, 0.96, 1), pointer over it
  engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};               // = (0.78, 0.78, 0.78, 1), held down
  engine::Color selectedColor{0.96f, 0.96f, 0.96f, 1};              // = (0.96, 0.96, 0.96, 1)
  engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};           // = (0.78, 0.78, 0.78, 0.5), not interactable
  float colorMultiplier = 1;                                        // = 1
  float fadeDuration = 0.1f;                                        // = 0.1 s; the window fades between tints over it
};

// Shared part of every widget the player can operate.
class Selectable : public engine::Component {
 public:
  bool interactable = true;              // = true
  ColorBlock colors;                     // tints per state
  engine::Ref<Graphic> targetGraphic;    // = none: the graphic on this object

  // True when it may react: interactable, active and enabled, and no canvas group above forbids it.
  bool IsInteractable() const;
  // The graphic the tint applies to: targetGraphic, else the first graphic on this object.
  Graphic* target() const;
  // Tint to draw now: disabled, pressed, highlighted, selected or normal, times the multiplier.
  engine::Color CurrentColor() const;

  // Pointer state reported by the window (held down, hovering, keyboard-selected).
  void SetPressed(bool v) {
    if (v != pressed_) pressedCount_ += v ? 1 : -1;
    pressed_ = v;
  }
  // Whether a pointer holds any widget down now (camera drags leave the UI alone).
  static bool AnyPressed() { return pressedCount_ > 0; }
  void SetHighlighted(bool v) { highlighted_ = v; }
  void SetSelected(bool v) { selected_ = v; }
  bool pressed() const { return pressed_; }
  bool highlighted() const { return highlighted_; }
  bool selected() const { return selected_; }

 protected:
  void OnDisable() override {
    SetPressed(false);
    highlighted_ = false;
  }

 private:
  bool pressed_ = false, highlighted_ = false, selected_ = false;
  static inline int pressedCount_ = 0;
};

}  // namespace ui
